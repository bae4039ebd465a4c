#pragma once
// One side's panel of the keyboard scorer's board: which colour its rest
// takes and how its statistics split into rows of three. Its view is
// KbSidePanel.qml.

#include "control_item.h"
#include "kb_side.h"

#include <QColor>

class KbSidePanelItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KbSide side READ side WRITE setSide NOTIFY changed)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed)
    Q_PROPERTY(qreal panelScale READ panelScale WRITE setPanelScale NOTIFY changed)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY changed)
    Q_PROPERTY(QColor restColor READ restColor NOTIFY changed)
public:
    explicit KbSidePanelItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    const KbSide &side() const { return m_side; }
    void setSide(const KbSide &side) { change(m_side, side); }
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool v) { change(m_mirrored, v); }
    qreal panelScale() const { return m_scale; }
    void setPanelScale(qreal v) { change(m_scale, v); }
    QColor baseColor() const { return m_base; }
    void setBaseColor(const QColor &v) { change(m_base, v); }
    // Green for a won side or a finish, red for a bogey, else the base colour.
    QColor restColor() const;

private:
    KbSide m_side;
    bool m_mirrored = false;
    qreal m_scale = 1;
    QColor m_base;
};
