#pragma once
// The local X01 scorer: one game on this device, typed visit by visit or
// thrown by computer opponents, with the caller, the win countdown and the
// summary; also one tournament Kratzer heat, whose visits are mirrored and
// whose result is sent through the heat's callbacks.

#include "caller/caller_player.h"
#include "controls/kb_side.h"
#include "core/hotkeys.h"
#include "kratzer_mode.h"
#include "rules/bot.h"
#include "rules/local_game.h"
#include "scoreboard/game_display.h"

#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KratzerSync;
#include <QQuickItem>
#include "session/session.h"

// Everything the scorer asks of the user or of the page stack. The defaults
// open the app's dialogs and pages; tests answer them directly.
struct LocalScorerPrompts {
    std::function<QCoro::Task<std::optional<int>>(int minimum)> askDarts;
    std::function<QCoro::Task<bool>(QString title, QString text)> confirmKey;
    std::function<QCoro::Task<bool>()> confirmLeave;
    // Leaving a finished heat whose result has not reached the server.
    std::function<QCoro::Task<bool>()> confirmDropResult;
    std::function<QCoro::Task<std::optional<int>>(bool bust, int score)> askCorrection;
    // Opens the summary of the game and yields its result text.
    std::function<QCoro::Task<QString>(LocalGame game)> openSummary;
    // Closes the scorer's page with a result text ("" for none).
    std::function<void(QString result)> close;
};

// How the scorer's body arranges panels and input in the space it gets.
struct ScorerBodyLayout {
    // "keyboard" (the keyboard scorer of two seats), "keyboardPanels" (panels
    // above the typed-input box and the shortcut bar) or "touch" (panels and a pad).
    QString arrangement;
    bool landscape = false;
    bool compact = false;
    bool grid = false;   // the panels in a grid rather than one row
    int columns = 1;     // of the grid
    qreal padWidth = 0;  // landscape: the pad beside the panels
    qreal padHeight = 0; // portrait: the pad below them
    qreal margin = 0;
    qreal gap = 0;
    friend bool operator==(const ScorerBodyLayout &, const ScorerBodyLayout &) = default;
};

// One seat as the score panels and keyboard sides show it.
struct ScorerSeat {
    QString name;
    RestMark mark = RestMark::None;
    int rest = 0; // the shown rest
    bool active = false;
    bool won = false;
    int legs = 0;
    bool startsLeg = false;
    QString lastVisit;  // "–", "Bust" or the total
    int legDarts = 0;
    QString average;    // "–" or one decimal
    bool isBot = false;
};

class LocalScorerScreenState : public QObject, public GameDisplay {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Zähler entsteht mit seinem Spiel.")
    Q_PROPERTY(QString input READ input NOTIFY changed)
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
    LocalScorerScreenState(Session *session, LocalGame game, std::optional<KratzerMode> kratzer = std::nullopt,
                           QObject *parent = nullptr);
    ~LocalScorerScreenState() override;

    // Test settings: the bot's pause between darts (instead of the bot speed),
    // the tick of the win countdown, the retry of the visit mirror, the audio
    // behind the caller and the seed of the bots' random source.
    static void setBotDelayForTests(std::optional<int> ms);
    static void setWinTickMsForTests(int ms);
    static void setMirrorRetryMsForTests(int ms);
    static void setCallerFactoryForTests(CallerPlayer::Factory factory);
    static void setRandomSeedForTests(std::optional<quint32> seed);

    LocalScorerPrompts &prompts() { return m_prompts; }
    Session *session() const { return m_session; }
    const LocalGame &game() const { return m_game; }
    const std::optional<KratzerMode> &kz() const { return m_kratzer; }
    KratzerSync *kzSync() const { return m_kzSync; }
    CallerPlayer *callerPlayer() const { return m_callerPlayer; }
    const std::optional<BotVisit> &botVisit() const { return m_botVisit; }
    int botDartsShown() const { return m_botDartsShown; }
    bool summaryShown() const { return m_summaryShown; }
    bool resultSent() const { return m_resultSent; }

    // The page shows the scorer; it owns the state from then on.
    Q_INVOKABLE void attachView(QQuickItem *page);
    // After the first frame: "game_on" for a fresh game, then the first turn.
    Q_INVOKABLE void begin();
    // Whether the scorer is still shown (not closed, its page not gone).
    bool shown() const;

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
    int shownRemaining(int seat) const;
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
    QString input() const { return m_input; }
    bool locked() const { return m_game.winner().has_value() || m_botVisit.has_value(); }
    bool kratzerMode() const { return m_kratzer.has_value(); }
    int seatCount() const { return m_game.seats(); }
    QString title() const;
    QString toolbarTitle(bool pcView) const;
    QString keyboardTitle() const;
    QString modeLabel() const { return m_game.modeLabel(); }
    int legNo() const { return m_game.legNo(); }
    int pipCount() const { return m_kratzer ? 0 : m_game.legsToWin; }
    int turn() const { return m_game.turn(); }
    bool canSwap() const { return !m_kratzer && m_game.canSwapStarter(); }
    bool canUndo() const { return !m_game.visits.isEmpty(); }
    bool canEdit() const { return !locked() && !countdownRunning(); }
    QString swapLabel() const;
    QString undoTooltip() const;
    bool countdownRunning() const { return m_winTimer.isActive(); }
    int winSeconds() const { return m_winSeconds; }
    QString winnerName() const;
    QString winSubtitle() const;
    bool kratzerFinished() const { return m_kratzer && m_game.winner(); }
    QList<int> losers() const;
    QString kratzerResult() const;
    bool sending() const { return m_sending; }
    QString suggestionLine() const;
    bool revealing() const { return !m_game.winner() && m_botVisit.has_value(); }
    QString thrower() const;
    std::optional<int> minCheckout() const;
    int turnRest() const { return m_game.remaining().value(m_game.turn()); }
    bool turnNeedsIn() const { return m_game.needsIn(m_game.turn()); }
    bool doubleOut() const { return m_game.doubleOut; }
    bool masterOut() const { return m_game.masterOut; }
    QString padResetKey() const;
    // The board footer: the dart line, the finish or the result.
    std::optional<QString> footer() const;
    ScorerSeat seat(int seat) const;
    int starter() const;
    // The seat's visits of the running leg and of the game, as the score views
    // take them, its history in the running leg and its keyboard side.
    QList<ScoredVisit> scoredLegVisits(int seat) const;
    QList<ScoredVisit> scoredGameVisits(int seat) const;
    QList<ThrowEntry> history(int seat) const;
    KbSide kbSide(int seat) const;
    // The body's arrangement for its size, the seats and the settings.
    static ScorerBodyLayout bodyLayout(QSizeF body, int seats, bool keyboardLayout, bool dartInput);
    Q_INVOKABLE QVariantMap layoutFor(qreal width, qreal height) const;
    // The title bar's line for a window of this size.
    Q_INVOKABLE QString toolbarTitleFor(qreal windowWidth, qreal windowHeight) const;
    bool keyboardLayout() const;
    bool dartInput() const;
    QList<int> quickScores() const;
    // Per seat, for the score panels: {mark, names, active, winner, legs,
    // rest, entries, last, darts, average, startsLeg}.
    QVariantList panels() const;
    QList<KbSide> kbSides() const;
    // The keyboard scorer's shortcut bar.
    QVariantList shortcuts();
    // What the scoreboard shows of the game now.
    BoardState board() const;

Q_SIGNALS:
    void changed();
    // Only when a shortcut turns on or off, so that typing keeps the bar.
    void shortcutsChanged();
    void settingsChanged();

private:
    void launch(QCoro::Task<> task);
    // Ends every change: redraw, mirror the heat, publish the board.
    void update();
    void mirror();
    void call(const QStringList &clips);
    void onWinTick();
    void onFinished();
    void rematch();
    void closeWith(const QString &result);
    QVariant minCheckoutValue() const;
    void installDefaultPrompts();

    QPointer<Session> m_session;
    LocalGame m_game;
    std::optional<KratzerMode> m_kratzer;
    LocalScorerPrompts m_prompts;

    bool m_sending = false;
    bool m_resultSent = false;
    KratzerSync *m_kzSync = nullptr;
    QList<QPair<int, int>> m_keptVisits; // as last kept on the device
    QString m_input;
    bool m_summaryShown = false;
    CallerPlayer *m_callerPlayer = nullptr;
    QRandomGenerator m_generator;
    RandomSource m_random;
    std::optional<BotVisit> m_botVisit;
    int m_botDartsShown = 0;
    QTimer m_botTimer;
    QTimer m_winTimer;
    int m_winSeconds = 5;

    QPointer<QQuickItem> m_page;
    bool m_hadPage = false;
    bool m_closed = false;
    bool m_begun = false;
    int m_shortcutState = -1;
};
