#pragma once
// The club training board: the training games the server keeps for the
// user's club, running ones and today's finished ones, polled every 15 s.
// From here a game is created (the new-game form), started after its
// bull-off and played in the online scorer, resumed, or cancelled.

#include "ui/loader_state.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ClockTimer;

class TrainingAreaScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Tiles {"index", "badge", "live", "finished", "title", "subtitle", "result", "highlighted"}.
    Q_PROPERTY(QVariantList running READ runningTiles NOTIFY changed)
    Q_PROPERTY(QVariantList finished READ finishedTiles NOTIFY changed)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
public:
    static constexpr int pollMs = 15000;

    explicit TrainingAreaScreenState(QObject *parent = nullptr);

    QString title() const;
    bool busy() const { return m_busy; }
    bool playing() const { return m_playing; }
    QString error() const { return m_error.value_or(QString()); }
    const std::optional<QList<QJsonObject>> &games() const { return m_games; }
    QVariantList runningTiles() const;
    QVariantList finishedTiles() const;
    QVariant idleBoard() const;
    LoaderState *loader() const { return m_loader; }

    Q_INVOKABLE void load();
    // "Neues Spiel".
    Q_INVOKABLE void newGame();
    // A tap on the game at this index of `games`.
    Q_INVOKABLE void open(int index);
    // Its cancel button.
    Q_INVOKABLE void remove(int index);

    // "Name / Name" of a side ("home" or "away").
    static QString names(const QJsonObject &game, const QString &side);
    // "Einzel · 501 · Best of 5 · nicht gestartet".
    static QString subtitle(const QJsonObject &game);

protected:
    void started() override;

private:
    QVariantList tiles(bool finished) const;
    QCoro::Task<> once(std::function<QCoro::Task<>()> action);
    QCoro::Task<> createAndPlay();
    QCoro::Task<> startAndPlay(QJsonObject launch);
    QCoro::Task<> resume(QJsonObject game);
    QCoro::Task<> cancel(QJsonObject game);
    std::optional<int> idOf(const QJsonObject &game);

    LoaderState *m_loader;
    ClockTimer *m_timer;
    std::optional<QList<QJsonObject>> m_games;
    std::optional<QString> m_error;
    bool m_playing = false;
    bool m_busy = false;
};
