/*
 * Translates between Qt key presses and the fixed key ids, and holds the names, texts and default
 * keys of the scorer actions. Special and keypad keys come from one table, which serves both
 * directions of the translation as well as the labels. Printable characters have no row there;
 * their id is the code point itself, checked by isPrintableId(). The lookup tables are built on
 * first use and stay unchanged afterwards.
 */
#include "hotkeys.h"

#include "app_paths.h"

#include <QHash>

namespace {

struct KeyRow {
    KeyId id;
    // Not unique: left and right Control share one Qt key, and Key_Plus with the keypad flag is a
    // different key from the plain one. The id is unique.
    int qtKey;
    bool keypad; // the Qt key carries the keypad modifier
    const char *name;
};

using namespace Keys;

// Keys that are no printable characters, and the keypad, with the labels the
// toolkit gives them. Views turn these into German key caps where they show them.
const QList<KeyRow> &table() {
    // byId() keeps pointers to these rows, so the list must not change once it is built.
    static const QList<KeyRow> rows = [] {
        QList<KeyRow> r = {
            {backspace, Qt::Key_Backspace, false, "Backspace"},
            {tab, Qt::Key_Tab, false, "Tab"},
            {enter, Qt::Key_Return, false, "Enter"},
            {escape, Qt::Key_Escape, false, "Escape"},
            {del, Qt::Key_Delete, false, "Delete"},
            {kOther + 0x104, Qt::Key_CapsLock, false, "Caps Lock"},
            {kOther + 0x10a, Qt::Key_NumLock, false, "Num Lock"},
            {kOther + 0x10c, Qt::Key_ScrollLock, false, "Scroll Lock"},
            {arrowDown, Qt::Key_Down, false, "Arrow Down"},
            {arrowLeft, Qt::Key_Left, false, "Arrow Left"},
            {arrowRight, Qt::Key_Right, false, "Arrow Right"},
            {arrowUp, Qt::Key_Up, false, "Arrow Up"},
            {end, Qt::Key_End, false, "End"},
            {home, Qt::Key_Home, false, "Home"},
            {pageDown, Qt::Key_PageDown, false, "Page Down"},
            {pageUp, Qt::Key_PageUp, false, "Page Up"},
            {kOther + 0x401, Qt::Key_Clear, false, "Clear"},
            {insert, Qt::Key_Insert, false, "Insert"},
            {kOther + 0x505, Qt::Key_Menu, false, "Context Menu"},
            {kOther + 0x509, Qt::Key_Pause, false, "Pause"},
            {kOther + 0x608, Qt::Key_Print, false, "Print Screen"},
            {kOther + 0xa01, Qt::Key_VolumeDown, false, "Audio Volume Down"},
            {kOther + 0xa02, Qt::Key_VolumeUp, false, "Audio Volume Up"},
            {kOther + 0xa03, Qt::Key_VolumeMute, false, "Audio Volume Mute"},
            {kOther + 0xa05, Qt::Key_MediaTogglePlayPause, false, "Media Play Pause"},
            {kOther + 0xa07, Qt::Key_MediaStop, false, "Media Stop"},
            {kOther + 0xa08, Qt::Key_MediaNext, false, "Media Track Next"},
            {kOther + 0xa09, Qt::Key_MediaPrevious, false, "Media Track Previous"},
            {numpadEnter, Qt::Key_Enter, true, "Numpad Enter"},
            {numpadMultiply, Qt::Key_Asterisk, true, "Numpad Multiply"},
            {numpadAdd, Qt::Key_Plus, true, "Numpad Add"},
            {numpadComma, Qt::Key_Comma, true, "Numpad Comma"},
            {numpadSubtract, Qt::Key_Minus, true, "Numpad Subtract"},
            {numpadDecimal, Qt::Key_Period, true, "Numpad Decimal"},
            {numpadDivide, Qt::Key_Slash, true, "Numpad Divide"},
            {kPad + 0x23d, Qt::Key_Equal, true, "Numpad Equal"},
            // Sided modifiers: the right-hand ones are told apart by scan code.
            {kPad + 0x100, Qt::Key_Control, false, "Control Left"},
            {kPad + 0x101, Qt::Key_Control, false, "Control Right"},
            {kPad + 0x102, Qt::Key_Shift, false, "Shift Left"},
            {kPad + 0x103, Qt::Key_Shift, false, "Shift Right"},
            {kPad + 0x104, Qt::Key_Alt, false, "Alt Left"},
            {kPad + 0x105, Qt::Key_AltGr, false, "Alt Right"},
            {kPad + 0x106, Qt::Key_Meta, false, "Meta Left"},
            {kPad + 0x107, Qt::Key_Meta, false, "Meta Right"},
        };
        static const char *const fNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                             "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                             "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
        // Relies on both numberings being consecutive: F9 has i = 8, which gives 0x100000801 + 8 =
        // 0x100000809.
        for (int i = 0; i < 24; ++i) r.append({f1 + KeyId(i), Qt::Key_F1 + i, false, fNames[i]});
        static const char *const padDigits[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                                "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
        // Numpad 7 becomes 0x200000230 + 7 = 0x200000237, which is the keypad base plus the
        // character code 0x37.
        for (int i = 0; i < 10; ++i) r.append({numpad0 + KeyId(i), Qt::Key_0 + i, true, padDigits[i]});
        return r;
    }();
    return rows;
}

const QHash<KeyId, const KeyRow *> &byId() {
    static const QHash<KeyId, const KeyRow *> map = [] {
        QHash<KeyId, const KeyRow *> m;
        for (const KeyRow &row : table()) m.insert(row.id, &row);
        return m;
    }();
    return map;
}

// Scan codes of the right-hand modifiers: X11/xkb first, then Windows.
bool isRightHand(int qtKey, quint32 scan) {
    // Both systems' codes are accepted everywhere, with no platform check. An unknown scan code,
    // such as the default 0, counts as the left-hand key.
    switch (qtKey) {
    case Qt::Key_Shift: return scan == 62 || scan == 0x36;
    case Qt::Key_Control: return scan == 105 || scan == 0x11d;
    case Qt::Key_Meta: return scan == 134 || scan == 0x15c;
    default: return false;
    }
}

bool isPrintableId(KeyId id) {
    // The range check has to come before the cast to 32 bits: 0x100000061 would otherwise be cut
    // to 0x61 and pass as "a". Control characters, surrogates and 0x7f are no printable keys
    // either.
    if (id < 0x20 || id > 0x10ffff || (id >= 0xd800 && id <= 0xdfff) || id == 0x7f) return false;
    const char32_t c = char32_t(id);
    if (!QChar::isPrint(c)) return false;
    // Only the lower-case form is an id, so one key does not get two: 0x41 ("A") is refused, 0x61
    // ("a") accepted. Characters without case pass unchanged.
    return QChar::toLower(c) == c;
}

} // namespace

std::optional<KeyId> keyIdFromQt(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (key == Qt::Key_Enter) return numpadEnter; // Qt's Enter is always the keypad's
    // Sided modifiers are settled before the table search, because the table has two rows for the
    // same Qt key and a search would always find the left one.
    switch (key) {
    case Qt::Key_Shift: return kPad + (isRightHand(key, nativeScanCode) ? 0x103 : 0x102);
    case Qt::Key_Control: return kPad + (isRightHand(key, nativeScanCode) ? 0x101 : 0x100);
    case Qt::Key_Meta: return kPad + (isRightHand(key, nativeScanCode) ? 0x107 : 0x106);
    case Qt::Key_Alt: return kPad + 0x104;
    case Qt::Key_AltGr: return kPad + 0x105;
    // Qt reports Shift+Tab as Backtab; both give the same id.
    case Qt::Key_Backtab: return tab;
    default: break;
    }
    // Keypad rows go first, so that Key_7 with the keypad modifier becomes Numpad 7 and not the
    // character "7". A key without a keypad row falls through: Key_Home with the modifier is plain
    // Home.
    if (keypad) {
        for (const KeyRow &row : table())
            if (row.keypad && row.qtKey == key) return row.id;
    }
    for (const KeyRow &row : table())
        if (!row.keypad && row.qtKey == key && row.qtKey != Qt::Key_Shift && row.qtKey != Qt::Key_Control &&
            row.qtKey != Qt::Key_Meta)
            return row.id;
    // For characters, Qt's key code is the code point, in upper case for letters: Key_A is 0x41
    // and becomes 0x61. Qt's codes for special keys lie above 0x10ffff, so those missing from the
    // table end as no key.
    if (key > 0 && key <= 0x10ffff) {
        const KeyId lower = QChar::toLower(char32_t(key));
        if (isPrintableId(lower)) return lower;
    }
    return std::nullopt;
}

std::optional<QtKeyPress> qtKeyForId(KeyId id) {
    if (const auto it = byId().constFind(id); it != byId().constEnd()) {
        const KeyRow *row = it.value();
        QtKeyPress press;
        press.key = row->qtKey;
        press.modifiers = row->keypad ? Qt::KeypadModifier : Qt::NoModifier;
        // Right-hand keys need a scan code to be told from the left ones on the way back through
        // keyIdFromQt(). The X11 numbers do on every platform, as isRightHand() accepts both sets.
        // Right Alt needs none, since it has its own Qt key.
        if (id == kPad + 0x103) press.nativeScanCode = 62;
        if (id == kPad + 0x101) press.nativeScanCode = 105;
        if (id == kPad + 0x107) press.nativeScanCode = 134;
        return press;
    }
    if (!isPrintableId(id)) return std::nullopt;
    QtKeyPress press;
    // The upper case is kept only if it leads back to the same id. "a" gives 0x41 and returns to
    // 0x61. The micro sign 0xb5 gives 0x39c, whose lower case is 0x3bc, so it keeps 0xb5.
    press.key = int(QChar::toUpper(char32_t(id)));
    // Characters whose upper case is no single character keep their own code.
    if (QChar::toLower(char32_t(press.key)) != char32_t(id)) press.key = int(id);
    return press;
}

// An upper-case code point such as 0x41 is unknown here, as ids are lower case.
bool isKnownKey(KeyId id) { return byId().contains(id) || isPrintableId(id); }

QList<KeyId> allKeyboardKeys() {
    QList<KeyId> keys;
    for (const KeyRow &row : table()) keys.append(row.id);
    // The printable keys of a German PC keyboard.
    const QString printable = QStringLiteral(" abcdefghijklmnopqrstuvwxyzäöüß0123456789^°!\"§$%&/()=?´`+*#'-_.:,;<>|@€~{}[]\\");
    for (const QChar c : printable) {
        const KeyId id = c.toLower().unicode();
        // Keeps the list free of duplicates should a character appear twice in the string. Table
        // ids start above 0x100000000 and cannot clash with characters.
        if (!keys.contains(id)) keys.append(id);
    }
    return keys;
}

QString keyName(KeyId key) {
    if (const auto it = byId().constFind(key); it != byId().constEnd()) return QString::fromUtf8(it.value()->name);
    // Space counts as printable, so without this line its label would be a blank.
    if (key == Keys::space) return QStringLiteral("Space");
    if (isPrintableId(key)) {
        const QString s = QString::fromUcs4(reinterpret_cast<const char32_t *>(&key), 1);
        const QString upper = s.toUpper();
        return upper.size() == s.size() ? upper : s; // "ß" stays "ß"
    }
    return QStringLiteral("?");
}

QString keyHint(KeyId key) {
    if (!isDesktopPlatform()) return {};
    // The leading blank lets the hint be appended straight to a text; F9 gives " (F9)". A key
    // without a label still gives " (?)".
    return QStringLiteral(" (") + keyName(key) + QLatin1Char(')');
}

const QMap<KeyId, QString> &digitKeys() {
    static const QMap<KeyId, QString> digits = [] {
        QMap<KeyId, QString> m;
        for (int i = 0; i < 10; ++i) {
            // Two ids lead to each digit: 0x37 and 0x200000237 both give "7".
            m.insert(KeyId('0' + i), QString::number(i));
            m.insert(numpad0 + KeyId(i), QString::number(i));
        }
        return m;
    }();
    return digits;
}

// Delete is not reserved, which matters because it is the default key for undo. A default key
// added to this list would clash with its own action.
bool isReservedKey(KeyId key) {
    if (digitKeys().contains(key)) return true;
    return key == enter || key == numpadEnter || key == backspace || key == escape;
}

// actionFromName() compares against these strings, so each action needs its own, and changing one
// means that the old name is no longer found.
QString actionName(ScorerAction action) {
    switch (action) {
    case ScorerAction::rest: return QStringLiteral("rest");
    case ScorerAction::finish1: return QStringLiteral("finish1");
    case ScorerAction::finish2: return QStringLiteral("finish2");
    case ScorerAction::finish3: return QStringLiteral("finish3");
    case ScorerAction::swap: return QStringLiteral("swap");
    case ScorerAction::undo: return QStringLiteral("undo");
    }
    // Reached only with a value outside the enumerators. The switch has no default, which lets
    // compilers warn when a new action is not handled.
    return {};
}

QString actionLabel(ScorerAction action) {
    switch (action) {
    case ScorerAction::rest: return QStringLiteral("Rest-Eingabe");
    case ScorerAction::finish1: return QStringLiteral("Finish mit 1. Dart");
    case ScorerAction::finish2: return QStringLiteral("Finish mit 2. Dart");
    case ScorerAction::finish3: return QStringLiteral("Finish mit 3. Dart");
    case ScorerAction::swap: return QStringLiteral("Spielerwechsel");
    case ScorerAction::undo: return QStringLiteral("Rückgängig");
    }
    return {};
}

QString actionDescription(ScorerAction action) {
    switch (action) {
    case ScorerAction::rest:
        return QStringLiteral("Eingegebene Zahl ist der Rest nach der Aufnahme, nicht die geworfene Punktzahl");
    case ScorerAction::finish1: return QStringLiteral("Rest wird mit dem ersten Dart gecheckt");
    case ScorerAction::finish2: return QStringLiteral("Rest wird mit dem zweiten Dart gecheckt");
    case ScorerAction::finish3: return QStringLiteral("Rest wird mit dem dritten Dart gecheckt");
    case ScorerAction::swap:
        return QStringLiteral("Nach dem Ausbullen: anderer Spieler beginnt (nur vor dem ersten Wurf)");
    case ScorerAction::undo: return QStringLiteral("Letzte Aufnahme bzw. Runde zurücknehmen");
    }
    return {};
}

// The six defaults differ from one another and none is reserved; keep both true when adding an
// action.
KeyId actionDefaultKey(ScorerAction action) {
    switch (action) {
    case ScorerAction::rest: return f9;
    case ScorerAction::finish1: return f10;
    case ScorerAction::finish2: return f11;
    case ScorerAction::finish3: return f12;
    case ScorerAction::swap: return f8;
    case ScorerAction::undo: return del;
    }
    // 0 is no known key: isPrintableId() refuses codes below 0x20 and the table has no such row.
    return 0;
}

std::optional<ScorerAction> actionFromName(const QString &name) {
    // Walks kScorerActions, so an action missing from that array is not found even if actionName()
    // knows it. The match is exact, including case.
    for (ScorerAction a : kScorerActions)
        if (actionName(a) == name) return a;
    return std::nullopt;
}

QVariant Hotkeys::keyId(int key, int modifiers, quint32 nativeScanCode) const {
    const auto id = keyIdFromQt(key, Qt::KeyboardModifiers(modifiers), nativeScanCode);
    // A double holds whole numbers exactly up to 2^53, far above the largest ids near 0x200000240,
    // so name() gets the same id back.
    return id ? QVariant(double(*id)) : QVariant();
}
