#include "local_scorer_screen_state.h"

#include "caller/caller.h"
#include "core/tasks.h"
#include "kratzer_sync.h"
#include "local_summary_screen.h"
#include "scoreboard/external_display.h"
#include "session/session.h"
#include "ui/ctx.h"
#include "ui/dialogs.h"
#include "controls/keyboard_scorer.h"
#include "ui/layout_rules.h"
#include "ui/navigator.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

std::optional<int> s_botDelay;
int s_winTickMs = 1000;
int s_mirrorRetryMs = 5000;
CallerPlayer::Factory s_callerFactory;
std::optional<quint32> s_seed;

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// The texts of the coroutines below, which cannot hold string literals.
QString notFinishable(int rest) { return QString::number(rest) + QStringLiteral(" ist nicht checkbar"); }
QString tooFewDarts(int rest, int minimum) {
    return QString::number(rest) + QStringLiteral(" braucht mindestens ") + QString::number(minimum) + QStringLiteral(" Darts");
}
QString finishTitle(int darts) { return QStringLiteral("Finish mit dem ") + QString::number(darts) + QStringLiteral(". Dart"); }
QString finishQuestion(int rest) { return QString::number(rest) + QStringLiteral(" checken?"); }
QString restFirst(KeyId key) { return QStringLiteral("Erst den Rest eintippen, dann „Rest“") + keyHint(key); }
QString restTooHigh() { return QStringLiteral("Rest ist größer als der aktuelle Stand"); }
QString undoTitle() { return QStringLiteral("Rückgängig"); }
QString undoQuestion() { return QStringLiteral("Letzten Wurf rückgängig machen?"); }
QString accepted() { return QStringLiteral("true"); }
QString checkoutDialog() { return QStringLiteral("CheckoutDartsDialog.qml"); }
QVariantMap checkoutProperties(int minimum) { return {{QStringLiteral("minimum"), minimum}}; }

// "Checkout! Mit wie vielen Darts?": the darts chosen, or none when cancelled.
QCoro::Task<std::optional<int>> askCheckoutDarts(const QObject *context, int minimum) {
    const auto answer = co_await openDialog(context, checkoutDialog(), checkoutProperties(minimum));
    if (!answer) co_return std::nullopt;
    bool ok = false;
    const int n = answer->toInt(&ok);
    if (!ok || n < minimum || n > 3) co_return std::nullopt;
    co_return n;
}

ScoredVisit scored(const LocalVisit &v) { return {v.bust, v.checkout, v.darts, v.score}; }

} // namespace

void LocalScorerScreenState::setBotDelayForTests(std::optional<int> ms) { s_botDelay = ms; }
void LocalScorerScreenState::setWinTickMsForTests(int ms) { s_winTickMs = ms; }
void LocalScorerScreenState::setMirrorRetryMsForTests(int ms) { s_mirrorRetryMs = ms; }
void LocalScorerScreenState::setCallerFactoryForTests(CallerPlayer::Factory factory) { s_callerFactory = std::move(factory); }
void LocalScorerScreenState::setRandomSeedForTests(std::optional<quint32> seed) { s_seed = seed; }

LocalScorerScreenState::LocalScorerScreenState(Session *session, LocalGame game, std::optional<KratzerMode> kratzer,
                                               QObject *parent)
    : QObject(parent), GameDisplay(this), m_session(session), m_game(std::move(game)), m_kratzer(std::move(kratzer)) {
    m_game.recompute();
    if (s_seed)
        m_generator.seed(*s_seed);
    else
        m_generator.seed(QRandomGenerator::global()->generate());
    m_random = randomSourceOf(m_generator);
    m_callerPlayer = new CallerPlayer(QStringLiteral("de"), s_callerFactory, this);
    connect(&m_botTimer, &QTimer::timeout, this, &LocalScorerScreenState::botTick);
    m_winTimer.setInterval(s_winTickMs);
    connect(&m_winTimer, &QTimer::timeout, this, &LocalScorerScreenState::onWinTick);
    installDefaultPrompts();
    // The pad, the layout and the help follow the settings at once.
    if (m_session) {
        connect(m_session, &Session::changed, this, &LocalScorerScreenState::changed);
        connect(m_session, &Session::changed, this, &LocalScorerScreenState::settingsChanged);
        connect(m_session, &Session::changed, this, &LocalScorerScreenState::shortcutsChanged);
    }
}

LocalScorerScreenState::~LocalScorerScreenState() {
    m_closed = true;
    if (m_kzSync) m_kzSync->stop();
    m_winTimer.stop();
    m_botTimer.stop();
    m_callerPlayer->dispose();
    disposeDisplay();
}

void LocalScorerScreenState::installDefaultPrompts() {
    const QPointer<LocalScorerScreenState> self(this);
    m_prompts.askDarts = [self](int minimum) { return askCheckoutDarts(self, minimum); };
    m_prompts.confirmKey = [self](QString title, QString text) { return confirmKeyDialog(self, title, text); };
    m_prompts.confirmLeave = [self]() { return confirmLeaveGame(self); };
    m_prompts.confirmDropResult = [self]() {
        return confirmDialog(self, QStringLiteral("Ergebnis nicht gesendet"),
                             QStringLiteral("Das Ergebnis dieses Heats ist noch nicht beim Server. Beim Verlassen geht es verloren."),
                             QStringLiteral("Verwerfen"));
    };
    m_prompts.askCorrection = [self](bool bust, int score) { return ::askCorrection(self, bust, score); };
    m_prompts.openSummary = [self](LocalGame game) {
        return LocalSummaryScreen::open(self, std::move(game), true, std::nullopt);
    };
    m_prompts.close = [self](QString result) {
        if (!self) return;
        Navigator *navigator = Navigator::of(self);
        if (navigator && self->m_page && navigator->topPage() == self->m_page) navigator->pop(result);
    };
}

void LocalScorerScreenState::launch(QCoro::Task<> task) { detach(std::move(task)); }

// ---- Lifecycle -----------------------------------------------------------

void LocalScorerScreenState::attachView(QQuickItem *page) {
    if (!page) return;
    m_page = page;
    m_hadPage = true;
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setParent(page);
    QQuickWindow *window = page->window();
    if (!window) return;
    // Nothing runs before the first frame is drawn.
    auto *once = new QObject(this);
    connect(window, &QQuickWindow::frameSwapped, once, [this, once]() {
        once->deleteLater();
        begin();
    }, Qt::QueuedConnection);
    window->update();
}

void LocalScorerScreenState::begin() {
    if (m_begun || !shown()) return;
    m_begun = true;
    if (m_game.visits.isEmpty()) call({QStringLiteral("game_on")});
    botTurn();
    update();
}

bool LocalScorerScreenState::shown() const {
    if (m_closed) return false;
    return !m_hadPage || m_page;
}

void LocalScorerScreenState::closeWith(const QString &result) {
    if (m_closed) return;
    stopWinCountdown();
    stopBot();
    if (m_kzSync) m_kzSync->stop();
    const QPointer<LocalScorerScreenState> self(this);
    const auto close = m_prompts.close;
    // The page goes first: the default close looks for it on the stack.
    if (close) close(result);
    if (self) m_closed = true;
}

void LocalScorerScreenState::update() {
    emit changed();
    const int shortcutState = (locked() ? 1 : 0) | (canSwap() ? 2 : 0) | (canUndo() ? 4 : 0);
    if (shortcutState != m_shortcutState) {
        m_shortcutState = shortcutState;
        emit shortcutsChanged();
    }
    mirror();
    // The summary shows its own board while it is open.
    if (!m_summaryShown && !m_closed) showOnBoard(board());
}

// ---- Typing and recording ------------------------------------------------

void LocalScorerScreenState::tap(const QString &digit) {
    if (locked() || digit.size() != 1 || !digit.at(0).isDigit()) return;
    if (m_input.size() >= 3) return;
    QString text = m_input + digit;
    while (text.size() > 1 && text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
    m_input = text;
    update();
}

void LocalScorerScreenState::backspace() {
    if (m_input.isEmpty()) return;
    m_input.chop(1);
    update();
}

QCoro::Task<> LocalScorerScreenState::submit(std::optional<int> score, std::optional<int> darts) {
    if (locked()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    const int total = score.value_or(m_input.isEmpty() ? 0 : m_input.toInt());
    if (const auto error = m_game.check(total)) {
        Ctx::toast(this, *error, true);
        co_return;
    }
    std::optional<int> used;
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
    call(callerAfterVisit(m_game));
    m_input.clear();
    update();
    if (!shown()) co_return;
    if (m_game.winner())
        onFinished();
    else
        botTurn();
}

QCoro::Task<std::optional<int>> LocalScorerScreenState::askDarts(int minimum) {
    if (!m_prompts.askDarts) co_return std::nullopt;
    co_return co_await m_prompts.askDarts(minimum);
}

QCoro::Task<> LocalScorerScreenState::submitRest() {
    if (locked()) co_return;
    if (m_input.isEmpty()) {
        const KeyId key = m_session ? m_session->actionKey(ScorerAction::rest) : actionDefaultKey(ScorerAction::rest);
        Ctx::toast(this, restFirst(key), true);
        co_return;
    }
    const auto points = m_game.scoreFromRest(m_input.toInt());
    if (!points) {
        Ctx::toast(this, restTooHigh(), true);
        co_return;
    }
    co_await submit(*points);
}

QCoro::Task<> LocalScorerScreenState::finishWith(int darts, bool ask) {
    if (locked()) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    const int rest = turnRest();
    const auto minimum = m_game.minCheckout(rest);
    if (!minimum) {
        Ctx::toast(this, notFinishable(rest), true);
        co_return;
    }
    if (darts < *minimum) {
        Ctx::toast(this, tooFewDarts(rest, *minimum), true);
        co_return;
    }
    if (ask) {
        const bool yes = m_prompts.confirmKey ? co_await m_prompts.confirmKey(finishTitle(darts), finishQuestion(rest)) : false;
        if (!yes || !self || !self->shown() || self->locked()) co_return;
    }
    co_await submit(rest, darts);
}

// ---- Undo, swap, correction ------------------------------------------------

QCoro::Task<> LocalScorerScreenState::askUndo() {
    if (m_game.visits.isEmpty() || !m_prompts.confirmKey) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    const bool yes = co_await m_prompts.confirmKey(undoTitle(), undoQuestion());
    if (!yes || !self || !self->shown() || self->m_game.visits.isEmpty()) co_return;
    self->undo();
}

void LocalScorerScreenState::undo() {
    stopWinCountdown();
    stopBot();
    m_game.undo();
    bool anyPerson = false;
    for (int s = 0; s < m_game.seats(); ++s) anyPerson = anyPerson || !m_game.isBot(s);
    // Back to the last moment a person was to throw.
    if (anyPerson)
        while (!m_game.visits.isEmpty() && m_game.isBot(m_game.turn())) m_game.undo();
    m_input.clear();
    update();
    m_callerPlayer->stop();
    botTurn();
}

void LocalScorerScreenState::swapStarter() {
    if (m_kratzer) return;
    if (!m_game.visits.isEmpty()) {
        Ctx::toast(this, QStringLiteral("Spielerwechsel nur vor dem ersten Wurf"), true);
        return;
    }
    stopBot();
    m_game.swapStarter();
    update();
    botTurn();
}

QCoro::Task<> LocalScorerScreenState::correct(qsizetype position) {
    if (position < 0 || position >= m_game.visits.size() || !m_prompts.askCorrection) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    const LocalVisit visit = m_game.visits[position];
    const auto value = co_await m_prompts.askCorrection(visit.bust, visit.score);
    if (!value || !self || !self->shown() || *value == visit.score) co_return;
    // The list may have moved on while the dialog was open.
    if (self->m_game.visits.value(position) != visit) co_return;
    const auto error = self->m_game.correct(position, *value);
    self->update();
    if (error) Ctx::toast(self, *error, true);
}

void LocalScorerScreenState::editVisit(int seat, int index) {
    if (!canEdit()) return;
    const QList<qsizetype> positions = m_game.legVisitPositions(seat);
    if (index < 0 || index >= positions.size()) return;
    launch(correct(positions[index]));
}

// ---- Win countdown and summary --------------------------------------------

void LocalScorerScreenState::onFinished() {
    if (m_kratzer)
        update(); // the banner shows the heat's result
    else
        startWinCountdown();
}

void LocalScorerScreenState::startWinCountdown() {
    m_winTimer.stop();
    m_winSeconds = 5;
    m_winTimer.setInterval(s_winTickMs);
    m_winTimer.start();
    update();
}

void LocalScorerScreenState::stopWinCountdown() {
    if (!m_winTimer.isActive()) return;
    m_winTimer.stop();
    emit changed();
}

void LocalScorerScreenState::onWinTick() {
    if (!shown()) {
        m_winTimer.stop();
        return;
    }
    if (m_winSeconds > 1) {
        --m_winSeconds;
        update();
        return;
    }
    m_winTimer.stop();
    launch(showFinished());
}

QCoro::Task<> LocalScorerScreenState::showFinished() {
    if (m_summaryShown || m_kratzer || !m_game.winner() || !m_prompts.openSummary) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    stopWinCountdown();
    m_summaryShown = true;
    update();
    const QString result = co_await m_prompts.openSummary(m_game);
    if (!self || !self->shown()) co_return;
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

void LocalScorerScreenState::rematch() {
    stopBot();
    m_game.visits.clear();
    m_game.recompute();
    m_input.clear();
    update();
    botTurn();
}

// ---- Leaving ------------------------------------------------------------

QCoro::Task<bool> LocalScorerScreenState::confirmLeave() {
    if (m_kratzer && m_game.winner()) {
        // A finished heat's result is kept until it is sent or given up.
        if (m_resultSent) co_return true;
        co_return m_prompts.confirmDropResult ? co_await m_prompts.confirmDropResult() : false;
    }
    if (m_game.winner()) co_return true;
    co_return m_prompts.confirmLeave ? co_await m_prompts.confirmLeave() : false;
}

void LocalScorerScreenState::requestLeave() {
    launch([](QPointer<LocalScorerScreenState> self) -> QCoro::Task<> {
        const bool leave = co_await self->confirmLeave();
        if (leave && self && self->shown()) self->closeWith(QString());
    }(this));
}

// ---- Kratzer heat ----------------------------------------------------------

QList<int> LocalScorerScreenState::losers() const {
    if (!m_kratzer || !m_game.winner()) return {};
    return kratzerLosers(m_game.remaining(), *m_game.winner());
}

QString LocalScorerScreenState::kratzerResult() const {
    if (!m_kratzer || !m_game.winner()) return {};
    return kratzerResultLine(m_game.players, m_game.remaining(), *m_game.winner());
}

QCoro::Task<> LocalScorerScreenState::sendKratzer() {
    if (!m_kratzer || !m_game.winner() || m_sending || !m_kratzer->onFinish) co_return;
    const QPointer<LocalScorerScreenState> self(this);
    m_sending = true;
    update();
    const OrderedJson body = kratzerFinishBody(m_kratzer->heat, m_game.remaining(), *m_game.winner());
    // The call must outlive this state, which may go while it runs.
    const KratzerMode::FinishCall finish = m_kratzer->onFinish;
    const std::optional<QString> error = co_await finish(body);
    if (!self || !self->shown()) co_return;
    self->m_sending = false;
    if (!error) {
        self->m_resultSent = true;
        forgetHeatVisits(self->m_kratzer->heat.id);
        self->update();
        self->closeWith(accepted());
        co_return;
    }
    self->update();
    Ctx::toast(self, *error, true);
}

void LocalScorerScreenState::mirror() {
    if (!m_kratzer || !m_kratzer->onVisits || m_closed) return;
    // An empty list would wipe what an earlier scorer of this heat mirrored
    // from another device: the mirror starts with the first visit (a heat
    // reopened here starts with the visits it had).
    if (!m_kzSync) {
        if (m_game.visits.isEmpty()) return;
        m_kzSync = new KratzerSync(m_kratzer->onVisits, s_mirrorRetryMs, this);
    }
    QList<QPair<int, int>> pairs;
    pairs.reserve(m_game.visits.size());
    for (const LocalVisit &v : m_game.visits) pairs.append({v.darts, v.score});
    const OrderedJson list = kratzerVisitsBody(pairs);
    if (pairs != m_keptVisits && !m_resultSent) {
        m_keptVisits = pairs;
        keepHeatVisits(m_kratzer->heat.id, list);
    }
    m_kzSync->update(list);
}

// ---- Computer opponents ----------------------------------------------------

void LocalScorerScreenState::botTurn() {
    if (!shown() || m_game.winner() || m_botVisit) return;
    const int seat = m_game.turn();
    if (!m_game.isBot(seat)) return;
    const BotLevel *level = BotLevel::byId(m_game.botIds.value(seat));
    if (!level) return;
    const int delay = s_botDelay.value_or(m_session ? m_session->botDartDelay() : 800);
    Bot bot(*level, m_random, 0.8);
    m_botVisit = bot.playVisit(turnRest(), m_game.doubleOut, m_game.masterOut, m_game.needsIn(seat));
    m_botDartsShown = 0;
    update();
    m_botTimer.setInterval(delay);
    m_botTimer.start();
}

void LocalScorerScreenState::stopBot() {
    m_botTimer.stop();
    m_botVisit.reset();
    m_botDartsShown = 0;
}

void LocalScorerScreenState::botTick() {
    if (!shown() || !m_botVisit) {
        m_botTimer.stop();
        return;
    }
    if (m_botDartsShown < m_botVisit->darts.size()) {
        ++m_botDartsShown;
        update();
        return;
    }
    m_botTimer.stop();
    const BotVisit visit = *m_botVisit;
    m_botVisit.reset();
    m_botDartsShown = 0;
    m_game.add(visit.points, int(visit.darts.size()), visit.bust);
    update();
    call(callerAfterVisit(m_game));
    if (m_game.winner())
        onFinished();
    else
        botTurn();
}

int LocalScorerScreenState::shownRemaining(int seat) const {
    const int rest = m_game.remaining().value(seat);
    if (!m_botVisit || seat != m_game.turn()) return rest;
    // The bot stops at the dart that busts (below 0, on 1, or on 0 without the
    // needed double): from then on the rest is the one before the visit.
    if (m_botVisit->bust && m_botDartsShown >= m_botVisit->darts.size()) return rest;
    // Before the double in, thrown darts do not count.
    bool in = !m_game.needsIn(seat);
    int left = rest;
    for (int i = 0; i < m_botDartsShown && i < m_botVisit->darts.size(); ++i) {
        const BotDart &dart = m_botVisit->darts[i];
        in = in || dart.isDouble;
        if (in) left -= dart.value;
    }
    return left < 0 ? rest : left;
}

QString LocalScorerScreenState::botDartsText() const {
    if (!m_botVisit) return {};
    QStringList cells;
    for (int i = 0; i < 3; ++i)
        cells.append(i < m_botDartsShown && i < m_botVisit->darts.size() ? m_botVisit->darts[i].segment : QStringLiteral("·"));
    QString line = cells.join(QStringLiteral("   "));
    if (m_botDartsShown >= m_botVisit->darts.size()) {
        if (m_botVisit->bust)
            line += QStringLiteral("   → Bust");
        else if (m_botVisit->checkout)
            line += QStringLiteral("   → Check!");
        else
            line += QStringLiteral("   = ") + QString::number(m_botVisit->points);
    }
    return line;
}

// ---- Caller ------------------------------------------------------------

bool LocalScorerScreenState::callerOn() const { return !m_kratzer && shown() && m_session && m_session->caller(); }

void LocalScorerScreenState::call(const QStringList &clips) {
    if (callerOn()) m_callerPlayer->say(clips);
}

// ---- Keys ----------------------------------------------------------------

bool LocalScorerScreenState::key(const QVariant &keyId, bool repeat) {
    if (!keyId.isValid() || keyId.isNull()) return false;
    return onKey(KeyId(keyId.toDouble()), repeat);
}

bool LocalScorerScreenState::onKey(KeyId key, bool repeat) {
    const auto &digits = digitKeys();
    if (const auto it = digits.find(key); it != digits.end()) {
        tap(it.value());
        return true;
    }
    if (key == Keys::enter || key == Keys::numpadEnter) {
        launch(submit());
        return true;
    }
    if (key == Keys::backspace) {
        backspace();
        return true;
    }
    if (key == Keys::numpadSubtract && m_session && m_session->minusUndo()) {
        if (!m_input.isEmpty())
            backspace();
        else if (!repeat)
            launch(askUndo());
        return true;
    }
    if (repeat) return false;
    if (m_session) {
        if (const auto score = m_session->scoreFor(key)) {
            launch(submit(*score));
            return true;
        }
        const auto action = m_session->actionFor(key);
        if (!action) return false;
        switch (*action) {
        case ScorerAction::rest: launch(submitRest()); break;
        case ScorerAction::finish1: launch(finishWith(1, true)); break;
        case ScorerAction::finish2: launch(finishWith(2, true)); break;
        case ScorerAction::finish3: launch(finishWith(3, true)); break;
        case ScorerAction::swap: swapStarter(); break;
        case ScorerAction::undo: launch(askUndo()); break;
        }
        return true;
    }
    return false;
}

// ---- What the screen shows -------------------------------------------------

QString LocalScorerScreenState::title() const {
    if (m_kratzer) {
        QString t = m_kratzer->tournamentName + QStringLiteral(" · Kratzer · Runde ") + QString::number(m_kratzer->heat.round);
        if (m_kratzer->heat.board) t += QStringLiteral(" · Board ") + QString::number(*m_kratzer->heat.board);
        return t;
    }
    return m_game.modeLabel() + QStringLiteral(" · ") +
           (m_game.legsToWin == 1 ? QStringLiteral("1 Leg") : QStringLiteral("First to ") + QString::number(m_game.legsToWin));
}

QString LocalScorerScreenState::toolbarTitle(bool pcView) const {
    if (m_kratzer) return title();
    if (pcView) return m_game.modeLabel();
    return title() + QStringLiteral(" · Leg ") + QString::number(m_game.legNo());
}

QString LocalScorerScreenState::keyboardTitle() const {
    if (m_kratzer) return QStringLiteral("Kratzer · Runde ") + QString::number(m_kratzer->heat.round);
    return QStringLiteral("Leg ") + QString::number(m_game.legNo()) + QStringLiteral(" · ") +
           (m_game.legsToWin == 1 ? QStringLiteral("1 Leg") : QStringLiteral("First to ") + QString::number(m_game.legsToWin));
}

QString LocalScorerScreenState::swapLabel() const {
    const KeyId key = m_session ? m_session->actionKey(ScorerAction::swap) : actionDefaultKey(ScorerAction::swap);
    return QStringLiteral("Spielerwechsel") + keyHint(key);
}

QString LocalScorerScreenState::undoTooltip() const {
    const KeyId key = m_session ? m_session->actionKey(ScorerAction::undo) : actionDefaultKey(ScorerAction::undo);
    return QStringLiteral("Rückgängig") + keyHint(key);
}

QString LocalScorerScreenState::winnerName() const {
    const auto w = m_game.winner();
    return w ? m_game.players.value(*w) : QString();
}

QString LocalScorerScreenState::winSubtitle() const {
    QStringList legs;
    for (int l : m_game.legsWon()) legs.append(QString::number(l));
    return legs.join(QStringLiteral(" : ")) + QStringLiteral(" Legs");
}

std::optional<int> LocalScorerScreenState::minCheckout() const {
    if (locked()) return std::nullopt;
    return m_game.minCheckout(turnRest());
}

QVariant LocalScorerScreenState::minCheckoutValue() const {
    const auto m = minCheckout();
    return m ? QVariant(*m) : QVariant();
}

QString LocalScorerScreenState::thrower() const {
    if (m_game.winner()) return {};
    return m_game.players.value(m_game.turn());
}

QString LocalScorerScreenState::padResetKey() const {
    return QString::number(m_game.turn()) + QLatin1Char('-') + QString::number(m_game.visits.size());
}

QString LocalScorerScreenState::suggestionLine() const {
    if (m_game.winner()) {
        if (m_kratzer) return kratzerResult();
        return QStringLiteral("Spiel beendet · Sieg für ") + winnerName();
    }
    if (m_botVisit) return m_game.players.value(m_game.turn()) + QStringLiteral(":   ") + botDartsText();
    if (!m_kratzer && m_session && m_session->showCheckout()) {
        if (const QStringList *path = m_game.suggestion())
            return QStringLiteral("Finish: ") + path->join(QStringLiteral("  ·  "));
    }
    return {};
}

std::optional<QString> LocalScorerScreenState::footer() const {
    if (m_game.winner()) return m_kratzer ? kratzerResult() : QStringLiteral("Sieg für ") + winnerName();
    if (m_botVisit) return botDartsText();
    if (!m_kratzer && m_session && m_session->showCheckout()) {
        if (const QStringList *path = m_game.suggestion())
            return QStringLiteral("Finish: ") + path->join(QStringLiteral("  ·  "));
    }
    return std::nullopt;
}

int LocalScorerScreenState::starter() const {
    const int n = m_game.seats();
    return n == 0 ? 0 : ((m_game.starterOffset + m_game.legNo() - 1) % n + n) % n;
}

QList<ScoredVisit> LocalScorerScreenState::scoredLegVisits(int seat) const {
    QList<ScoredVisit> out;
    for (const LocalVisit &v : m_game.legVisits(seat)) out.append(scored(v));
    return out;
}

QList<ScoredVisit> LocalScorerScreenState::scoredGameVisits(int seat) const {
    QList<ScoredVisit> out;
    for (const LocalVisit &v : m_game.visits)
        if (v.seat == seat) out.append(scored(v));
    return out;
}

QList<ThrowEntry> LocalScorerScreenState::history(int seat) const {
    return ThrowEntry::fromVisits(m_game.starts().value(seat, m_game.startScore), scoredLegVisits(seat));
}

ScorerSeat LocalScorerScreenState::seat(int s) const {
    ScorerSeat out;
    const auto winner = m_game.winner();
    out.name = m_game.players.value(s);
    out.rest = shownRemaining(s);
    out.mark = winner ? RestMark::None : restMark(out.rest, m_game.doubleOut, m_game.masterOut);
    out.active = !winner && m_game.turn() == s;
    out.won = winner == s;
    out.legs = m_game.legsWon().value(s);
    out.startsLeg = !winner && starter() == s;
    const QList<LocalVisit> leg = m_game.legVisits(s);
    out.lastVisit = leg.isEmpty() ? QStringLiteral("–") : leg.last().bust ? QStringLiteral("Bust") : QString::number(leg.last().score);
    for (const LocalVisit &v : leg) out.legDarts += v.darts;
    const PlayerStat stat = m_game.stats().value(s);
    out.average = stat.darts == 0 ? QStringLiteral("–") : oneDecimal(double(stat.points) / stat.darts * 3);
    out.isBot = m_game.isBot(s);
    return out;
}

KbSide LocalScorerScreenState::kbSide(int s) const {
    const ScorerSeat view = seat(s);
    KbSide side;
    side.mark = view.mark;
    side.names = {view.name};
    side.restText = QString::number(view.rest);
    side.active = view.active;
    side.won = view.won;
    side.legs = view.legs;
    side.startsLeg = view.startsLeg;
    side.history = history(s);
    side.stats = kbStats(view.average, scoredGameVisits(s), scoredLegVisits(s));
    return side;
}


BoardState LocalScorerScreenState::board() const {
    BoardState b;
    b.title = title();
    if (m_kratzer)
        b.info = m_game.modeLabel();
    else
        b.info = m_game.winner() ? QStringLiteral("Spiel beendet") : QStringLiteral("Leg ") + QString::number(m_game.legNo());
    const bool two = m_game.seats() == 2;
    for (int s = 0; s < m_game.seats(); ++s) {
        const ScorerSeat v = seat(s);
        BoardSide side;
        side.name = v.name;
        side.score = QString::number(v.rest);
        side.active = v.active;
        side.won = v.won;
        side.legs = v.legs;
        side.legsToWin = pipCount();
        if (two) {
            side.stats = kbStats(v.average, scoredGameVisits(s), scoredLegVisits(s));
            side.history = history(s);
        } else {
            side.stats = {{QStringLiteral("Letzte"), v.lastVisit},
                          {QStringLiteral("Darts"), QString::number(v.legDarts)},
                          {QStringLiteral("Ø"), v.average}};
        }
        side.startsLeg = v.startsLeg;
        side.mark = v.mark;
        b.sides.append(side);
    }
    b.footer = footer();
    b.footerHighlight = b.footer.has_value();
    b.dots = true;
    return b;
}

// ---- Layout ----------------------------------------------------------------

ScorerBodyLayout LocalScorerScreenState::bodyLayout(QSizeF body, int seats, bool keyboardLayout, bool dartInput) {
    const qreal w = body.width();
    const qreal h = body.height();
    ScorerBodyLayout l;
    l.landscape = w > h && (w >= 700 || h < 480);
    l.compact = h < 480;
    if (keyboardLayout && !dartInput && w >= 760 && h >= 420) {
        l.arrangement = seats == 2 ? QStringLiteral("keyboard") : QStringLiteral("keyboardPanels");
        l.margin = 16;
        l.gap = 10;
        return l;
    }
    l.arrangement = QStringLiteral("touch");
    l.padWidth = scorerPadWidth(body);
    l.grid = seats >= 3 && (!l.landscape || (w - l.padWidth - 36) / seats < 240);
    if (seats <= 4)
        l.columns = 2;
    else if (l.landscape)
        l.columns = seats <= 6 ? 3 : 4;
    else
        l.columns = seats <= 6 ? 2 : 3;
    if (!l.grid) l.columns = seats;
    if (l.landscape) {
        l.margin = l.compact ? 8 : 12;
        l.gap = l.margin;
    } else {
        l.margin = 10;
        l.gap = 8;
        // Below 230 px there is no room kept for the panels: the pad takes half.
        l.padHeight = h < 230 ? h / 2 : portraitPadHeight(body);
    }
    return l;
}

QVariantMap LocalScorerScreenState::layoutFor(qreal width, qreal height) const {
    const ScorerBodyLayout l = bodyLayout(QSizeF(width, height), m_game.seats(), keyboardLayout(), dartInput());
    return {{QStringLiteral("arrangement"), l.arrangement}, {QStringLiteral("landscape"), l.landscape},
            {QStringLiteral("compact"), l.compact},         {QStringLiteral("grid"), l.grid},
            {QStringLiteral("columns"), l.columns},         {QStringLiteral("padWidth"), l.padWidth},
            {QStringLiteral("padHeight"), l.padHeight},     {QStringLiteral("margin"), l.margin},
            {QStringLiteral("gap"), l.gap}};
}

QString LocalScorerScreenState::toolbarTitleFor(qreal windowWidth, qreal windowHeight) const {
    return toolbarTitle(keyboardLayout() && !dartInput() && windowWidth >= 760 && windowHeight >= 420);
}

bool LocalScorerScreenState::keyboardLayout() const { return m_session && m_session->keyboardLayout(); }
bool LocalScorerScreenState::dartInput() const { return m_session && m_session->dartInput(); }
QList<int> LocalScorerScreenState::quickScores() const { return m_session ? m_session->quickScores() : QList<int>(); }

QVariantList LocalScorerScreenState::panels() const {
    QVariantList out;
    for (int s = 0; s < m_game.seats(); ++s) {
        const ScorerSeat v = seat(s);
        out.append(QVariantMap{{QStringLiteral("mark"), restMarkName(v.mark)},
                               {QStringLiteral("names"), QStringList{v.name}},
                               {QStringLiteral("active"), v.active},
                               {QStringLiteral("winner"), v.won},
                               {QStringLiteral("legs"), v.legs},
                               {QStringLiteral("rest"), v.rest},
                               {QStringLiteral("entries"), QVariant::fromValue(history(s))},
                               {QStringLiteral("last"), v.lastVisit},
                               {QStringLiteral("darts"), v.legDarts},
                               {QStringLiteral("average"), v.average},
                               {QStringLiteral("startsLeg"), v.startsLeg}});
    }
    return out;
}

QList<KbSide> LocalScorerScreenState::kbSides() const {
    QList<KbSide> out;
    for (int s = 0; s < m_game.seats(); ++s) out.append(kbSide(s));
    return out;
}

QVariantList LocalScorerScreenState::shortcuts() {
    const QPointer<LocalScorerScreenState> self(this);
    ScorerCallbacks c;
    if (!locked()) {
        c.onDelete = [self] { if (self) self->backspace(); };
        c.onRest = [self] { if (self) self->enterRest(); };
        c.onFinish = [self](int n) { if (self) self->finish(n); };
        c.onExtra = [self](int score) { if (self) self->enterScore(score); };
    }
    if (canSwap()) c.onSwap = [self] { if (self) self->swapStarter(); };
    if (canUndo()) c.onUndo = [self] { if (self) self->requestUndo(); };
    const std::array<KeyId, 6> keys = m_session ? m_session->actionKeys() : std::array<KeyId, 6>{};
    const ScoreKeyList extras = m_session ? m_session->scoreKeys() : ScoreKeyList{};
    QVariantList out;
    for (const KbShortcut &shortcut : scorerShortcuts(keys, c, extras, !m_kratzer)) out.append(QVariant::fromValue(shortcut));
    return out;
}
