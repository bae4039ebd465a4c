#pragma once
// The 121 finish training on this device: visits as points, as the rest
// left or as a checkout with 1 to 3 darts; the records kept as the game
// changes; the result page when the last life is lost.

#include "training_input.h"

#include "rules/training_finish121.h"

#include <QVariantList>
#include <optional>

class Finish121ScreenState : public TrainingInput {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int target READ target NOTIFY changed)
    Q_PROPERTY(int rest READ rest NOTIFY changed)
    Q_PROPERTY(int livesLeft READ livesLeft NOTIFY changed)
    Q_PROPERTY(int visitNo READ visitNo NOTIFY changed)
    Q_PROPERTY(int dartsLeft READ dartsLeft NOTIFY changed)
    Q_PROPERTY(bool alive READ alive NOTIFY changed)
    Q_PROPERTY(QString path READ pathText NOTIFY changed)
    Q_PROPERTY(QString visitLine READ visitLine NOTIFY changed)
    Q_PROPERTY(QString record READ recordText NOTIFY changed)
    Q_PROPERTY(QString todayBest READ todayText NOTIFY changed)
    Q_PROPERTY(QString checked READ checkedText NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // The fewest darts that check the rest, 0 when it cannot be checked.
    Q_PROPERTY(int checkoutMinDarts READ checkoutMinDarts NOTIFY changed)
public:
    explicit Finish121ScreenState(QObject *parent = nullptr);

    const Finish121Game &g() const { return m_game; }

    QString title() const override { return QStringLiteral("121 · Finish-Training"); }
    BoardState boardState() const override;
    QList<KbShortcut> shortcuts() const override;
    bool isFinished() const override { return m_game.finished(); }
    bool hasEntries() const override { return !m_game.visits.isEmpty(); }

    int target() const { return m_game.target(); }
    int rest() const { return m_game.rest(); }
    int livesLeft() const { return m_game.livesLeft(); }
    int visitNo() const { return std::clamp(m_game.visitNo(), 1, 3); }
    int dartsLeft() const { return m_game.dartsLeft(); }
    bool alive() const { return m_game.livesLeft() > 0; }
    // The three-dart checkout path, whatever is left of the attempt; empty without one.
    QStringList path() const;
    QString pathText() const;
    QString visitLine() const;
    QString recordText() const;
    QString todayText() const;
    QString checkedText() const;
    // {text, checked} for each closed attempt, newest first.
    QVariantList history() const;
    int checkoutMinDarts() const;

    std::optional<int> shownRecord() const { return m_record; }
    std::optional<int> shownToday() const { return m_today; }

    Q_INVOKABLE void submitInput() override;
    Q_INVOKABLE void submitRest();
    // Books a checkout of the whole rest with n darts (the pad's long press, finish1..3).
    Q_INVOKABLE void checkout(int n);

protected:
    void started() override;
    void undoEntry() override;
    bool onAction(ScorerAction action) override;
    void enterScore(int score) override;

private:
    QCoro::Task<> loadRecords();
    QCoro::Task<> enter(int score);
    QCoro::Task<std::optional<int>> askDarts(int min);
    void addScore(int score, int darts);
    void syncRecord();
    QCoro::Task<> finish();

    Finish121Game m_game;
    std::optional<int> m_record, m_recordAtStart;
    std::optional<int> m_today, m_todayAtStart;
};
