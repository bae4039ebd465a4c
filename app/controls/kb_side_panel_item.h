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
    // Apart from the side, so that the names and tiles are rebuilt only when
    // their number changes; their texts follow the side.
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(int statCount READ statCount NOTIFY statCountChanged)
    Q_PROPERTY(QStringList statLabels READ statLabels NOTIFY changed)
    Q_PROPERTY(QStringList statValues READ statValues NOTIFY changed)
public:
    explicit KbSidePanelItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    const KbSide &side() const { return m_side; }
    void setSide(const KbSide &side);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool v) { change(m_mirrored, v); }
    qreal panelScale() const { return m_scale; }
    void setPanelScale(qreal v) { change(m_scale, v); }
    QColor baseColor() const { return m_base; }
    void setBaseColor(const QColor &v) { change(m_base, v); }
    // Green for a won side or a finish, red for a bogey, else the base colour.
    QColor restColor() const;
    QStringList names() const { return m_side.names; }
    int statCount() const { return int(m_side.stats.size()); }
    QStringList statLabels() const;
    QStringList statValues() const;
    // The tiles of a row of three: the last row may hold fewer, wider ones.
    Q_INVOKABLE static int tilesInRow(int row, int count) { return std::clamp(count - 3 * row, 0, 3); }

Q_SIGNALS:
    void namesChanged();
    void statCountChanged();

private:
    KbSide m_side;
    bool m_mirrored = false;
    qreal m_scale = 1;
    QColor m_base;
};
