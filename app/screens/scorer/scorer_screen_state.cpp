/*
 * Keeps two payloads of one game, the server's last and the one shown, and answers the view from
 * the shown one through ScorerGame and ScorerDisplay. Arguments are taken only until started(),
 * which sets the feed going; taps and keys then pass to the sender, the edits and the ending,
 * mostly as detached coroutines. The methods that replace a payload emit nothing, so a change
 * becomes visible with rebuild(), which signals the view and publishes the board. After dispose()
 * a rebuild does nothing.
 */
#include "scorer_screen_state.h"

#include "scorer_display.h"
#include "scorer_edits.h"
#include "scorer_ending.h"
#include "scorer_feed.h"
#include "visit_queue.h"
#include "visit_sender.h"

#include "controls/keyboard_scorer.h"
#include "core/tasks.h"
#include "rules/json_values.h"
#include "rules/x01.h"
#include "server/api.h"
#include "session/session.h"
#include "ui/shown_text.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>

namespace {

// Unwraps a JavaScript value first, then accepts an object in three forms; a number, a string or a
// list gives nullopt, which playersFrom() skips.
std::optional<QJsonObject> objectOf(const QVariant &value) {
    QVariant v = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (v.typeId() == QMetaType::QJsonObject) return v.toJsonObject();
    if (v.typeId() == QMetaType::QJsonValue && v.toJsonValue().isObject()) return v.toJsonValue().toObject();
    if (v.typeId() == QMetaType::QVariantMap) return QJsonObject::fromVariantMap(v.toMap());
    return std::nullopt;
}

} // namespace

// In a map the key is the id and must parse as a whole number: {"7": {...}, "x": {...}} yields
// only player 7. In a list the id comes from the object itself, and a later entry replaces an
// earlier one with the same id. Other kinds of value give an empty hash.
QHash<int, QJsonObject> ScorerArgs::playersFrom(const QVariant &value) {
    QHash<int, QJsonObject> out;
    const QVariant v = value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (v.typeId() == QMetaType::QJsonObject || v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantHash) {
        QVariantMap map;
        if (v.typeId() == QMetaType::QJsonObject) {
            map = v.toJsonObject().toVariantMap();
        } else if (v.typeId() == QMetaType::QVariantHash) {
            const QVariantHash hash = v.toHash();
            for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
        } else {
            map = v.toMap();
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool ok = false;
            const int id = it.key().toInt(&ok);
            if (const auto player = objectOf(it.value()); ok && player) out.insert(id, *player);
        }
        return out;
    }
    // A list of player objects, each with its "id".
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QJsonArray) {
        for (const QVariant &item : v.toList())
            if (const auto player = objectOf(item))
                if (const auto id = jsonInt(player->value(QLatin1String("id")))) out.insert(*id, *player);
    }
    return out;
}

// --- BusyScope ------------------------------------------------------------

BusyScope::BusyScope(ScorerScreenState &s) : m_s(&s) { s.setBusy(true); }
BusyScope::~BusyScope() { release(); }
// Works once: the flag falls before setBusy(), so the destructor after an early release cannot end
// a busy state that a later scope has begun. The QPointer turns null if the state is destroyed
// while the call's coroutine is still waiting.
void BusyScope::release() {
    if (!m_held) return;
    m_held = false;
    if (m_s && m_s->mounted()) m_s->setBusy(false);
}

// --- Lifecycle --------------------------------------------------------------

ScorerScreenState::ScorerScreenState(QObject *parent)
    : ScreenState(parent), GameDisplay(this) {
    m_queue = std::make_unique<VisitQueue>(*this);
    m_feed = std::make_unique<ScorerFeed>(*this);
    m_sender = std::make_unique<VisitSender>(*this);
    m_edits = std::make_unique<ScorerEdits>(*this);
    m_ending = std::make_unique<ScorerEnding>(*this);
    connect(this, &ScorerScreenState::argsChanged, this, [this] { m_sides.reset(); });
}

ScorerScreenState::~ScorerScreenState() { dispose(); }

// An equal id changes nothing and keeps the queue with whatever it holds. Once started, this and
// the other setters are ignored, so the queue, the feed and path() stay on one game.
void ScorerScreenState::setGameId(int id) {
    if (m_started || m_args.gameId == id) return;
    m_args.gameId = id;
    // The queue belongs to the game.
    m_queue = std::make_unique<VisitQueue>(*this);
    emit argsChanged();
}

void ScorerScreenState::setFixtureId(int id) {
    if (m_started) return;
    m_args.fixtureId = id;
    emit argsChanged();
}

void ScorerScreenState::setPlayers(const QVariant &players) {
    if (m_started) return;
    m_args.players = ScorerArgs::playersFrom(players);
    emit argsChanged();
}

void ScorerScreenState::setHomeTeamName(const QString &name) {
    if (m_started) return;
    m_args.homeTeamName = shownText(name); // shown only, as every name of the game
    emit argsChanged();
}

void ScorerScreenState::setAwayTeamName(const QString &name) {
    if (m_started) return;
    m_args.awayTeamName = shownText(name);
    emit argsChanged();
}

// Null, undefined and text that is no number all clear the id, while 0 is kept as an id: "12"
// gives 12, "abc" gives none.
void ScorerScreenState::setTournamentId(const QVariant &id) {
    if (m_started) return;
    const QVariant v = id.canConvert<QJSValue>() ? id.value<QJSValue>().toVariant() : id;
    bool ok = false;
    const int n = v.isValid() && !v.isNull() ? v.toInt(&ok) : 0;
    m_args.tournamentId = ok ? std::optional<int>(n) : std::nullopt;
    emit argsChanged();
}

void ScorerScreenState::setTraining(bool on) {
    if (m_started) return;
    m_args.training = on;
    emit argsChanged();
}

void ScorerScreenState::setArgs(ScorerArgs args) {
    if (m_started) return;
    // Compared before the move, which replaces the old id; the new queue is then built after it,
    // so its constructor finds the new arguments.
    const bool newGame = args.gameId != m_args.gameId;
    m_args = std::move(args);
    if (newGame) m_queue = std::make_unique<VisitQueue>(*this);
    emit argsChanged();
}

QVariant ScorerScreenState::playersValue() const {
    QVariantMap map;
    for (auto it = m_args.players.begin(); it != m_args.players.end(); ++it)
        map.insert(QString::number(it.key()), it.value().toVariantMap());
    return map;
}

QVariant ScorerScreenState::tournamentIdValue() const {
    return m_args.tournamentId ? QVariant(*m_args.tournamentId) : QVariant();
}

void ScorerScreenState::started() {
    m_started = true;
    // Without this the QML engine might take ownership and let its garbage collector delete an
    // object that C++ still uses.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Settings change the layout, the pad and the shortcut bar.
    if (Session *session = this->session()) connect(session, &Session::changed, this, &ScorerScreenState::shortcutsChanged);
    // dispose() can come before the start; a feed started then would not be stopped by a second
    // dispose(), which returns at once.
    if (!m_disposed) m_feed->start();
}

void ScorerScreenState::dispose() {
    if (m_disposed) return;
    // Set first: from here mounted() is false and rebuild() returns, so a part that reports a
    // change while stopping no longer redraws the view or publishes the board.
    m_disposed = true;
    stop();
    m_feed->stop();
    m_queue->stop();
    m_ending->stopWinCountdown();
    // A BusyScope still open will not call setBusy(false) any more, as mounted() is false, so the
    // key hold has to end here.
    m_busyKeys.release();
    disposeDisplay();
}

Api *ScorerScreenState::api() const {
    Session *s = session();
    return s ? s->api() : nullptr;
}

QString ScorerScreenState::path(const QString &tail) const {
    return QStringLiteral("/games/") + QString::number(m_args.gameId) + tail;
}

void ScorerScreenState::launch(QCoro::Task<> task) { detach(std::move(task)); }

namespace {
// Both parameters are taken by value so that the coroutine frame owns them; a reference would
// dangle once enterHeld() has returned. The keys are let go only when the whole entry has ended.
QCoro::Task<> holding(QCoro::Task<> task, KeyHold held) {
    co_await std::move(task);
    held.release();
}
} // namespace

// Takes a callable and not a task because a QCoro task begins to run as soon as it is made: the
// hold has to exist before start() is called.
template <typename Start> void ScorerScreenState::enterHeld(Start start) {
    KeyHold held(view(), this);
    launch(holding(start(), std::move(held)));
}

// --- Shared state -------------------------------------------------------------

void ScorerScreenState::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    // Digits typed meanwhile would be dropped while a later Enter is not.
    m_busyKeys = busy && !m_disposed ? KeyHold(view(), this) : KeyHold();
    rebuild();
}

void ScorerScreenState::tapDigit(const QString &digit) {
    if (m_typed.tap(digit)) emit inputChanged();
}

void ScorerScreenState::backDigit() {
    if (m_typed.back()) emit inputChanged();
}

void ScorerScreenState::clearInput() {
    if (m_typed.clear()) emit inputChanged();
}

void ScorerScreenState::setSummaryOpen(bool open) {
    if (m_summaryOpen == open) return;
    m_summaryOpen = open;
    rebuild();
}

// A long game's records are held once, not once a reply.
void ScorerScreenState::setServer(QJsonObject payload) {
    m_server = withKeptRecords(std::move(payload));
    // Built from m_server because payload has been moved away. Nothing is emitted here, so
    // rebuild() has to follow for the view to see the change.
    m_view = m_queue->offline().view(*m_server);
    m_sides.reset();
}

void ScorerScreenState::keepServer(QJsonObject payload) { m_server = withKeptRecords(std::move(payload)); }

void ScorerScreenState::showQueue() {
    if (m_server) m_view = m_queue->offline().view(*m_server);
    m_sides.reset();
}

// m_server stays untouched, so the next showQueue() or setServer() replaces this view with one
// built from the server's payload.
void ScorerScreenState::showPayload(QJsonObject payload) {
    m_view = std::move(payload);
    m_sides.reset();
}

void ScorerScreenState::rebuild() {
    if (m_disposed) return;
    // Dropped before the signal, because bindings read kbSides() again while changed() is being
    // emitted.
    m_sides.reset();
    emit changed();
    // One bit for each condition that shortcuts() passes on: 1 locked, 2 swap offered, 4 not busy.
    // With a side to throw and a swap allowed the state is 2 + 4 = 6, and turning busy makes it 1.
    // A score change that leaves the number alone does not signal the bar; the initial -1 matches
    // no state, so the first rebuild does.
    const int state = (locked() ? 1 : 0) | (canSwap() && !m_busy ? 2 : 0) | (!m_busy ? 4 : 0);
    if (state != m_shortcutState) {
        m_shortcutState = state;
        emit shortcutsChanged();
    }
    // The summary shows its own board while it is open.
    if (m_view && !m_summaryOpen && mounted()) showOnBoard(ScorerDisplay::board(*this, kbSides()));
}

QString ScorerScreenState::playerNameOf(int id) const {
    const auto it = m_args.players.constFind(id);
    return shownText(playerName(it == m_args.players.cend() ? QJsonValue() : QJsonValue(*it)));
}

QStringList ScorerScreenState::nameList(Side side) const {
    QStringList names;
    for (const int id : game().ids(side)) names.append(playerNameOf(id));
    return names;
}

QString ScorerScreenState::sideNames(Side side) const { return nameList(side).join(QStringLiteral(" / ")); }

// --- Input from the view --------------------------------------------------------

void ScorerScreenState::tap(const QString &digit) { m_sender->tap(digit); }
void ScorerScreenState::backspace() { m_sender->backspace(); }
void ScorerScreenState::enter() { enterHeld([this] { return m_sender->submit(); }); }
void ScorerScreenState::enterScore(int score) { enterHeld([this, score] { return m_sender->submit(score); }); }
void ScorerScreenState::enterDarts(int score) { enterHeld([this, score] { return m_sender->submit(score, 3); }); }
void ScorerScreenState::enterRest() { enterHeld([this] { return m_sender->submitRest(); }); }
void ScorerScreenState::finish(int darts) { enterHeld([this, darts] { return m_sender->finishWith(darts); }); }
void ScorerScreenState::finishAsked(int darts) { enterHeld([this, darts] { return m_sender->finishWith(darts, true); }); }
void ScorerScreenState::requestUndo() { launch(m_edits->askUndo()); }
void ScorerScreenState::undoNow() { launch(m_edits->undo()); }
void ScorerScreenState::swap() { launch(m_edits->swapStarter()); }
void ScorerScreenState::showSummaryNow() { launch(m_ending->showFinished()); }
void ScorerScreenState::requestLeave() { launch(m_ending->leave()); }

void ScorerScreenState::editVisit(int side, int index) {
    if (!canEdit()) return;
    const QList<QJsonObject> visits = game().legVisits(side == 0 ? Side::Home : Side::Away);
    if (index < 0 || index >= visits.size()) return;
    launch(m_edits->correct(visits[index]));
}

bool ScorerScreenState::key(const QVariant &keyId, bool repeat) {
    if (!keyId.isValid() || keyId.isNull()) return false;
    return onKey(KeyId(keyId.toDouble()), repeat);
}

bool ScorerScreenState::onKey(KeyId key, bool repeat) {
    if (!loaded()) return false;
    using Kind = ScorerKey::Kind;
    const ScorerKey k = readScorerKey(key, repeat, session(), m_typed.isEmpty());
    switch (k.kind) {
    case Kind::Ignored: return false;
    case Kind::Handled: break;
    case Kind::Digit: tap(k.digit); break;
    case Kind::Submit: enter(); break;
    case Kind::Backspace: backspace(); break;
    case Kind::AskUndo: requestUndo(); break;
    case Kind::Score: enterScore(k.score); break;
    case Kind::Action:
        switch (k.action) {
        case ScorerAction::rest: enterRest(); break;
        case ScorerAction::finish1: finishAsked(1); break;
        case ScorerAction::finish2: finishAsked(2); break;
        case ScorerAction::finish3: finishAsked(3); break;
        case ScorerAction::swap: swap(); break;
        case ScorerAction::undo: requestUndo(); break;
        }
        break;
    }
    return true;
}

// --- What the view binds to ----------------------------------------------------

bool ScorerScreenState::locked() const { return game().finished() || m_busy || !game().turn(); }

bool ScorerScreenState::canEdit() const {
    // Waiting visits make the shown game a replay that is ahead of the server's, so a correction
    // has to wait until the queue is empty. editVisit() relies on this check.
    return loaded() && !game().finished() && !m_busy && m_queue->isEmpty() && !m_ending->countdownRunning();
}

QString ScorerScreenState::swapLabel() const {
    Session *s = session();
    return QStringLiteral("Spielerwechsel") + keyHint(s ? s->actionKey(ScorerAction::swap) : actionDefaultKey(ScorerAction::swap));
}

QString ScorerScreenState::undoTooltip() const {
    Session *s = session();
    return QStringLiteral("Rückgängig") + keyHint(s ? s->actionKey(ScorerAction::undo) : actionDefaultKey(ScorerAction::undo));
}

bool ScorerScreenState::badgeShown() const { return m_queue->badgeShown(); }
QString ScorerScreenState::badgeText() const { return m_queue->badgeText(); }
bool ScorerScreenState::badgeOffline() const { return m_queue->connectionLost(); }

QVariantList ScorerScreenState::panels() const {
    if (!loaded()) return {};
    return {ScorerDisplay::panel(*this, Side::Home), ScorerDisplay::panel(*this, Side::Away)};
}

QList<KbSide> ScorerScreenState::kbSides() const {
    if (!loaded()) return {};
    // Filled by the first reader after a reset, a binding or rebuild(), and then shared. Code that
    // replaces m_view must reset m_sides too, or the old sides stay up.
    if (!m_sides) m_sides = QList<KbSide>{ScorerDisplay::kbSide(*this, Side::Home), ScorerDisplay::kbSide(*this, Side::Away)};
    return *m_sides;
}

QString ScorerScreenState::keyboardTitle() const { return ScorerDisplay::keyboardTitle(game()); }

QString ScorerScreenState::thrower() const {
    // locked() is also true when nobody has the turn, so the dereference below always finds a
    // side.
    if (locked()) return {};
    return sideNames(*game().turn());
}

QVariantList ScorerScreenState::shortcuts() {
    // A further condition passed here needs its own bit in rebuild(), or the bar would not follow
    // when it changes.
    return scorerShortcutBar(this, !locked(), canSwap() && !m_busy ? &ScorerScreenState::swap : nullptr, !m_busy);
}

QString ScorerScreenState::finishedText() const { return ScorerDisplay::finishedText(game()); }

bool ScorerScreenState::bannerShown() const { return m_ending->countdownRunning() && game().finished(); }
int ScorerScreenState::secondsLeft() const { return m_ending->secondsLeft(); }

QString ScorerScreenState::winnerName() const {
    const auto w = game().winner();
    return w ? sideNames(*w) : QString();
}

QString ScorerScreenState::winSubtitle() const {
    const ScorerGame g = game();
    const auto w = g.winner();
    if (!w) return {};
    // The legs are in home and away order whoever won: an away win by 3 legs to 1 reads "1 : 3
    // Legs" after the winner's caption.
    return ScorerDisplay::caption(*this, *w) + QStringLiteral(" · ") + QString::number(g.legs(Side::Home)) + QStringLiteral(" : ") +
           QString::number(g.legs(Side::Away)) + QStringLiteral(" Legs");
}

QVariant ScorerScreenState::minCheckoutValue() const {
    const ScorerGame g = game();
    if (g.finished() || !g.turn()) return {};
    const auto m = minCheckoutDarts(g.remaining(*g.turn()), g.doubleOut());
    return m ? QVariant(*m) : QVariant();
}

int ScorerScreenState::turnRest() const {
    const ScorerGame g = game();
    return g.remaining(g.turn().value_or(Side::Home));
}

QString ScorerScreenState::padResetKey() const {
    const ScorerGame g = game();
    // The sequence number is there because a side can have the turn twice running, for instance
    // when it ends a leg and starts the next. Without a turn and with last number 12 the key is
    // "-12".
    return (g.turn() ? sideKey(*g.turn()) : QString()) + QLatin1Char('-') + QString::number(g.lastSeq());
}

bool ScorerScreenState::keyboardLayout() const {
    Session *s = session();
    return s && s->keyboardLayout();
}

bool ScorerScreenState::dartInput() const {
    Session *s = session();
    return s && s->dartInput();
}

QList<int> ScorerScreenState::quickScores() const {
    Session *s = session();
    return s ? s->quickScores() : QList<int>();
}

bool ScorerScreenState::guarded() const { return loaded() && !m_queue->isEmpty(); }

QString ScorerScreenState::titleFor(qreal windowWidth, qreal windowHeight) const {
    if (!loaded()) return {};
    // The title depends on whether the keyboard layout fits, so the view passes the window's size,
    // and its binding is evaluated again on a resize.
    return ScorerDisplay::title(*this, ScorerDisplay::keyboardFits(QSizeF(windowWidth, windowHeight), keyboardLayout(), dartInput()));
}

QVariantMap ScorerScreenState::layoutFor(qreal width, qreal height) const {
    const ScorerLayout l = ScorerDisplay::layout(QSizeF(width, height), keyboardLayout(), dartInput());
    return {{QStringLiteral("keyboard"), l.keyboard},
            {QStringLiteral("landscape"), l.landscape},
            {QStringLiteral("padWidth"), l.padWidth},
            {QStringLiteral("padHeight"), l.padHeight}};
}
