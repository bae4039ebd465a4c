#pragma once
// The online scorer of one X01 game held on the league server. This class
// holds what its parts share (the arguments, the shown and the server's
// payload, the typed digits, the busy and ended flags) and what the view
// binds to; the parts do the work:
//   ScorerFeed     loading, the live channel, the poll, a game ended elsewhere
//   VisitSender    typing and sending a visit on the direct road
//   VisitQueue     the queued road: the offline queue, its flush and reconciliation
//   ScorerEdits    undo, correction and the starter swap
//   ScorerEnding   the win countdown, the summary and leaving
//   ScorerDisplay  what the screen and the scoreboard show, read off the state

#include "scorer_game.h"
#include "scorer_timings.h"

#include "controls/kb_side.h"
#include "screens/game_layout/score_entry.h"
#include "core/hotkeys.h"
#include "scoreboard/game_display.h"
#include "ui/key_hold.h"
#include "ui/screen_state.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Api;
class ScorerEdits;
class ScorerEnding;
class ScorerFeed;
class VisitQueue;
class VisitSender;

// The arguments the callers pass; fixed for the scorer's life.
struct ScorerArgs {
    int gameId = 0;
    int fixtureId = 0; // 0: no fixture
    QHash<int, QJsonObject> players;
    QString homeTeamName;
    QString awayTeamName;
    std::optional<int> tournamentId;
    bool training = false;
    ScorerTimings timings; // the page keeps the defaults; a test may shorten or stretch them

    // The players as the callers hand them over: a map (or list) of server
    // player objects by id; entries that are no player object are skipped.
    static QHash<int, QJsonObject> playersFrom(const QVariant &value);
};

class ScorerScreenState;

// Holds `busy` for the length of a server call and ends it, earlier by
// `release`, or when the call's coroutine ends (while the scorer stands).
class BusyScope {
public:
    explicit BusyScope(ScorerScreenState &s);
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    void release();

private:
    QPointer<ScorerScreenState> m_s;
    bool m_held = true;
};

class ScorerScreenState : public ScreenState, public GameDisplay {
    Q_OBJECT
    QML_ELEMENT
    // The arguments.
    Q_PROPERTY(int gameId READ gameId WRITE setGameId NOTIFY argsChanged)
    Q_PROPERTY(int fixtureId READ fixtureId WRITE setFixtureId NOTIFY argsChanged)
    Q_PROPERTY(QVariant players READ playersValue WRITE setPlayers NOTIFY argsChanged)
    Q_PROPERTY(QString homeTeamName READ homeTeamName WRITE setHomeTeamName NOTIFY argsChanged)
    Q_PROPERTY(QString awayTeamName READ awayTeamName WRITE setAwayTeamName NOTIFY argsChanged)
    Q_PROPERTY(QVariant tournamentId READ tournamentIdValue WRITE setTournamentId NOTIFY argsChanged)
    Q_PROPERTY(bool training READ training WRITE setTraining NOTIFY argsChanged)
    // What the view shows.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString input READ input NOTIFY inputChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool canSwap READ canSwap NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QString swapLabel READ swapLabel NOTIFY changed)
    Q_PROPERTY(QString undoTooltip READ undoTooltip NOTIFY changed)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(bool badgeOffline READ badgeOffline NOTIFY changed)
    Q_PROPERTY(QVariantList panels READ panels NOTIFY changed)
    Q_PROPERTY(QList<KbSide> kbSides READ kbSides NOTIFY changed)
    Q_PROPERTY(QString keyboardTitle READ keyboardTitle NOTIFY changed)
    Q_PROPERTY(QString thrower READ thrower NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY shortcutsChanged)
    Q_PROPERTY(QString finishedText READ finishedText NOTIFY changed)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
    Q_PROPERTY(QString winSubtitle READ winSubtitle NOTIFY changed)
    Q_PROPERTY(QVariant minCheckout READ minCheckoutValue NOTIFY changed)
    Q_PROPERTY(bool hasTurn READ hasTurn NOTIFY changed)
    Q_PROPERTY(int turnRest READ turnRest NOTIFY changed)
    Q_PROPERTY(bool doubleOut READ doubleOut NOTIFY changed)
    Q_PROPERTY(QString padResetKey READ padResetKey NOTIFY changed)
    Q_PROPERTY(int legsToWin READ legsToWin NOTIFY changed)
    Q_PROPERTY(bool keyboardLayout READ keyboardLayout NOTIFY changed)
    Q_PROPERTY(bool dartInput READ dartInput NOTIFY changed)
    Q_PROPERTY(QList<int> quickScores READ quickScores NOTIFY changed)
    Q_PROPERTY(bool guarded READ guarded NOTIFY changed)

public:
    explicit ScorerScreenState(QObject *parent = nullptr);
    ~ScorerScreenState() override;

    // --- Arguments ---
    const ScorerArgs &args() const { return m_args; }
    int gameId() const { return m_args.gameId; }
    int fixtureId() const { return m_args.fixtureId; }
    QString homeTeamName() const { return m_args.homeTeamName; }
    QString awayTeamName() const { return m_args.awayTeamName; }
    bool training() const { return m_args.training; }
    void setGameId(int id);
    void setFixtureId(int id);
    void setPlayers(const QVariant &players);
    void setHomeTeamName(const QString &name);
    void setAwayTeamName(const QString &name);
    void setTournamentId(const QVariant &id);
    void setTraining(bool on);
    void setArgs(ScorerArgs args);

    // --- Set-up ---
    // It loads the game, opens the live channel and starts the poll once it
    // starts (start(), or its QML component completed). dispose() releases
    // the live channel, the timers and the scoreboard; replies that come
    // later are dropped. The destructor runs it too.
    void dispose();

    // --- What the parts share ---
    Api *api() const; // null when logged out
    // The screen still stands: not disposed, and its view (when it has one) still shown.
    bool mounted() const { return !m_disposed && shown(); }
    const std::optional<QJsonObject> &shownPayload() const { return m_view; }
    const std::optional<QJsonObject> &server() const { return m_server; }
    ScorerGame game() const { return ScorerGame(m_view.value_or(QJsonObject())); }
    QString input() const { return m_typed.text(); }
    const TypedScore &typed() const { return m_typed; }
    bool busy() const { return m_busy; }
    bool ended() const { return m_ended; }
    bool summaryOpen() const { return m_summaryOpen; }

    void setBusy(bool busy);
    // The typed digits; each emits inputChanged when the text changed.
    void tapDigit(const QString &digit);
    void backDigit();
    void clearInput();
    void setEnded() { m_ended = true; }
    void setSummaryOpen(bool open);
    // `server` = payload; the view = the payload replayed with the queued visits.
    void setServer(QJsonObject payload);
    // `server` = payload, the view stays (a flush pass shows it at its end).
    void keepServer(QJsonObject payload);
    // The view = the server's payload replayed with the queue as it is now.
    void showQueue();
    void showPayload(QJsonObject payload);
    // Ends every change: the view rebuilds and the board is published.
    void rebuild();
    QString path(const QString &tail = QString()) const; // "/games/<id>" + tail
    // The shown names: `playerName` of each id in `players` ("–" for one not there).
    QString playerNameOf(int id) const;
    QStringList nameList(Side side) const;
    QString sideNames(Side side) const; // joined with " / "

    ScorerFeed &feed() { return *m_feed; }
    VisitSender &sender() { return *m_sender; }
    VisitQueue &queue() { return *m_queue; }
    const VisitQueue &queue() const { return *m_queue; }
    ScorerEdits &edits() { return *m_edits; }
    ScorerEnding &ending() { return *m_ending; }
    const ScorerEnding &ending() const { return *m_ending; }
    const ScorerTimings &timings() const { return m_args.timings; }

    // --- Input from the view ---
    Q_INVOKABLE void tap(const QString &digit);
    Q_INVOKABLE void backspace();
    Q_INVOKABLE void enter();
    Q_INVOKABLE void enterScore(int score);
    Q_INVOKABLE void enterDarts(int score); // the dart pad's total
    Q_INVOKABLE void enterRest();
    Q_INVOKABLE void finish(int darts);
    void finishAsked(int darts); // the finish keys: "Finish mit dem <n>. Dart" first
    Q_INVOKABLE void requestUndo();
    Q_INVOKABLE void undoNow();
    Q_INVOKABLE void swap();
    Q_INVOKABLE void editVisit(int side, int index);
    Q_INVOKABLE void showSummaryNow();
    // The back navigation: closes the page, at once or once the queue is empty.
    Q_INVOKABLE void requestLeave();
    // A key-down or key-repeat event; true when handled.
    Q_INVOKABLE bool key(const QVariant &keyId, bool repeat);
    bool onKey(KeyId key, bool repeat);

    // --- What the view binds to (ScorerDisplay computes it) ---
    bool loaded() const { return m_view.has_value(); }
    bool locked() const;
    bool finished() const { return game().finished(); }
    bool canSwap() const { return loaded() && game().canSwap(); }
    bool canEdit() const;
    QString swapLabel() const;
    QString undoTooltip() const;
    bool badgeShown() const;
    QString badgeText() const;
    bool badgeOffline() const;
    QVariantList panels() const;
    QList<KbSide> kbSides() const;
    QString keyboardTitle() const;
    QString thrower() const;
    QVariantList shortcuts();
    QString finishedText() const;
    bool bannerShown() const;
    int secondsLeft() const;
    QString winnerName() const;
    QString winSubtitle() const;
    bool hasTurn() const { return game().turn().has_value(); }
    int turnRest() const;
    bool doubleOut() const { return game().doubleOut(); }
    QString padResetKey() const;
    int legsToWin() const { return game().legsToWin(); }
    bool keyboardLayout() const;
    bool dartInput() const;
    QList<int> quickScores() const;
    // The back guard holds while visits wait in the queue.
    bool guarded() const;
    Q_INVOKABLE QString titleFor(qreal windowWidth, qreal windowHeight) const;
    Q_INVOKABLE QVariantMap layoutFor(qreal width, qreal height) const;

Q_SIGNALS:
    void argsChanged();
    void inputChanged();
    void shortcutsChanged();

protected:
    void started() override;

private:
    QVariant playersValue() const;
    QVariant tournamentIdValue() const;
    QVariant minCheckoutValue() const;
    void launch(QCoro::Task<> task);
    // Starts the entry of a visit. From its start to its end the keys typed
    // meanwhile (after its question, while it is sent) wait for it.
    template <typename Start> void enterHeld(Start start);

    ScorerArgs m_args;
    bool m_started = false;
    bool m_disposed = false;

    std::optional<QJsonObject> m_view;
    std::optional<QJsonObject> m_server;
    TypedScore m_typed;
    bool m_busy = false;
    KeyHold m_busyKeys; // while busy, keys wait
    bool m_ended = false;
    bool m_summaryOpen = false;
    int m_shortcutState = -1;
    // The two sides of the shown view, read once per rebuild.
    mutable std::optional<QList<KbSide>> m_sides;

    std::unique_ptr<VisitQueue> m_queue;
    std::unique_ptr<ScorerFeed> m_feed;
    std::unique_ptr<VisitSender> m_sender;
    std::unique_ptr<ScorerEdits> m_edits;
    std::unique_ptr<ScorerEnding> m_ending;
};
