#pragma once
// The shortcut bar of the keyboard scorer. The screens hand it a new list on
// every rebuild (the actions change with the game); the bar keeps its key
// caps and only takes the new actions while what it shows stays the same,
// so that typing a digit does not rebuild the bar. Its view is KbShortcutBar.qml.

#include "control_item.h"
#include "kb_shortcut.h"

#include <QList>
#include <QVariantList>

class KbShortcutBarItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    // A list of KbShortcut values.
    Q_PROPERTY(QVariantList shortcuts READ shortcutValues WRITE setShortcutValues NOTIFY shownChanged)
    // What the caps show: {"keyLabel", "text", "enabled"} per shortcut.
    Q_PROPERTY(QVariantList shown READ shown NOTIFY shownChanged)
public:
    explicit KbShortcutBarItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    const QList<KbShortcut> &shortcuts() const { return m_shortcuts; }
    void setShortcuts(const QList<KbShortcut> &shortcuts);
    QVariantList shortcutValues() const;
    void setShortcutValues(const QVariantList &values);
    QVariantList shown() const { return m_shown; }

    // A click on the shortcut at this place: its action, if it has one.
    Q_INVOKABLE void run(int index) const;

Q_SIGNALS:
    void shownChanged();

private:
    QList<KbShortcut> m_shortcuts;
    QVariantList m_shown;
};
