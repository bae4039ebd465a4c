#pragma once
// A Half-It game on this device: the score table around the current round,
// the points of each turn from the pad or the keyboard, taking turns back,
// and the result page after the ninth round.

#include "screens/training_screen/training_input.h"

#include "rules/halfit.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class HalfItScreenState : public TrainingInput {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(int currentPlayer READ currentPlayer NOTIFY changed)
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY changed)
    Q_PROPERTY(QString inputHint READ inputHint NOTIFY changed)
    Q_PROPERTY(QString thrower READ thrower NOTIFY changed)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit HalfItScreenState(QObject *parent = nullptr);

    const HalfItGame &g() const { return m_game; }

    QStringList players() const { return m_game.players; }
    // A new game of these players.
    void setPlayers(const QStringList &players);

    QString title() const override { return pageTitle(); }
    BoardState boardState() const override;
    QList<KbShortcut> shortcuts() const override;
    QString pageTitle() const;
    bool isFinished() const override { return m_game.finished(); }
    bool hasEntries() const override { return !m_game.entries.isEmpty(); }
    QString undoTooltip() const override;

    bool running() const { return !m_game.finished(); }
    int currentPlayer() const { return m_game.playerToThrow(); }
    QString targetLabel() const;
    QString inputHint() const;
    QString thrower() const;
    // The three round columns: {round, label, caption, current}.
    QVariantList columns() const;
    // One row per player: {name, active, total, cells: [{text, kind}]};
    // kind "points", "halved", "input" or "".
    QVariantList rows() const;
    // {gap, header, row, numberFont, nameFont, nameWidth, roundWidth,
    // totalWidth} for a score view of this size.
    Q_INVOKABLE QVariantMap sizes(qreal width, qreal height) const;

    Q_INVOKABLE void submitInput() override { submit(typedNumber()); }
    Q_INVOKABLE void submit(int points);

protected:
    void undoEntry() override { m_game.undo(); }
    bool takesScoreKeys() const override { return false; }

private:
    int firstShownRound() const;
    QCoro::Task<> showSummary();

    HalfItGame m_game;
};
