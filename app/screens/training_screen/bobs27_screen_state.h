#pragma once
// The Bob's 27 training on this device: the hits of each round (0 to 3) from
// the hit pad, the number keys or the shortcuts; the record stored at the
// end; the result page.

#include "training_input.h"

#include "rules/training_bobs27.h"

#include <QVariantList>
#include <optional>

class Bobs27ScreenState : public TrainingInput {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY changed)
    Q_PROPERTY(int value READ value NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(bool scoreLow READ scoreLow NOTIFY changed)
    Q_PROPERTY(QString round READ roundText NOTIFY changed)
    Q_PROPERTY(QString hitRate READ hitRateText NOTIFY changed)
    Q_PROPERTY(QString hitCaption READ hitCaption NOTIFY changed)
    Q_PROPERTY(QString record READ recordText NOTIFY changed)
    Q_PROPERTY(QString change READ changeText NOTIFY changed)
    Q_PROPERTY(int roundsPlayed READ roundsPlayed NOTIFY changed)
public:
    explicit Bobs27ScreenState(QObject *parent = nullptr);

    const Bobs27Game &g() const { return m_game; }

    QString title() const override { return QStringLiteral("Bob's 27 · Doppel-Training"); }
    BoardState boardState() const override;
    QList<KbShortcut> shortcuts() const override;
    bool isFinished() const override { return m_game.finished(); }
    bool hasEntries() const override { return m_game.rounds() > 0; }

    int targetIndex() const { return std::clamp(m_game.rounds(), 0, Bobs27Game::roundCount - 1); }
    QString targetLabel() const { return Bobs27Game::labelOf(targetIndex()); }
    int value() const { return Bobs27Game::valueOf(targetIndex()); }
    int score() const { return m_game.score(); }
    bool scoreLow() const { return m_game.score() <= 26; }
    QString roundText() const;
    QString hitRateText() const;
    QString hitCaption() const;
    QString recordText() const;
    // "Treffer +<V> · daneben −<V>"
    QString changeText() const;
    int roundsPlayed() const { return m_game.rounds(); }
    // The last rounds, oldest of them first: {label, change, hit, score}.
    Q_INVOKABLE QVariantList lastRounds(int count) const;
    std::optional<int> shownRecord() const { return m_record; }

    // A digit key is the round's hits.
    Q_INVOKABLE void tap(const QString &digit) override;
    Q_INVOKABLE void submit(int hits);

protected:
    void started() override;
    void undoEntry() override { m_game.undo(); }

private:
    QCoro::Task<> loadRecord();
    QCoro::Task<> finish();

    Bobs27Game m_game;
    std::optional<int> m_record;
};
