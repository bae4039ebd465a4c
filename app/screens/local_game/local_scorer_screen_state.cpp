/*
 * Runs a local game on the scorer page, from typed scores, keys and computer throws to the summary
 * or a heat's sent result. A visit enters through submit() or, for a computer, onBotDone(); both
 * record it, call update() and then either finish the game or hand over to botTurn(). update() is
 * the hub that notifies the page, refreshes the shortcuts, passes the game to the heat and redraws
 * the board. Play starts in begin(), after the first frame. Coroutines keep a guarded pointer to
 * this object, because the page can go while they wait.
 */
#include "local_scorer_screen_state.h"

#include "bot_reveal.h"
#include "caller/caller.h"
#include "core/tasks.h"
#include "kratzer_sync.h"
#include "local_scorer_screen.h"
#include "local_summary_screen.h"
#include "scoreboard/external_display.h"
#include "session/session.h"
#include "ui/dialogs.h"
#include "controls/keyboard_scorer.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The texts of the coroutines below, which cannot hold string literals.
QString undoTitle() { return QStringLiteral("Rückgängig"); }
QString undoQuestion() { return QStringLiteral("Letzten Wurf rückgängig machen?"); }
QString dropTitle() { return QStringLiteral("Ergebnis nicht gesendet"); }
QString dropText() {
    return QStringLiteral("Das Ergebnis dieses Heats ist noch nicht beim Server. Beim Verlassen geht es verloren.");
}
QString dropButton() { return QStringLiteral("Verwerfen"); }
QString accepted() { return QStringLiteral("true"); }
} // namespace

LocalScorerScreenState::LocalScorerScreenState(QObject *parent) : ScreenState(parent), GameDisplay(this) {
    m_generator.seed(QRandomGenerator::global()->generate());
    m_random = randomSourceOf(m_generator);
    m_callerPlayer = new CallerPlayer(QStringLiteral("de"), {}, this);
    m_reveal = new BotReveal(this);
    // A computer's darts wait under a question as the win countdown does.
    m_reveal->setWaiting([this] { return ui().asking(); });
    connect(m_reveal, &BotReveal::stepped, this, &LocalScorerScreenState::update);
    connect(m_reveal, &BotReveal::done, this, &LocalScorerScreenState::onBotDone);
    m_winTimer.setInterval(winTickMs);
    connect(&m_winTimer, &ClockTimer::timeout, this, &LocalScorerScreenState::onWinTick);
}

LocalScorerScreenState::LocalScorerScreenState(LocalGame game, std::optional<KratzerMode> kratzer, QObject *parent)
    : LocalScorerScreenState(LocalScorerGame{std::move(game), std::move(kratzer)}, parent) {}

// The plain constructor runs first, since setUp() replaces objects it creates. Without a game
// nothing is set up yet, and the `game` property can supply one later.
LocalScorerScreenState::LocalScorerScreenState(LocalScorerGame opened, QObject *parent)
    : LocalScorerScreenState(parent) {
    if (opened.game) setUp(std::move(opened));
}

// Needs a game in `opened`, which both callers check before the call. A previous heat run is
// deleted here, so pointers from kz() or kzSync() do not survive this call.
void LocalScorerScreenState::setUp(LocalScorerGame opened) {
    m_game = std::move(*opened.game);
    m_game.recompute();
    delete m_heat;
    m_heat = opened.kratzer ? new KratzerHeatRun(std::move(*opened.kratzer), this) : nullptr;
    if (opened.seed) m_generator.seed(*opened.seed);
    if (opened.clips) {
        // Nothing was said yet: the game has not begun.
        delete m_callerPlayer;
        m_callerPlayer = new CallerPlayer(QStringLiteral("de"), std::move(opened.clips), this);
    }
}

// Carries the game and the mode only: a seed or caller audio passed in earlier is not part of the
// value read back.
QVariant LocalScorerScreenState::gameValue() const {
    return QVariant::fromValue(LocalScorerGame{m_game, kz() ? std::optional<KratzerMode>(*kz()) : std::nullopt});
}

// A value of another type, or one without a game, is ignored and the present game stays.
void LocalScorerScreenState::setGame(const QVariant &game) {
    if (!game.canConvert<LocalScorerGame>()) return;
    LocalScorerGame g = game.value<LocalScorerGame>();
    if (!g.game) return;
    setUp(std::move(g));
    emit gameSet();
    emit changed();
}

void LocalScorerScreenState::started() {
    // The pad, the layout and the help follow the settings at once.
    if (Session *s = session()) {
        connect(s, &Session::changed, this, &LocalScorerScreenState::settingsChanged);
        connect(s, &Session::changed, this, &LocalScorerScreenState::shortcutsChanged);
    }
    QQuickItem *page = view();
    if (!page) return;
    // The page may not be in a window yet; then the start waits until it gets one. The signal also
    // comes when a page leaves its window, with null, which is skipped.
    if (page->window())
        beginAfterFrame(page->window());
    else
        connect(page, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
            if (window) beginAfterFrame(window);
        });
}

// Nothing runs before the first frame is drawn.
void LocalScorerScreenState::beginAfterFrame(QQuickWindow *window) {
    if (m_frameAwaited) return;
    m_frameAwaited = true;
    // Context object for a connection that is to serve one frame: deleting it disconnects the
    // signal. The signal can come from the render thread, so the queued connection brings the call
    // back to this object's thread. A second frame queued before the deletion does no harm, as
    // begin() runs once.
    auto *once = new QObject(this);
    connect(window, &QQuickWindow::frameSwapped, once, [this, once]() {
        once->deleteLater();
        begin();
    }, Qt::QueuedConnection);
    // Asks for a frame; an idle window might otherwise draw none, and the game would not begin.
    window->update();
}

LocalScorerScreenState::~LocalScorerScreenState() {
    // Set before the parts are stopped, so that an update() from here on neither follows the heat
    // nor draws on the board.
    m_closed = true;
    if (m_heat) m_heat->stop();
    m_winTimer.stop();
    m_reveal->stop();
    m_callerPlayer->dispose();
    disposeDisplay();
}

void LocalScorerScreenState::launch(QCoro::Task<> task) { detach(std::move(task)); }

// ---- Lifecycle -----------------------------------------------------------

void LocalScorerScreenState::begin() {
    if (m_begun || !shown()) return;
    m_begun = true;
    // A game that already has visits is being resumed, so its start is not announced again.
    if (m_game.visits.isEmpty()) call({QStringLiteral("game_on")});
    botTurn();
    update();
}

void LocalScorerScreenState::closeWith(const QString &result) {
    if (m_closed) return;
    stopWinCountdown();
    stopBot();
    if (m_heat) m_heat->stop();
    // Closing the page can delete this object, so the flag below is set only if it still exists.
    const QPointer<LocalScorerScreenState> self(this);
    // The page goes first: it closes only while it is the top one.
    ui().close(result);
    if (self) m_closed = true;
}

void LocalScorerScreenState::update() {
    emit changed();
    // Packs the three conditions the shortcut bar depends on into one number, so the bar is
    // renewed only when one of them changes. An open game with undo but no swap gives 4; when it
    // locks, it gives 5.
    const int shortcutState = (locked() ? 1 : 0) | (canSwap() ? 2 : 0) | (canUndo() ? 4 : 0);
    if (shortcutState != m_shortcutState) {
        m_shortcutState = shortcutState;
        emit shortcutsChanged();
    }
    if (m_heat && !m_closed) m_heat->follow(m_game);
    // The summary shows its own board while it is open.
    if (!m_summaryShown && !m_closed) showOnBoard(board());
}

// ---- Typing and recording ------------------------------------------------

void LocalScorerScreenState::setTyped(bool changedText) {
    if (changedText) emit inputChanged();
}

void LocalScorerScreenState::tap(const QString &digit) {
    if (!locked()) setTyped(m_typed.tap(digit));
}

void LocalScorerScreenState::backspace() { setTyped(m_typed.back()); }

QCoro::Task<> LocalScorerScreenState::submit(std::optional<int> score, std::optional<int> darts) {
    if (locked()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    // A score passed in, from a key or a finish, takes precedence over the typed digits.
    const int total = score.value_or(m_typed.number());
    // Refused before anything changes: the typed digits stay and can be corrected.
    if (const auto error = m_game.check(total)) {
        ui().toast(*error, true);
        co_return;
    }
    std::optional<int> used;
    // A value here means the total finishes the leg, and the number of darts has to be known.
    // Darts passed in are taken as they are, a minimum of 3 leaves no choice, and for 1 or 2 the
    // player is asked. Giving no answer records nothing and keeps the typed digits. For other
    // totals `used` stays empty.
    if (const auto minimum = m_game.checkoutMin(total)) {
        if (darts) {
            used = darts;
        } else if (*minimum == 3) {
            used = 3;
        } else {
            used = co_await askDarts(*minimum);
            if (!self) co_return;
            if (!used) co_return;
        }
    }
    m_game.add(total, used);
    // After add(), because the caller's words are derived from the game with the visit in it.
    call(callerAfterVisit(m_game));
    setTyped(m_typed.clear());
    update();
    if (!shown()) co_return;
    if (m_game.winner())
        onFinished();
    else
        botTurn();
}

QCoro::Task<std::optional<int>> LocalScorerScreenState::askDarts(int minimum) {
    return askCheckoutDarts(ui().opener(), minimum);
}

QCoro::Task<> LocalScorerScreenState::submitRest() {
    if (locked()) co_return;
    // Holds either a refusal to show or the score to enter, worked out from the typed rest and the
    // rest before the turn.
    const std::variant<QString, int> entry = restEntry(m_typed, turnRest(), session());
    if (const QString *refusal = std::get_if<QString>(&entry)) {
        ui().toast(*refusal, true);
        co_return;
    }
    co_await submit(std::get<int>(entry));
}

QCoro::Task<> LocalScorerScreenState::finishWith(int darts, bool ask) {
    if (locked()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    // Read before the question and used for both its text and the score, so what is entered is
    // what was confirmed. The checks after the answer drop the finish if the scorer has closed or
    // locked meanwhile.
    const int rest = turnRest();
    const std::variant<QString, int> entry = finishEntry(rest, m_game.minCheckout(rest), darts);
    if (const QString *refusal = std::get_if<QString>(&entry)) {
        ui().toast(*refusal, true);
        co_return;
    }
    if (ask) {
        const bool yes = co_await ui().confirmKey(finishTitle(darts), finishQuestion(rest));
        if (!yes || !self || !self->shown() || self->locked()) co_return;
    }
    co_await submit(rest, darts);
}

// ---- Undo, swap, correction ------------------------------------------------

QCoro::Task<> LocalScorerScreenState::askUndo() {
    // Not tied to locked(): the last visit can also be taken back from a finished game or while a
    // computer throws. The list is checked again after the answer, as it may have been emptied
    // meanwhile.
    if (m_game.visits.isEmpty()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    const bool yes = co_await ui().confirmKey(undoTitle(), undoQuestion());
    if (!yes || !self || !self->shown() || self->m_game.visits.isEmpty()) co_return;
    self->undo();
}

void LocalScorerScreenState::undo() {
    stopWinCountdown();
    // A reveal left running would later add its visit to a game that has been moved back.
    stopBot();
    m_game.undo();
    // Needed for the loop below: among computers alone it would take back the entire game. With a
    // person against a computer and visits person, computer, the first undo leaves the computer on
    // turn, and the loop then also removes the person's visit. If a computer opened the game, the
    // list can run empty with it on turn, and botTurn() starts it again.
    bool anyPerson = false;
    for (int s = 0; s < m_game.seats(); ++s) anyPerson = anyPerson || !m_game.isBot(s);
    // Back to the last moment a person was to throw.
    if (anyPerson)
        while (!m_game.visits.isEmpty() && m_game.isBot(m_game.turn())) m_game.undo();
    setTyped(m_typed.clear());
    update();
    m_callerPlayer->stop();
    botTurn();
}

void LocalScorerScreenState::swapStarter() {
    if (m_heat) return;
    if (!m_game.visits.isEmpty()) {
        ui().toast(QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"), true);
        return;
    }
    // The running throw belongs to the seat that was to start. It must end before botTurn(), which
    // does nothing while a reveal runs.
    stopBot();
    m_game.swapStarter();
    update();
    botTurn();
}

QCoro::Task<> LocalScorerScreenState::correct(qsizetype position) {
    if (position < 0 || position >= m_game.visits.size()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    // A copy, not a reference: it is compared with the list after the dialog, when the entry may
    // have changed or gone.
    const LocalVisit visit = m_game.visits[position];
    const auto value = co_await ui().askCorrection(visit.bust, visit.score);
    if (!value || !self || !self->shown() || *value == visit.score) co_return;
    // The list may have moved on while the dialog was open.
    if (self->m_game.visits.value(position) != visit) co_return;
    const auto error = self->m_game.correct(position, *value);
    self->update();
    if (error) self->ui().toast(*error, true);
}

// `index` counts the seat's visits within the running leg, while correct() needs the place in the
// whole game. With two seats alternating in the first leg, seat 1 and index 1 lead to position 3.
void LocalScorerScreenState::editVisit(int seat, int index) {
    if (!canEdit()) return;
    const QList<qsizetype> positions = m_game.legVisitPositions(seat);
    if (index < 0 || index >= positions.size()) return;
    launch(correct(positions[index]));
}

// ---- Win countdown and summary --------------------------------------------

void LocalScorerScreenState::onFinished() {
    if (m_heat)
        update(); // the banner shows the heat's result
    else
        startWinCountdown();
}

void LocalScorerScreenState::startWinCountdown() {
    m_winTimer.stop();
    // The first four ticks count down to 1, and the fifth opens the summary.
    m_winSeconds = 5;
    m_winTimer.start();
    update();
}

void LocalScorerScreenState::stopWinCountdown() {
    // Stays silent when no countdown runs, so callers can stop it without checking first.
    if (!m_winTimer.isActive()) return;
    m_winTimer.stop();
    emit changed();
}

void LocalScorerScreenState::onWinTick() {
    if (!shown()) {
        m_winTimer.stop();
        return;
    }
    // A question over the scorer (the undo's) holds the countdown until it
    // is answered: the summary must not open under it.
    if (ui().asking()) return;
    if (m_winSeconds > 1) {
        --m_winSeconds;
        update();
        return;
    }
    m_winTimer.stop();
    launch(showFinished());
}

QCoro::Task<> LocalScorerScreenState::showFinished() {
    if (m_summaryShown || m_heat || !m_game.winner()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    stopWinCountdown();
    // Set before update(), which then leaves the external board to the summary. It also turns away
    // a second call while the summary is open.
    m_summaryShown = true;
    update();
    const QString result = co_await openSummary();
    if (!self || !self->shown()) co_return;
    // Undo and rematch return to this scorer, so the flag is cleared before either runs and their
    // update() draws the board again. Any other result closes the scorer too.
    const bool back = result == QLatin1String("undo") || result == QLatin1String("rematch");
    self->m_summaryShown = !back;
    if (!back) ExternalDisplay::clear(); // the summary's board goes with it
    if (result == QLatin1String("undo")) {
        self->undo();
    } else if (result == QLatin1String("rematch")) {
        self->rematch();
    } else {
        self->closeWith(QString());
    }
}

// The summary page over the scorer; it keeps its own board while it is open.
QCoro::Task<QString> LocalScorerScreenState::openSummary() {
    return LocalSummaryScreen::open(ui(), {m_game, true, std::nullopt});
}

void LocalScorerScreenState::rematch() {
    stopBot();
    // The visit list is emptied directly, so recompute() has to bring the derived state in line
    // before anything reads it; botTurn() would otherwise still find a winner. Players and starter
    // offset are not touched.
    m_game.visits.clear();
    m_game.recompute();
    setTyped(m_typed.clear());
    update();
    botTurn();
}

// ---- Leaving ------------------------------------------------------------

QCoro::Task<bool> LocalScorerScreenState::confirmLeave() {
    if (m_heat && m_game.winner()) {
        // A finished heat's result is kept until it is sent or given up.
        if (m_heat->resultSent()) co_return true;
        co_return co_await ui().confirm(dropTitle(), dropText(), dropButton());
    }
    // A finished local game has nothing left to lose and is left without a question.
    if (m_game.winner()) co_return true;
    co_return co_await ui().confirmLeaveGame();
}

void LocalScorerScreenState::requestLeave() {
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would vanish with the temporary lambda at its first wait.
    launch([](QPointer<LocalScorerScreenState> self) -> QCoro::Task<> {
        const bool leave = co_await self->confirmLeave();
        if (leave && self && self->shown()) self->closeWith(QString());
    }(this));
}

// ---- Kratzer heat ----------------------------------------------------------

const KratzerMode *LocalScorerScreenState::kz() const { return m_heat ? &m_heat->mode() : nullptr; }
KratzerSync *LocalScorerScreenState::kzSync() const { return m_heat ? m_heat->sync() : nullptr; }
bool LocalScorerScreenState::resultSent() const { return m_heat && m_heat->resultSent(); }
bool LocalScorerScreenState::sending() const { return m_heat && m_heat->sending(); }

QCoro::Task<> LocalScorerScreenState::sendKratzer() {
    if (!m_heat || !m_game.winner() || m_heat->sending() || !m_heat->mode().onFinish) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    // The task is kept while update() refreshes the screen, and awaited only afterwards, so the
    // page does not wait for the server's answer to show the change.
    auto sent = m_heat->send(m_game);
    update();
    const std::optional<QString> error = co_await std::move(sent);
    if (!self || !self->shown()) co_return;
    if (!error) {
        // Comes before closing, so the visits kept on the device are gone when the page returns to
        // its opener.
        self->m_heat->accepted();
        self->update();
        // The text playKratzer() compares with to report the result as accepted.
        self->closeWith(accepted());
        co_return;
    }
    // The heat and its finished game remain as they were, so sending can be tried again.
    self->update();
    self->ui().toast(*error, true);
}

// ---- Computer opponents ----------------------------------------------------

const std::optional<BotVisit> &LocalScorerScreenState::botVisit() const { return m_reveal->visit(); }
int LocalScorerScreenState::botDartsShown() const { return m_reveal->shown(); }
QString LocalScorerScreenState::botDartsText() const { return revealedDarts(m_reveal->step()); }
// Blocks score entry once the game is decided and while a computer's darts are being shown; undo
// stays possible in both cases.
bool LocalScorerScreenState::locked() const { return m_game.winner().has_value() || m_reveal->running(); }
bool LocalScorerScreenState::revealing() const { return !m_game.winner() && m_reveal->running(); }

void LocalScorerScreenState::botTurn() {
    // Can be called after any change: it does nothing when a person is on turn, when the game is
    // decided or when a reveal already runs.
    if (!shown() || m_game.winner() || m_reveal->running()) return;
    const int seat = m_game.turn();
    if (!m_game.isBot(seat)) return;
    const BotLevel *level = BotLevel::byId(m_game.botIds.value(seat));
    if (!level) return;
    const Session *s = session();
    // Without a session the delay comes from the settings' default for an empty store.
    const int delay = s ? s->botDartDelay() : DeviceSettings::botDartDelay({});
    Bot bot(*level, m_random, 0.8);
    // The whole visit is decided here, from the state before the turn. The reveal only shows it
    // dart by dart, and the game learns of it in onBotDone().
    m_reveal->start(bot.playVisit(turnRest(), m_game.doubleOut, m_game.masterOut, m_game.needsIn(seat)), delay);
    update();
}

void LocalScorerScreenState::stopBot() { m_reveal->stop(); }

void LocalScorerScreenState::botTick() {
    if (!shown()) {
        m_reveal->stop();
        return;
    }
    m_reveal->tick();
}

void LocalScorerScreenState::onBotDone(const BotVisit &visit) {
    if (!shown()) return;
    // Recorded directly with its dart count and bust flag, so neither the checks nor the dart
    // question of submit() apply.
    m_game.add(visit.points, int(visit.darts.size()), visit.bust);
    update();
    call(callerAfterVisit(m_game));
    if (m_game.winner())
        onFinished();
    else
        botTurn();
}

// ---- Caller ------------------------------------------------------------

bool LocalScorerScreenState::callerOn() const { return !m_heat && shown() && session() && session()->caller(); }

// Silent in a heat, without a session, when the caller is switched off and once the page is gone.
void LocalScorerScreenState::call(const QStringList &clips) {
    if (callerOn()) m_callerPlayer->say(clips);
}

// ---- Keys ----------------------------------------------------------------

bool LocalScorerScreenState::key(const QVariant &keyId, bool repeat) {
    if (!keyId.isValid() || keyId.isNull()) return false;
    // Page script numbers are doubles, which hold whole numbers exactly up to 2^53.
    return onKey(KeyId(keyId.toDouble()), repeat);
}

bool LocalScorerScreenState::onKey(KeyId key, bool repeat) {
    using Kind = ScorerKey::Kind;
    // Whether digits are typed is passed along because it can change what a key means. Only an
    // ignored key returns false and is left to others; a handled one counts as used even if it
    // does nothing here. The called methods check for themselves whether the game is locked.
    const ScorerKey k = readScorerKey(key, repeat, session(), m_typed.isEmpty());
    switch (k.kind) {
    case Kind::Ignored: return false;
    case Kind::Handled: break;
    case Kind::Digit: tap(k.digit); break;
    case Kind::Submit: launch(submit()); break;
    case Kind::Backspace: backspace(); break;
    case Kind::AskUndo: launch(askUndo()); break;
    case Kind::Score: launch(submit(k.score)); break;
    case Kind::Action:
        switch (k.action) {
        case ScorerAction::rest: launch(submitRest()); break;
        case ScorerAction::finish1: launch(finishWith(1, true)); break;
        case ScorerAction::finish2: launch(finishWith(2, true)); break;
        case ScorerAction::finish3: launch(finishWith(3, true)); break;
        case ScorerAction::swap: swapStarter(); break;
        case ScorerAction::undo: launch(askUndo()); break;
        }
        break;
    }
    return true;
}

// ---- What the screen shows -------------------------------------------------

LocalScorerProjection LocalScorerScreenState::projection() const {
    // Refers to this object's game and mode instead of copying them, so it is meant for immediate
    // use and must not be kept across setUp(), which deletes the heat.
    return {m_game, kz(), m_reveal->step(), session() && session()->showCheckout()};
}

QString LocalScorerScreenState::swapLabel() const {
    const KeyId key = session() ? session()->actionKey(ScorerAction::swap) : actionDefaultKey(ScorerAction::swap);
    return QStringLiteral("Spielerwechsel") + keyHint(key);
}

QString LocalScorerScreenState::undoTooltip() const {
    const KeyId key = session() ? session()->actionKey(ScorerAction::undo) : actionDefaultKey(ScorerAction::undo);
    return QStringLiteral("Rückgängig") + keyHint(key);
}

std::optional<int> LocalScorerScreenState::minCheckout() const {
    if (locked()) return std::nullopt;
    return m_game.minCheckout(turnRest());
}

QVariant LocalScorerScreenState::minCheckoutValue() const {
    const auto m = minCheckout();
    // An empty QVariant reaches the page as undefined, which keeps "no finish" apart from any
    // number.
    return m ? QVariant(*m) : QVariant();
}

QString LocalScorerScreenState::thrower() const {
    if (m_game.winner()) return {};
    return m_game.players.value(m_game.turn());
}

QString LocalScorerScreenState::padResetKey() const {
    // Changes with each recorded or undone visit, even if the same seat is on turn again: seat 1
    // after three visits gives "1-3".
    return QString::number(m_game.turn()) + QLatin1Char('-') + QString::number(m_game.visits.size());
}

// ---- Layout ----------------------------------------------------------------

QVariantMap LocalScorerScreenState::layoutFor(qreal width, qreal height) const {
    return scorerBodyLayout(QSizeF(width, height), m_game.seats(), keyboardLayout(), dartInput()).toMap();
}

QString LocalScorerScreenState::toolbarTitleFor(qreal windowWidth, qreal windowHeight) const {
    // The short keyboard title needs all three: the layout chosen, no dart input and a window
    // large enough. Otherwise the title also carries the leg.
    return toolbarTitle(keyboardLayout() && !dartInput() && keyboardScorerFits(QSizeF(windowWidth, windowHeight)));
}

bool LocalScorerScreenState::keyboardLayout() const { return session() && session()->keyboardLayout(); }
bool LocalScorerScreenState::dartInput() const { return session() && session()->dartInput(); }
QList<int> LocalScorerScreenState::quickScores() const { return session() ? session()->quickScores() : QList<int>(); }

QVariantList LocalScorerScreenState::shortcuts() {
    // A null swap method tells the bar that swapping is not possible at the moment.
    return scorerShortcutBar(this, !locked(), canSwap() ? &LocalScorerScreenState::swapStarter : nullptr, canUndo(), !m_heat);
}
