#pragma once
// The keyboard scorer's board: two side panels around a centre column with
// the title, the legs score and the visits table. This part holds the two
// sides (a missing one shows empty) and hands each panel its side. Its view
// is KbBoard.qml; the panels' part is KbSidePanelItem.

#include "control_item.h"
#include "kb_side.h"

#include <QList>
#include <algorithm>

class KbBoardItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<KbSide> sides READ sides WRITE setSides NOTIFY sidesChanged)
    // Each notified only when it changes.
    Q_PROPERTY(KbSide leftSide READ leftSide NOTIFY leftSideChanged)
    Q_PROPERTY(KbSide rightSide READ rightSide NOTIFY rightSideChanged)
    // What the centre column reads of the sides, without copying a side for each.
    // A turn adds to one side's visits only.
    Q_PROPERTY(QList<ThrowEntry> leftHistory READ leftHistory NOTIFY leftHistoryChanged)
    Q_PROPERTY(QList<ThrowEntry> rightHistory READ rightHistory NOTIFY rightHistoryChanged)
    Q_PROPERTY(int leftLegs READ leftLegs NOTIFY legsChanged)
    Q_PROPERTY(int rightLegs READ rightLegs NOTIFY legsChanged)
    Q_PROPERTY(bool anyHeader READ anyHeader NOTIFY anyHeaderChanged)
    Q_PROPERTY(int legsToWin READ legsToWin WRITE setLegsToWin NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY changed)
    Q_PROPERTY(qreal boardScale READ boardScale WRITE setBoardScale NOTIFY changed)
public:
    explicit KbBoardItem(QQuickItem *parent = nullptr) : ControlItem(parent) {}

    const QList<KbSide> &sides() const { return m_sides; }
    void setSides(const QList<KbSide> &sides) {
        if (sides == m_sides) return;
        const bool left = sides.value(0) != leftSide(), right = sides.value(1) != rightSide();
        const bool header = anyHeader();
        const bool leftHistoryDiffers = sides.value(0).history != leftHistory();
        const bool rightHistoryDiffers = sides.value(1).history != rightHistory();
        const bool legs = sides.value(0).legs != leftLegs() || sides.value(1).legs != rightLegs();
        m_sides = sides;
        emit sidesChanged();
        if (left) emit leftSideChanged();
        if (right) emit rightSideChanged();
        if (leftHistoryDiffers) emit leftHistoryChanged();
        if (rightHistoryDiffers) emit rightHistoryChanged();
        if (legs) emit legsChanged();
        if (anyHeader() != header) emit anyHeaderChanged();
    }
    QList<ThrowEntry> leftHistory() const { return m_sides.size() > 0 ? m_sides[0].history : QList<ThrowEntry>(); }
    QList<ThrowEntry> rightHistory() const { return m_sides.size() > 1 ? m_sides[1].history : QList<ThrowEntry>(); }
    int leftLegs() const { return m_sides.size() > 0 ? m_sides[0].legs : 0; }
    int rightLegs() const { return m_sides.size() > 1 ? m_sides[1].legs : 0; }
    // Either side has a header line: both keep the row, so that names and rests line up.
    bool anyHeader() const {
        return std::any_of(m_sides.begin(), m_sides.end(), [](const KbSide &s) { return !s.header.isEmpty(); });
    }
    KbSide leftSide() const { return m_sides.value(0); }
    KbSide rightSide() const { return m_sides.value(1); }
    int legsToWin() const { return m_legsToWin; }
    void setLegsToWin(int v) { change(m_legsToWin, v); }
    QString title() const { return m_title; }
    void setTitle(const QString &v) { change(m_title, v); }
    bool editable() const { return m_editable; }
    void setEditable(bool v) { change(m_editable, v); }
    qreal boardScale() const { return m_scale; }
    void setBoardScale(qreal v) { change(m_scale, v); }

Q_SIGNALS:
    void sidesChanged();
    void leftSideChanged();
    void rightSideChanged();
    void anyHeaderChanged();
    void leftHistoryChanged();
    void rightHistoryChanged();
    void legsChanged();
    // A visit tapped in the table: side 0 = left, the index in that side's history.
    void edit(int side, int index);

private:
    QList<KbSide> m_sides;
    int m_legsToWin = 0;
    QString m_title;
    bool m_editable = false;
    qreal m_scale = 1;
};
