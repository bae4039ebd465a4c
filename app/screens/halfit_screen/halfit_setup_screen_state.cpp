/*
 * Holds a list of one to four name seats and turns it into the player names of a new game. Two
 * default seats exist from construction, and started() swaps them for the last local players when
 * the session has some. Each change of the list emits seatsChanged, which refreshes the properties
 * bound to it. startGame() reads the names, has them remembered, closes the dialog and then opens
 * the game page.
 */
#include "halfit_setup_screen_state.h"

#include "core/tasks.h"
#include "screens/local_players/local_players.h"
#include "session/session.h"

#include <QPointer>
#include <QSet>

namespace {

QString defaultName(int seat) { return QStringLiteral("Spieler ") + QString::number(seat + 1); }

} // namespace

HalfItSetupScreenState::HalfItSetupScreenState(QObject *parent) : ScreenState(parent) {
    append(defaultName(0));
    append(defaultName(1));
}

HalfItSetupScreenState::~HalfItSetupScreenState() { m_closed = true; }

QStringList HalfItSetupScreenState::rules() {
    return {QStringLiteral("Alle starten mit 0 Punkten"),
            QStringLiteral("Je 3 Darts auf 15, 16, Doppel, 17, 18, Triple, 19, 20, Bull"),
            QStringLiteral("Treffer zählen (zwei 15er = 30)"),
            QStringLiteral("Kein Treffer: Punkte halbiert, aufgerundet"),
            QStringLiteral("Meiste Punkte gewinnen")};
}

void HalfItSetupScreenState::started() {
    const Session *s = session();
    const QStringList last = s ? s->lastPlayerNames() : QStringList();
    if (last.isEmpty()) return;
    qDeleteAll(m_seats);
    m_seats.clear();
    // The cut to four matches the limit in canAdd(), since append() itself checks nothing.
    for (const QString &name : last.mid(0, 4)) append(name);
}

void HalfItSetupScreenState::append(const QString &name) {
    m_seats.append(new LocalSeat(name, std::nullopt, this));
    emit seatsChanged();
}

QCoro::Task<> HalfItSetupScreenState::addPlayer() {
    if (!canAdd()) co_return;
    const QPointer<HalfItSetupScreenState> self(this);
    QSet<QString> exclude;
    for (LocalSeat *seat : m_seats) exclude.insert(seat->name().trimmed());
    const auto name = co_await pickLocalPlayer(ui().opener(), exclude, defaultName(int(m_seats.size())));
    // The seats may have changed while the sheet was open, so canAdd() is asked again; without a
    // picked name nothing is added.
    if (name && self && !self->m_closed && self->canAdd()) self->append(*name);
}

void HalfItSetupScreenState::requestPlayer() { detach(addPlayer()); }

void HalfItSetupScreenState::removeAt(int index) {
    if (!canRemove() || index < 0 || index >= m_seats.size()) return;
    // The seat goes at once, its own name with it; the others keep theirs.
    delete m_seats.takeAt(index);
    emit seatsChanged();
}

QStringList HalfItSetupScreenState::startNames() const {
    QStringList names;
    for (int i = 0; i < m_seats.size(); ++i) {
        const QString name = m_seats[i]->name().trimmed();
        // The number follows the current position: a blank seat at index 1 becomes "Spieler 2",
        // and "Spieler 1" once the seat before it is removed.
        names.append(name.isEmpty() ? defaultName(i) : name);
    }
    return names;
}

void HalfItSetupScreenState::startGame() {
    if (m_closed) return;
    // Names are read before done(), as closing the dialog may destroy this object; what follows
    // the signal uses only locals.
    const QStringList names = startNames();
    if (Session *s = session()) {
        detach(rememberLocalPlayers(s, names));
        detach(s->setLastPlayerNames(names));
    }
    // The page opens over the window once the dialog has begun to close.
    const QPointer<Interaction> ui(&this->ui());
    emit done();
    if (ui) detach(ui->push(QStringLiteral("HalfItScreen.qml"), {{QStringLiteral("players"), names}}));
}
