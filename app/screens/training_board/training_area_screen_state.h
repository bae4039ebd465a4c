#pragma once
// The club training board: the training games the server keeps for the
// user's club, running ones and today's finished ones, polled every 15 s.
// From here a game is created (the new-game form), started after its
// bull-off and played in the online scorer, resumed, or cancelled.

#include "ui/loader_state.h"
#include "ui/row_list.h"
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
    // The title and the idle board follow the Session (`changed`).
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // One tile per game, made once per load and kept (see RowList): the
    // running games, then the finished ones, each in the server's order.
    // {"index" (in `games`), "badge", "live", "finished", "title", "subtitle",
    // "result", "highlighted", "heading"}; the heading ("Läuft", "Heute
    // gespielt") only on the first tile of its section, else "".
    Q_PROPERTY(RowList *tiles READ tileList CONSTANT)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
public:
    static constexpr int pollMs = 15000;

    explicit TrainingAreaScreenState(QObject *parent = nullptr);

    QString title() const;
    bool busy() const { return m_busy; }
    bool playing() const { return m_playing; }
    QString error() const { return m_error.value_or(QString()); }
    const std::optional<QList<QJsonObject>> &games() const { return m_games; }
    RowList *tileList() const { return m_tiles; }
    const QVariantList &tiles() const { return m_tiles->rows(); }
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

Q_SIGNALS:
    void busyChanged();
    void errorChanged();

protected:
    void started() override;

private:
    // The tiles of `m_games` for this board; `fresh` makes every one anew.
    void showGames(bool fresh);
    void setBusy(bool busy);
    void setError(std::optional<QString> error);
    QCoro::Task<> once(std::function<QCoro::Task<>()> action);
    QCoro::Task<> createAndPlay();
    QCoro::Task<> startAndPlay(QJsonObject launch);
    QCoro::Task<> resume(QJsonObject game);
    QCoro::Task<> cancel(QJsonObject game);
    std::optional<int> idOf(const QJsonObject &game);

    LoaderState *m_loader;
    ClockTimer *m_timer;
    RowList *m_tiles;
    // The board the tiles were highlighted for.
    std::optional<int> m_board;
    std::optional<QList<QJsonObject>> m_games;
    std::optional<QString> m_error;
    bool m_playing = false;
    bool m_busy = false;
};
