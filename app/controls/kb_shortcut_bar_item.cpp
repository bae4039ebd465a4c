/*
 * Keeps the shortcuts with their actions beside a plain list of what the caps show, and signals
 * only when the plain list differs. Lists set as variants are converted first and then take the
 * same path.
 */
#include "kb_shortcut_bar_item.h"

#include <QVariantMap>

void KbShortcutBarItem::setShortcuts(const QList<KbShortcut> &shortcuts) {
    QVariantList shown;
    for (const KbShortcut &s : shortcuts)
        shown.append(QVariantMap{{QStringLiteral("keyLabel"), s.keyLabel},
                                 {QStringLiteral("text"), s.text},
                                 {QStringLiteral("enabled"), s.enabled()}});
    // Stored before the comparison, or a click would run an action from the earlier list.
    m_shortcuts = shortcuts;
    if (shown == m_shown) return;
    m_shown = shown;
    emit shownChanged();
}

QVariantList KbShortcutBarItem::shortcutValues() const {
    QVariantList values;
    for (const KbShortcut &s : m_shortcuts) values.append(QVariant::fromValue(s));
    return values;
}

void KbShortcutBarItem::setShortcutValues(const QVariantList &values) {
    QList<KbShortcut> list;
    // A value that does not convert is left out, and later shortcuts move up.
    for (const QVariant &v : values)
        if (v.canConvert<KbShortcut>()) list.append(v.value<KbShortcut>());
    setShortcuts(list);
}

void KbShortcutBarItem::run(int index) const {
    if (index >= 0 && index < m_shortcuts.size()) m_shortcuts[index].run();
}
