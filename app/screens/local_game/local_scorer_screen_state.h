#pragma once
// The local X01 scorer: one game on this device, typed visit by visit or
// thrown by computer opponents, with the caller, the win countdown and the
// summary; also one tournament Kratzer heat, whose visits are mirrored and
// whose result is sent through the heat's callbacks.

#include "caller/caller_player.h"
#include "controls/kb_side.h"
#include "core/clock.h"
#include "core/hotkeys.h"
#include "kratzer_mode.h"
#include "local_scorer_projection.h"
#include "local_scorer_screen.h"
#include "rules/bot.h"
#include "rules/local_game.h"
#include "screens/game_layout/score_entry.h"
#include "scoreboard/game_display.h"
#include "ui/scorer_body_layout.h"
#include "ui/screen_state.h"

#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BotReveal;
class KratzerHeatRun;
class KratzerSync;
#include <QQuickItem>
#include "session/session.h"

// The page declares it with the game it was opened with (a LocalScorerGame).
class LocalScorerScreenState : public ScreenState, public GameDisplay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant game READ gameValue WRITE setGame NOTIFY gameSet)
    Q_PROPERTY(QString input READ input NOTIFY inputChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool kratzerMode READ kratzerMode CONSTANT)
    Q_PROPERTY(int seatCount READ seatCount CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString modeLabel READ modeLabel CONSTANT)
    Q_PROPERTY(int legNo READ legNo NOTIFY changed)
    Q_PROPERTY(int pipCount READ pipCount CONSTANT)
    Q_PROPERTY(bool canSwap READ canSwap NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QString swapLabel READ swapLabel NOTIFY changed)
    Q_PROPERTY(QString undoTooltip READ undoTooltip NOTIFY changed)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY changed)
    Q_PROPERTY(int winSeconds READ winSeconds NOTIFY changed)
    Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
    Q_PROPERTY(QString winSubtitle READ winSubtitle NOTIFY changed)
    Q_PROPERTY(bool kratzerFinished READ kratzerFinished NOTIFY changed)
    Q_PROPERTY(QString kratzerResult READ kratzerResult NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString suggestionLine READ suggestionLine NOTIFY changed)
    Q_PROPERTY(bool revealing READ revealing NOTIFY changed)
    Q_PROPERTY(QString thrower READ thrower NOTIFY changed)
    Q_PROPERTY(int turn READ turn NOTIFY changed)
    Q_PROPERTY(QVariant minCheckout READ minCheckoutValue NOTIFY changed)
    Q_PROPERTY(int turnRest READ turnRest NOTIFY changed)
    Q_PROPERTY(bool turnNeedsIn READ turnNeedsIn NOTIFY changed)
    Q_PROPERTY(bool doubleOut READ doubleOut CONSTANT)
    Q_PROPERTY(bool masterOut READ masterOut CONSTANT)
    Q_PROPERTY(QString padResetKey READ padResetKey NOTIFY changed)
    Q_PROPERTY(QVariantList panels READ panels NOTIFY changed)
    Q_PROPERTY(QList<KbSide> kbSides READ kbSides NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY shortcutsChanged)
    Q_PROPERTY(QString keyboardTitle READ keyboardTitle NOTIFY changed)
    Q_PROPERTY(bool keyboardLayout READ keyboardLayout NOTIFY settingsChanged)
    Q_PROPERTY(bool dartInput READ dartInput NOTIFY settingsChanged)
    Q_PROPERTY(QList<int> quickScores READ quickScores NOTIFY settingsChanged)

public:
    explicit LocalScorerScreenState(QObject *parent = nullptr);
    // For a state made in C++: its game, before start().
    LocalScorerScreenState(LocalGame game, std::optional<KratzerMode> kratzer = std::nullopt, QObject *parent = nullptr);
    explicit LocalScorerScreenState(LocalScorerGame opened, QObject *parent = nullptr);
    ~LocalScorerScreenState() override;

    // The win countdown's tick; it and the bot's darts run on the Clock (a
    // test steps a ManualClock).
    static constexpr int winTickMs = 1000;

    const LocalGame &game() const { return m_game; }
    QVariant gameValue() const;
    void setGame(const QVariant &game);
    const KratzerMode *kz() const;
    KratzerSync *kzSync() const;
    CallerPlayer *callerPlayer() const { return m_callerPlayer; }
    const std::optional<BotVisit> &botVisit() const;
    int botDartsShown() const;
    bool summaryShown() const { return m_summaryShown; }
    bool resultSent() const;
    // What the screen shows of the game now.
    LocalScorerProjection projection() const;

    // After the first frame: "game_on" for a fresh game, then the first turn.
    Q_INVOKABLE void begin();
    // Whether the scorer is still shown (not closed, its page not gone).
    bool shown() const { return !m_closed && ScreenState::shown(); }

    // Typing and recording visits.
    Q_INVOKABLE void tap(const QString &digit);
    Q_INVOKABLE void backspace();
    QCoro::Task<> submit(std::optional<int> score = std::nullopt, std::optional<int> darts = std::nullopt);
    QCoro::Task<> submitRest();
    QCoro::Task<> finishWith(int darts, bool ask = false);
    QCoro::Task<std::optional<int>> askDarts(int minimum);
    QCoro::Task<> askUndo();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void swapStarter();
    // The visit at this position of the game's visit list.
    QCoro::Task<> correct(qsizetype position);
    void startWinCountdown();
    void stopWinCountdown();
    QCoro::Task<> showFinished();
    QCoro::Task<bool> confirmLeave();
    QCoro::Task<> sendKratzer();

    // Computer opponents and the caller.
    void botTurn();
    void stopBot();
    // One step of the reveal: the next dart, or the visit recorded.
    void botTick();
    int shownRemaining(int seat) const { return projection().shownRemaining(seat); }
    QString botDartsText() const;
    bool callerOn() const;

    // The same operations, started from the views.
    Q_INVOKABLE void enter() { launch(submit()); }
    Q_INVOKABLE void enterScore(int score) { launch(submit(score)); }
    Q_INVOKABLE void enterDarts(int score) { launch(submit(score, 3)); }
    Q_INVOKABLE void enterRest() { launch(submitRest()); }
    Q_INVOKABLE void finish(int darts) { launch(finishWith(darts)); }
    Q_INVOKABLE void requestUndo() { launch(askUndo()); }
    Q_INVOKABLE void editVisit(int seat, int index);
    Q_INVOKABLE void showSummaryNow() { launch(showFinished()); }
    Q_INVOKABLE void sendResult() { launch(sendKratzer()); }
    // The back navigation: closes the scorer once confirmLeave agrees.
    Q_INVOKABLE void requestLeave();
    // A key-down or key-repeat event; true when handled.
    Q_INVOKABLE bool key(const QVariant &keyId, bool repeat);
    bool onKey(KeyId key, bool repeat);

    // What the screen shows.
    QString input() const { return m_typed.text(); }
    bool locked() const;
    bool kratzerMode() const { return m_heat != nullptr; }
    int seatCount() const { return m_game.seats(); }
    QString title() const { return projection().title(); }
    QString toolbarTitle(bool pcView) const { return projection().toolbarTitle(pcView); }
    QString keyboardTitle() const { return projection().keyboardTitle(); }
    QString modeLabel() const { return m_game.modeLabel(); }
    int legNo() const { return m_game.legNo(); }
    int pipCount() const { return m_heat ? 0 : m_game.legsToWin; }
    int turn() const { return m_game.turn(); }
    bool canSwap() const { return !m_heat && m_game.canSwapStarter(); }
    bool canUndo() const { return !m_game.visits.isEmpty(); }
    bool canEdit() const { return !locked() && !countdownRunning(); }
    QString swapLabel() const;
    QString undoTooltip() const;
    bool countdownRunning() const { return m_winTimer.isActive(); }
    int winSeconds() const { return m_winSeconds; }
    QString winnerName() const { return projection().winnerName(); }
    QString winSubtitle() const { return projection().winSubtitle(); }
    bool kratzerFinished() const { return m_heat && m_game.winner(); }
    QList<int> losers() const { return projection().losers(); }
    QString kratzerResult() const { return projection().kratzerResult(); }
    bool sending() const;
    QString suggestionLine() const { return projection().suggestionLine(); }
    bool revealing() const;
    QString thrower() const;
    std::optional<int> minCheckout() const;
    int turnRest() const { return m_game.remaining().value(m_game.turn()); }
    bool turnNeedsIn() const { return m_game.needsIn(m_game.turn()); }
    bool doubleOut() const { return m_game.doubleOut; }
    bool masterOut() const { return m_game.masterOut; }
    QString padResetKey() const;
    std::optional<QString> footer() const { return projection().footer(); }
    ScorerSeat seat(int seat) const { return projection().seat(seat); }
    QList<ThrowEntry> history(int seat) const { return projection().history(seat); }
    KbSide kbSide(int seat) const { return projection().kbSide(seat); }
    Q_INVOKABLE QVariantMap layoutFor(qreal width, qreal height) const;
    // The title bar's line for a window of this size.
    Q_INVOKABLE QString toolbarTitleFor(qreal windowWidth, qreal windowHeight) const;
    bool keyboardLayout() const;
    bool dartInput() const;
    QList<int> quickScores() const;
    QVariantList panels() const { return projection().panels(); }
    QList<KbSide> kbSides() const { return projection().kbSides(); }
    // The keyboard scorer's shortcut bar.
    QVariantList shortcuts();
    BoardState board() const { return projection().board(); }

Q_SIGNALS:
    // (`changed`: the game or what is shown of it, the panels, the board and the rest.)
    // Only the typed digits changed.
    void inputChanged();
    // Only when a shortcut turns on or off, so that typing keeps the bar.
    void shortcutsChanged();
    void settingsChanged();
    void gameSet();

protected:
    // Follows the settings, and begins after the page's first frame.
    void started() override;

private:
    void launch(QCoro::Task<> task);
    void setUp(LocalScorerGame opened);
    void beginAfterFrame(QQuickWindow *window);
    QCoro::Task<QString> openSummary();
    // Ends every change of the game: redraw, mirror the heat, publish the board.
    void update();
    void setTyped(bool changedText);
    void onBotDone(const BotVisit &visit);
    void call(const QStringList &clips);
    void onWinTick();
    void onFinished();
    void rematch();
    void closeWith(const QString &result);
    QVariant minCheckoutValue() const;

    LocalGame m_game{true, 1, {}, 501}; // until the page's game is set
    KratzerHeatRun *m_heat = nullptr;   // a tournament heat

    TypedScore m_typed;
    bool m_summaryShown = false;
    CallerPlayer *m_callerPlayer = nullptr;
    QRandomGenerator m_generator;
    RandomSource m_random;
    BotReveal *m_reveal = nullptr;
    ClockTimer m_winTimer;
    int m_winSeconds = 5;

    bool m_closed = false;
    bool m_frameAwaited = false;
    bool m_begun = false;
    int m_shortcutState = -1;
};
