#pragma once
// One side of a game on the touch layout: names, legs as pips, the rest, the
// recent visits and three small figures. This part decides from the space
// inside the frame whether the panel is narrow or tight and what the rest
// area holds. Its view is ScorePanel.qml.

#include "control_item.h"
#include "throw_entry.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

// What the rest area holds besides the rest.
enum class ScorePanelRestArea {
    restAlone,
    restWithPips,    // tight and narrow: the pip row beside the rest
    restWithHistory, // the throw history below the rest
};

struct ScorePanelLayout {
    qreal nameSize = 18; // N = clamp(W / 17, 18, 30)
    qreal nameLine = 23; // L = ⌈1.25 N⌉
    bool narrow = false; // W < 310
    qreal spare = 0;     // the height left for the rest area and the history
    bool tight = false;  // spare < 56: no history and no figures
    ScorePanelRestArea restArea = ScorePanelRestArea::restAlone;
    qreal historyHeight = 0;
    qreal historyGap = 0;
};

class ScorePanelItem : public ControlItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mark READ mark WRITE setMark NOTIFY changed)
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY changed)
    // The header's row stays without a header of its own when the panel
    // beside it has one: both panels' names and rests then line up.
    Q_PROPERTY(bool keepHeaderRow READ keepHeaderRow WRITE setKeepHeaderRow NOTIFY changed)
    Q_PROPERTY(bool headerShown READ headerShown NOTIFY changed)
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool winner READ winner WRITE setWinner NOTIFY changed)
    Q_PROPERTY(int legs READ legs WRITE setLegs NOTIFY changed)
    Q_PROPERTY(int legsToWin READ legsToWin WRITE setLegsToWin NOTIFY changed)
    Q_PROPERTY(int rest READ rest WRITE setRest NOTIFY changed)
    Q_PROPERTY(QList<ThrowEntry> entries READ entries WRITE setEntries NOTIFY changed)
    Q_PROPERTY(QString last READ last WRITE setLast NOTIFY changed)
    Q_PROPERTY(int darts READ darts WRITE setDarts NOTIFY changed)
    Q_PROPERTY(QString average READ average WRITE setAverage NOTIFY changed)
    Q_PROPERTY(bool startsLeg READ startsLeg WRITE setStartsLeg NOTIFY changed)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY changed)
    // The space inside the frame, which the view sets.
    Q_PROPERTY(qreal innerWidth READ innerWidth WRITE setInnerWidth NOTIFY changed)
    Q_PROPERTY(qreal innerHeight READ innerHeight WRITE setInnerHeight NOTIFY changed)
    Q_PROPERTY(qreal nameSize READ nameSize NOTIFY changed)
    Q_PROPERTY(qreal nameLine READ nameLine NOTIFY changed)
    Q_PROPERTY(bool narrow READ narrow NOTIFY changed)
    Q_PROPERTY(bool tight READ tight NOTIFY changed)
    Q_PROPERTY(QString restArea READ restAreaName NOTIFY changed)
    Q_PROPERTY(qreal historyHeight READ historyHeight NOTIFY changed)
    Q_PROPERTY(qreal historyGap READ historyGap NOTIFY changed)
    Q_PROPERTY(QString dartsLabel READ dartsLabel NOTIFY changed)
public:
    explicit ScorePanelItem(QQuickItem *parent = nullptr);

    static ScorePanelLayout layoutFor(QSizeF inner, bool hasHeader, int nameCount);

    QString mark() const { return m_mark; }
    QString header() const { return m_header; }
    bool keepHeaderRow() const { return m_keepHeaderRow; }
    bool headerShown() const { return !m_header.isEmpty() || m_keepHeaderRow; }
    QStringList names() const { return m_names; }
    bool active() const { return m_active; }
    bool winner() const { return m_winner; }
    int legs() const { return m_legs; }
    int legsToWin() const { return m_legsToWin; }
    int rest() const { return m_rest; }
    const QList<ThrowEntry> &entries() const { return m_entries; }
    QString last() const { return m_last; }
    int darts() const { return m_darts; }
    QString average() const { return m_average; }
    bool startsLeg() const { return m_startsLeg; }
    bool editable() const { return m_editable; }
    qreal innerWidth() const { return m_innerWidth; }
    qreal innerHeight() const { return m_innerHeight; }
    void setMark(const QString &v) { change(m_mark, v); }
    void setHeader(const QString &v) { change(m_header, v); }
    void setKeepHeaderRow(bool v) { change(m_keepHeaderRow, v); }
    void setNames(const QStringList &v) { change(m_names, v); }
    void setActive(bool v) { change(m_active, v); }
    void setWinner(bool v) { change(m_winner, v); }
    void setLegs(int v) { change(m_legs, v); }
    void setLegsToWin(int v) { change(m_legsToWin, v); }
    void setRest(int v) { change(m_rest, v); }
    void setEntries(const QList<ThrowEntry> &v) { change(m_entries, v); }
    void setLast(const QString &v) { change(m_last, v); }
    void setDarts(int v) { change(m_darts, v); }
    void setAverage(const QString &v) { change(m_average, v); }
    void setStartsLeg(bool v) { change(m_startsLeg, v); }
    void setEditable(bool v) { change(m_editable, v); }
    void setInnerWidth(qreal v) { change(m_innerWidth, v); }
    void setInnerHeight(qreal v) { change(m_innerHeight, v); }

    ScorePanelLayout layout() const {
        return layoutFor(QSizeF(m_innerWidth, m_innerHeight), headerShown(), int(m_names.size()));
    }
    qreal nameSize() const { return layout().nameSize; }
    qreal nameLine() const { return layout().nameLine; }
    bool narrow() const { return layout().narrow; }
    bool tight() const { return layout().tight; }
    QString restAreaName() const;
    qreal historyHeight() const { return layout().historyHeight; }
    qreal historyGap() const { return layout().historyGap; }
    QString dartsLabel() const { return narrow() ? QStringLiteral("Darts") : QStringLiteral("Darts im Leg"); }

Q_SIGNALS:
    // A tapped visit of the history, by its index in `entries`.
    void edit(int index);

private:
    QString m_mark = QStringLiteral("none");
    QString m_header;
    bool m_keepHeaderRow = false;
    QStringList m_names;
    bool m_active = false;
    bool m_winner = false;
    int m_legs = 0;
    int m_legsToWin = 0;
    int m_rest = 0;
    QList<ThrowEntry> m_entries;
    QString m_last = QStringLiteral("–");
    int m_darts = 0;
    QString m_average = QStringLiteral("–");
    bool m_startsLeg = false;
    bool m_editable = false;
    qreal m_innerWidth = 0;
    qreal m_innerHeight = 0;
};
