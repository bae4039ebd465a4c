#include "halfit_setup_screen_state.h"

#include "core/tasks.h"
#include "screens/local_players/local_players.h"
#include "session/session.h"
#include "ui/navigator.h"

namespace {

QString defaultName(int seat) { return QStringLiteral("Spieler ") + QString::number(seat + 1); }

} // namespace

HalfItSetupScreenState::HalfItSetupScreenState(QObject *parent) : QObject(parent) {
    append(defaultName(0));
    append(defaultName(1));
    const QPointer<HalfItSetupScreenState> self(this);
    pickPlayer = [self](QSet<QString> exclude, QString unnamed) { return pickLocalPlayer(dialogOpener(self), exclude, unnamed); };
    openGame = [self](QStringList players) {
        Navigator *nav = self ? Navigator::of(self) : nullptr;
        if (nav) detach(nav->pushPage(QStringLiteral("HalfItScreen.qml"), {{QStringLiteral("players"), players}}));
    };
}

HalfItSetupScreenState::~HalfItSetupScreenState() { m_closed = true; }

QStringList HalfItSetupScreenState::rules() {
    return {QStringLiteral("Alle starten mit 0 Punkten"),
            QStringLiteral("Je 3 Darts auf 15, 16, Doppel, 17, 18, Triple, 19, 20, Bull"),
            QStringLiteral("Treffer zählen (zwei 15er = 30)"),
            QStringLiteral("Kein Treffer: Punkte halbiert, aufgerundet"),
            QStringLiteral("Meiste Punkte gewinnen")};
}

void HalfItSetupScreenState::setSession(Session *session) {
    if (m_session == session) return;
    m_session = session;
    if (m_session && !m_restored) {
        m_restored = true;
        const QStringList last = m_session->lastPlayerNames();
        if (!last.isEmpty()) {
            qDeleteAll(m_seats);
            m_seats.clear();
            for (const QString &name : last.mid(0, 4)) append(name);
        }
    }
    emit changed();
}

void HalfItSetupScreenState::append(const QString &name) {
    m_seats.append(new LocalSeat(name, std::nullopt, this));
    emit changed();
}

QCoro::Task<> HalfItSetupScreenState::addPlayer() {
    if (!pickPlayer || !canAdd()) co_return;
    const QPointer<HalfItSetupScreenState> self(this);
    QSet<QString> exclude;
    for (LocalSeat *seat : m_seats) exclude.insert(seat->name().trimmed());
    const auto name = co_await pickPlayer(exclude, defaultName(int(m_seats.size())));
    if (name && self && !self->m_closed && self->canAdd()) self->append(*name);
}

void HalfItSetupScreenState::requestPlayer() { detach(addPlayer()); }

void HalfItSetupScreenState::removeAt(int index) {
    if (!canRemove() || index < 0 || index >= m_seats.size()) return;
    // The seat goes at once, its own name with it; the others keep theirs.
    delete m_seats.takeAt(index);
    emit changed();
}

QStringList HalfItSetupScreenState::startNames() const {
    QStringList names;
    for (int i = 0; i < m_seats.size(); ++i) {
        const QString name = m_seats[i]->name().trimmed();
        names.append(name.isEmpty() ? defaultName(i) : name);
    }
    return names;
}

void HalfItSetupScreenState::start() {
    if (m_closed) return;
    const QStringList names = startNames();
    if (m_session) {
        detach(rememberLocalPlayers(m_session.data(), names));
        detach(m_session->setLastPlayerNames(names));
    }
    const auto open = openGame;
    emit done();
    if (open) open(names);
}
