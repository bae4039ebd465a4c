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
    Q_PROPERTY(KbSide side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed)
    Q_PROPERTY(qreal panelScale READ panelScale WRITE setPanelScale NOTIFY changed)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY changed)
    // The side's parts, each notified only when it changes: a turn changes
    // the rest and the statistics of one side and the active mark of both,
    // and the view reads no more than that again.
    Q_PROPERTY(QString header READ header NOTIFY headerChanged)
    Q_PROPERTY(QString restText READ restText NOTIFY restTextChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool won READ won NOTIFY wonChanged)
    Q_PROPERTY(bool startsLeg READ startsLeg NOTIFY startsLegChanged)
    Q_PROPERTY(QColor restColor READ restColor NOTIFY restColorChanged)
    // The names and tiles are rebuilt only when their number changes; their
    // texts follow the side.
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(int statCount READ statCount NOTIFY statCountChanged)
    Q_PROPERTY(QStringList statLabels READ statLabels NOTIFY statLabelsChanged)
    Q_PROPERTY(QStringList statValues READ statValues NOTIFY statValuesChanged)
public:
    explicit KbSidePanelItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    const KbSide &side() const { return m_side; }
    void setSide(const KbSide &side);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool v) { change(m_mirrored, v); }
    qreal panelScale() const { return m_scale; }
    void setPanelScale(qreal v) { change(m_scale, v); }
    QColor baseColor() const { return m_base; }
    void setBaseColor(const QColor &v);
    QString header() const { return m_side.header; }
    QString restText() const { return m_side.restText; }
    bool active() const { return m_side.active; }
    bool won() const { return m_side.won; }
    bool startsLeg() const { return m_side.startsLeg; }
    // Green for a won side or a finish, red for a bogey, else the base colour.
    QColor restColor() const;
    QStringList names() const { return m_side.names; }
    int statCount() const { return int(m_side.stats.size()); }
    QStringList statLabels() const { return m_statLabels; }
    QStringList statValues() const { return m_statValues; }
    // The tiles of a row of three: the last row may hold fewer, wider ones.
    Q_INVOKABLE static int tilesInRow(int row, int count) { return std::clamp(count - 3 * row, 0, 3); }

Q_SIGNALS:
    void sideChanged();
    void headerChanged();
    void restTextChanged();
    void activeChanged();
    void wonChanged();
    void startsLegChanged();
    void restColorChanged();
    void namesChanged();
    void statCountChanged();
    void statLabelsChanged();
    void statValuesChanged();

private:
    KbSide m_side;
    QStringList m_statLabels, m_statValues;
    bool m_mirrored = false;
    qreal m_scale = 1;
    QColor m_base;
};
