/*
 * Keeps the seats and rules of the setup form and turns them into a LocalGame. When the form
 * starts, it is filled from the setup stored in the session, and without a session the defaults
 * stay. Edits to the seat list build a new list and hand it to setSeats, which releases dropped
 * seats and signals the views. Picking a player or bot suspends in a coroutine, which checks that
 * the form still exists before it appends. Starting the game stores the setup, builds the game,
 * signals the dialog to close and then pushes the scorer page.
 */
#include "local_setup_screen_state.h"

#include "core/tasks.h"
#include "local_scorer_screen.h"
#include "rules/bot.h"
#include "screens/bot_widgets/bot_widgets.h"
#include "screens/local_players/local_players.h"
#include "session/session.h"

#include <QPointer>

namespace {

// "Spieler <n>" for the seat at this index.
QString defaultName(int index) { return QStringLiteral("Spieler ") + QString::number(index + 1); }

} // namespace

// The name is kept as typed, spaces included; trimming and the fallback for blank names happen in
// startNames.
void LocalSeat::setName(const QString &name) {
    if (m_name == name) return;
    m_name = name;
    emit changed();
}

LocalSetupScreenState::LocalSetupScreenState(QObject *parent) : ScreenState(parent) {
    setSeats({new LocalSeat(QStringLiteral("Spieler 1"), std::nullopt, this),
              new LocalSeat(QStringLiteral("Spieler 2"), std::nullopt, this)});
}

LocalSetupScreenState::~LocalSetupScreenState() { m_closed = true; }

void LocalSetupScreenState::started() { restoreLast(); }

// Compares the old list with the new one, so callers must edit a copy and never m_seats itself.
// Dropped seats go through deleteLater, because a view may still be using them while this runs.
void LocalSetupScreenState::setSeats(QList<LocalSeat *> seats) {
    for (LocalSeat *old : m_seats)
        if (!seats.contains(old)) old->deleteLater();
    m_seats = std::move(seats);
    // Seats that stay in the list pass through here again on each edit. Without the unique
    // connection, one rename would emit `changed` several times.
    for (LocalSeat *seat : m_seats) connect(seat, &LocalSeat::changed, this, &LocalSetupScreenState::changed, Qt::UniqueConnection);
    emit seatsChanged();
    emit changed();
}

void LocalSetupScreenState::restoreLast() {
    const Session *s = session();
    if (!s) return;
    const LocalSetupEntries last = LocalSetupEntries::read(s->lastLocalSetup());
    m_startScore = last.startScore;
    m_doubleOut = last.doubleOut;
    m_masterOut = last.masterOut;
    m_doubleIn = last.doubleIn;
    m_handicap = last.handicap;
    m_legsToWin = last.legsToWin;
    if (!last.seats.isEmpty()) {
        QList<LocalSeat *> seats;
        // No more than four stored seats are taken, the same limit that canAdd enforces.
        for (const LocalSetupSeat &stored : last.seats.mid(0, 4)) {
            auto *seat = new LocalSeat(stored.name, stored.bot, this);
            // A plain field that emits nothing; the views learn of it from the signals setSeats
            // sends afterwards.
            seat->handicapStart = stored.start;
            seats.append(seat);
        }
        setSeats(seats);
    }
    emit changed();
}

void LocalSetupScreenState::setStartScore(int score) {
    if (m_startScore == score) return;
    m_startScore = score;
    emit changed();
}

QString LocalSetupScreenState::outMode() const {
    // Master out must be tested first, since setOutMode turns m_doubleOut on for it as well.
    if (m_masterOut) return QStringLiteral("master");
    return m_doubleOut ? QStringLiteral("double") : QStringLiteral("single");
}

// "master" sets both flags, "double" only m_doubleOut, and any other text clears both, which means
// single out.
void LocalSetupScreenState::setOutMode(const QString &mode) {
    m_masterOut = mode == QLatin1String("master");
    m_doubleOut = m_masterOut || mode == QLatin1String("double");
    emit changed();
}

void LocalSetupScreenState::setDoubleIn(bool on) {
    if (m_doubleIn == on) return;
    m_doubleIn = on;
    emit changed();
}

void LocalSetupScreenState::setHandicap(bool on) {
    if (m_handicap == on) return;
    m_handicap = on;
    emit changed();
}

void LocalSetupScreenState::setLegsToWin(int legs) {
    if (m_legsToWin == legs) return;
    m_legsToWin = legs;
    emit changed();
}

int LocalSetupScreenState::startFor(int seat) const {
    if (seat < 0 || seat >= m_seats.size()) return m_startScore;
    return m_seats[seat]->handicapStart.value_or(m_startScore);
}

// The start is stored even while the handicap is off; makeGame uses it only when the handicap is
// on.
void LocalSetupScreenState::setHandicapStart(int seat, int start) {
    if (seat < 0 || seat >= m_seats.size()) return;
    m_seats[seat]->handicapStart = start;
    emit changed();
}

QList<int> LocalSetupScreenState::handicapChoices() const {
    return {101, 201, 301, 401, 501, 601, 701, 801, 901, 1001};
}

// `choice` is the position of the start in handicapChoices: 501 gives 4, and a start that is not
// listed gives -1.
QVariantList LocalSetupScreenState::handicapRows() const {
    QVariantList rows;
    const QStringList names = startNames();
    const QList<int> choices = handicapChoices();
    for (int i = 0; i < m_seats.size(); ++i) {
        const int start = startFor(i);
        rows.append(QVariantMap{{QStringLiteral("label"), names[i]},
                                {QStringLiteral("start"), start},
                                {QStringLiteral("choice"), int(choices.indexOf(start))}});
    }
    return rows;
}

// The winner needs `legs` legs and the others can take at most one fewer each in a two-seat game,
// so 3 gives "First to 3 (Best of 5)".
QString LocalSetupScreenState::legsLabel(int legs) {
    if (legs == 1) return QStringLiteral("1 Leg");
    return QStringLiteral("First to ") + QString::number(legs) + QStringLiteral(" (Best of ") + QString::number(2 * legs - 1) +
           QLatin1Char(')');
}

QStringList LocalSetupScreenState::legsLabels() const {
    QStringList out;
    for (int n = 1; n <= 6; ++n) out.append(legsLabel(n));
    return out;
}

void LocalSetupScreenState::appendPerson(const QString &name) {
    if (!canAdd()) return;
    QList<LocalSeat *> seats = m_seats;
    seats.append(new LocalSeat(name, std::nullopt, this));
    setSeats(seats);
}

// An unknown level or a full form changes nothing. The persona becomes the seat's name, while the
// level id marks the seat as a bot.
void LocalSetupScreenState::appendBot(const QString &levelId) {
    const BotLevel *level = BotLevel::byId(levelId);
    if (!level || !canAdd()) return;
    QList<LocalSeat *> seats = m_seats;
    seats.append(new LocalSeat(level->persona, level->levelId, this));
    setSeats(seats);
}

// The last remaining seat cannot be removed. The seats behind the removed one move up, which also
// changes their fallback names.
void LocalSetupScreenState::removeAt(int index) {
    if (index < 0 || index >= m_seats.size() || !canRemove()) return;
    QList<LocalSeat *> seats = m_seats;
    seats.removeAt(index);
    setSeats(seats);
}

// The names already seated and the fallback name are gathered before the wait; with two seats the
// fallback is "Spieler 3".
QCoro::Task<> LocalSetupScreenState::addPlayer() {
    const QPointer<LocalSetupScreenState> self(this);
    QSet<QString> exclude;
    for (LocalSeat *seat : m_seats) exclude.insert(seat->name().trimmed());
    const QString unnamed = defaultName(int(m_seats.size()));
    const auto name = co_await pickLocalPlayer(ui().opener(), exclude, unnamed);
    // The form may have been destroyed while the picker was open, so `self` is tested before any
    // member is touched. The free seat is checked again in appendPerson.
    if (name && self && !self->m_closed) self->appendPerson(*name);
}

QCoro::Task<> LocalSetupScreenState::addBot() {
    const QPointer<LocalSetupScreenState> self(this);
    const std::optional<BotLevel> level = co_await pickBotLevel(ui().opener());
    if (level && self && !self->m_closed) self->appendBot(level->levelId);
}

void LocalSetupScreenState::requestPlayer() { detach(addPlayer()); }
void LocalSetupScreenState::requestBot() { detach(addBot()); }

// The number in a fallback name comes from the seat's position: "Anna" and a blank second seat
// give "Anna" and "Spieler 2".
QStringList LocalSetupScreenState::startNames() const {
    QStringList names;
    for (int i = 0; i < m_seats.size(); ++i) {
        const QString name = m_seats[i]->name().trimmed();
        names.append(name.isEmpty() ? defaultName(i) : name);
    }
    return names;
}

// Each seat is stored with a concrete start, even with the handicap off; a seat without its own
// start gets the start score.
LocalSetupEntries LocalSetupScreenState::entries() const {
    LocalSetupEntries e;
    const QStringList names = startNames();
    for (int i = 0; i < m_seats.size(); ++i) e.seats.append({names[i], m_seats[i]->botId(), startFor(i)});
    e.startScore = m_startScore;
    e.doubleOut = m_doubleOut || m_masterOut;
    e.masterOut = m_masterOut;
    e.doubleIn = m_doubleIn;
    e.handicap = m_handicap;
    e.legsToWin = m_legsToWin;
    return e;
}

LocalGame LocalSetupScreenState::makeGame() const {
    QMap<int, QString> bots;
    std::optional<QList<std::optional<int>>> starts;
    // Without a handicap `starts` stays empty as an optional; with one, it holds exactly one start
    // per seat, in seat order.
    if (m_handicap) starts.emplace();
    for (int i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i]->botId()) bots.insert(i, *m_seats[i]->botId());
        if (starts) starts->append(startFor(i));
    }
    LocalGame game(m_doubleOut || m_masterOut, m_legsToWin, startNames(), m_startScore, bots, m_doubleIn, starts, m_masterOut);
    game.recompute();
    return game;
}

void LocalSetupScreenState::startGame() {
    if (m_closed) return;
    // Only persons are remembered as local players; bots are left out.
    QStringList persons;
    const QStringList names = startNames();
    for (int i = 0; i < m_seats.size(); ++i)
        if (!m_seats[i]->isBot()) persons.append(names[i]);
    if (Session *s = session()) {
        detach(rememberLocalPlayers(s, persons));
        detach(s->setLastLocalSetup(entries().write()));
    }
    const QVariantMap scorer = LocalScorerScreen::pageProperties(makeGame());
    // The page opens over the window once the dialog has begun to close.
    const QPointer<Interaction> ui(&this->ui());
    // A receiver may destroy the form here, so everything needed from it is taken beforehand, and
    // only the locals `scorer` and `ui` are used afterwards.
    emit done();
    if (ui) detach(ui->push(LocalScorerScreen::page(), scorer));
}
