#pragma once
// How a training page arranges its score view and its input: the keyboard
// arrangement (score view above the typed-input area), stacked (score view
// above the pad) or side by side, chosen from the space it gets and the
// session's keyboard layout. Its view is GameLayout.qml.

#include "controls/control_item.h"

#include <QSizeF>
#include <QString>

enum class GameArrangement { keyboard, stacked, sideBySide };

class GameLayoutItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasKbArea READ hasKbArea WRITE setHasKbArea NOTIFY changed)
    Q_PROPERTY(bool hasInput READ hasInput WRITE setHasInput NOTIFY changed)
    Q_PROPERTY(bool keyboardLayout READ keyboardLayout WRITE setKeyboardLayout NOTIFY changed)
    Q_PROPERTY(QString arrangement READ arrangementName NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
public:
    explicit GameLayoutItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    static GameArrangement arrangementFor(QSizeF space, bool hasKbArea, bool keyboardLayout);
    // Side by side below 620 px of height: both views bare, without titles.
    static bool compactFor(QSizeF space) { return space.height() < 620; }

    bool hasKbArea() const { return m_hasKbArea; }
    bool hasInput() const { return m_hasInput; }
    bool keyboardLayout() const { return m_keyboardLayout; }
    void setHasKbArea(bool v) { change(m_hasKbArea, v); }
    void setHasInput(bool v) { change(m_hasInput, v); }
    void setKeyboardLayout(bool v) { change(m_keyboardLayout, v); }

    GameArrangement arrangement() const { return arrangementFor(size(), m_hasKbArea, m_keyboardLayout); }
    QString arrangementName() const;
    bool compact() const { return arrangement() == GameArrangement::sideBySide && compactFor(size()); }

private:
    bool m_hasKbArea = false;
    bool m_hasInput = false;
    bool m_keyboardLayout = false;
};
