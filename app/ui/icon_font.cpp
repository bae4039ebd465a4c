/*
 * Loads the bundled icon font and turns icon names into the characters that draw them. The
 * constructor registers the font file and remembers its family, while glyph() and names() only
 * read a static table and never load the font. A text therefore needs both parts: family() from
 * the instance and the character from glyph(). At startup loadBeforeTexts() creates the instance
 * early, with the application object's signals blocked.
 */
#include "icon_font.h"

#include "process_singleton.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSignalBlocker>

namespace {

// The code points of the icons in the font.
const QHash<QString, char16_t> &codepoints() {
    // Each value lies between 0xe000 and 0xf8ff, Unicode's private use area, and fits one UTF-16
    // unit. A code point above 0xffff would not fit char16_t and would need a surrogate pair in
    // glyph(). A new entry also needs its icon in the font file, which holds only those of this
    // table.
    static const QHash<QString, char16_t> table{
        {QStringLiteral("account_tree"), 0xe97a},
        {QStringLiteral("add"), 0xe145},
        {QStringLiteral("adjust"), 0xe39e},
        {QStringLiteral("admin_panel_settings"), 0xef3d},
        {QStringLiteral("arrow_back"), 0xe5c4},
        {QStringLiteral("bolt"), 0xea0b},
        {QStringLiteral("calendar_today"), 0xe935},
        {QStringLiteral("call_split"), 0xe0b6},
        {QStringLiteral("check"), 0xe5ca},
        {QStringLiteral("check_circle"), 0xe86c},
        {QStringLiteral("chevron_right"), 0xe5cc},
        {QStringLiteral("close"), 0xe5cd},
        {QStringLiteral("cloud_off"), 0xe2c1},
        {QStringLiteral("computer"), 0xe30a},
        {QStringLiteral("content_copy"), 0xe14d},
        {QStringLiteral("delete_outline"), 0xe92e},
        {QStringLiteral("dialpad"), 0xe0bc},
        {QStringLiteral("dns"), 0xe875},
        {QStringLiteral("edit"), 0xe3c9},
        {QStringLiteral("emoji_events"), 0xea23},
        {QStringLiteral("event"), 0xe878},
        {QStringLiteral("event_busy"), 0xe615},
        {QStringLiteral("expand_less"), 0xe5ce},
        {QStringLiteral("expand_more"), 0xe5cf},
        {QStringLiteral("favorite"), 0xe87d},
        {QStringLiteral("favorite_border"), 0xe87e},
        {QStringLiteral("fiber_manual_record"), 0xe061},
        {QStringLiteral("fitness_center"), 0xeb43},
        {QStringLiteral("flag"), 0xe153},
        {QStringLiteral("group"), 0xe7ef},
        {QStringLiteral("home"), 0xe88a},
        {QStringLiteral("info"), 0xe88e},
        {QStringLiteral("info_outline"), 0xe88f},
        {QStringLiteral("keyboard"), 0xe312},
        {QStringLiteral("leaderboard"), 0xf20c},
        {QStringLiteral("local_fire_department"), 0xef55},
        {QStringLiteral("lock"), 0xe897},
        {QStringLiteral("lock_open"), 0xe898},
        {QStringLiteral("lock_outline"), 0xe899},
        {QStringLiteral("login"), 0xea77},
        {QStringLiteral("logout"), 0xe9ba},
        {QStringLiteral("more_vert"), 0xe5d4},
        {QStringLiteral("open_in_new"), 0xe89e},
        {QStringLiteral("palette"), 0xe40a},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("person_add"), 0xe7fe},
        {QStringLiteral("person_outline"), 0xe7ff},
        {QStringLiteral("person_remove"), 0xef66},
        {QStringLiteral("play_arrow"), 0xe037},
        {QStringLiteral("play_circle_filled"), 0xe038},
        {QStringLiteral("radio_button_checked"), 0xe837},
        {QStringLiteral("radio_button_unchecked"), 0xe836},
        {QStringLiteral("record_voice_over"), 0xe91f},
        {QStringLiteral("refresh"), 0xe5d5},
        {QStringLiteral("remove"), 0xe15b},
        {QStringLiteral("restart_alt"), 0xf053},
        {QStringLiteral("restore"), 0xe8b3},
        {QStringLiteral("route"), 0xeacd},
        {QStringLiteral("save"), 0xe161},
        {QStringLiteral("schedule"), 0xe8b5},
        {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("send"), 0xe163},
        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("smart_toy"), 0xf06c},
        {QStringLiteral("sports_score"), 0xf06e},
        {QStringLiteral("stairs"), 0xf1a9},
        {QStringLiteral("star"), 0xe838},
        {QStringLiteral("star_border"), 0xe83a},
        {QStringLiteral("swap_horiz"), 0xe8d4},
        {QStringLiteral("system_update"), 0xe62a},
        {QStringLiteral("track_changes"), 0xe8e1},
        {QStringLiteral("tune"), 0xe429},
        {QStringLiteral("undo"), 0xe166},
        {QStringLiteral("visibility"), 0xe8f4},
    };
    return table;
}

} // namespace

// Sets m_family once for the object's lifetime, as the CONSTANT property promises to QML. It needs
// a running QGuiApplication, since the font database depends on one.
IconFont::IconFont() {
    const int id = QFontDatabase::addApplicationFont(filePath());
    // addApplicationFont() returns -1 when the file cannot be loaded, and then there are no
    // families to ask for.
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    // Falls back to a fixed name, so family() is never empty. Whether the icons show then depends
    // on a font of that name being installed.
    m_family = families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
}

IconFont *IconFont::instance() { return processSingleton<IconFont>(); }

void IconFont::loadBeforeTexts() {
    // A window told that the fonts changed lays out every text it has again at
    // its next frame, and first drops every font loaded so far. Loaded on the
    // first icon, the font would cost the start screen's first frame all its
    // texts twice (two thirds of that frame's sync); loaded before any text
    // exists, there is nothing a window would have to redo.
    const QSignalBlocker quiet(qGuiApp);
    instance();
}

// Only the icons of the table are in it (tools/make-icon-font).
QString IconFont::filePath() { return QStringLiteral(":/Quillon/assets/MaterialIcons-Subset.ttf"); }

// The order is that of the hash and not fixed, so a caller that shows or compares the list has to
// sort it.
QStringList IconFont::names() { return codepoints().keys(); }

// For example, "add" gives a string of the single character 0xe145. Names must match exactly:
// "cloud_off" is known here, but GlyphIcon's spelling "cloudOff" ends in the warning.
QString IconFont::glyph(const QString &name) {
    const auto it = codepoints().constFind(name);
    if (it == codepoints().constEnd()) {
        qWarning("IconFont: unknown icon %s", qPrintable(name));
        // A space keeps the result one character long, as it is for a known icon.
        return QStringLiteral(" ");
    }
    return QString(QChar(*it));
}
