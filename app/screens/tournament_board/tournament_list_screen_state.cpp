/*
 * Keeps a polled list of tournaments and opens the board screen of the one tapped. A load fills
 * the card rows and m_tournaments from the same answer, so a card's index leads back to its JSON.
 * page() is derived from the error and the list on each read, and notifyPage signals only when it
 * or the error text really changed. Opening a page pauses the cycle, and coming back restarts it
 * with a fresh load.
 */
#include "tournament_list_screen_state.h"

#include "tournament_info.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "session/session.h"

#include <QPointer>

namespace {

QVariantMap cardOf(const QJsonObject &t, qsizetype) {
    return {{QStringLiteral("id"), jsonWhole(t.value(QLatin1String("id")))},
            {QStringLiteral("name"), jsonText(t.value(QLatin1String("name")))},
            {QStringLiteral("live"), t.value(QLatin1String("status")).toString() == QLatin1String("live")},
            {QStringLiteral("subtitle"), tournamentSubtitle(t)}};
}

} // namespace

TournamentListScreenState::TournamentListScreenState(QObject *parent)
    : ScreenState(parent), m_loader(new LoaderState(this)), m_cycle(new PollCycle(m_loader, pollMs, [this] { load(); }, this)),
      m_cards(new RowList(this)) {
    connect(m_cycle, &PollCycle::restarted, this, &TournamentListScreenState::cycleRestarted);
    connect(m_cycle, &PollCycle::paused, this, &TournamentListScreenState::paused);
    m_cycle->onError([this](QString text) {
        if (!shown()) return;
        // The previous list stays kept but is not shown while the error stands.
        const QString page = this->page(), error = errorText();
        m_error = std::move(text);
        notifyPage(page, error);
    });
}

void TournamentListScreenState::started() { m_cycle->restartAndLoad(); }

bool TournamentListScreenState::polling() const { return m_cycle->active(); }

void TournamentListScreenState::load() {
    const Session *s = session();
    m_loader->load(fetchObjects(s ? s->api() : nullptr, QStringLiteral("/board/tournaments")), [this](QList<QJsonObject> list) {
        if (!shown()) return;
        // Both are read before the fields change, since notifyPage compares them with the state
        // afterwards. A first list turns "loading" into "list" and signals; the same list on the
        // next poll does not.
        const QString page = this->page(), error = errorText();
        // A poll that brings the same list costs a comparison per card.
        m_cards->setRowsFrom(list, cardOf);
        // Moved only after the cards were made from it, and in the same step, so open never takes
        // an index into an older list.
        m_tournaments = std::move(list);
        m_error.reset();
        notifyPage(page, error);
    });
}

void TournamentListScreenState::notifyPage(const QString &pageBefore, const QString &errorBefore) {
    if (page() != pageBefore || errorText() != errorBefore) emit pageChanged();
}

void TournamentListScreenState::refresh() { m_cycle->restartAndLoad(); }

void TournamentListScreenState::open(int index) {
    if (!m_tournaments || index < 0 || index >= m_tournaments->size()) return;
    const QJsonObject &t = (*m_tournaments)[index];
    // Tested before the push, because the board screen asks the server for nothing while no board
    // is set.
    if (!hasBoard()) {
        ui().toast(QStringLiteral("Erst in den Einstellungen ein Board festlegen"), true);
        return;
    }
    const std::optional<int> id = jsonInt(t.value(QLatin1String("id")));
    if (!id) return;
    QVariantMap properties;
    // The values are copied out of the list first: t points into m_tournaments, which a later load
    // replaces.
    properties.insert(QStringLiteral("tournamentId"), *id);
    properties.insert(QStringLiteral("tournamentName"), jsonText(t.value(QLatin1String("name"))));
    detach(openPage(QStringLiteral("TournamentBoardScreen.qml"), properties));
}

void TournamentListScreenState::openSettings() { detach(openPage(QStringLiteral("SettingsScreen.qml"), {})); }

QCoro::Task<> TournamentListScreenState::openPage(QString file, QVariantMap properties) {
    const QPointer<TournamentListScreenState> self(this);
    m_cycle->pause();
    // Lasts until the opened page is closed. This screen may be gone by then, so self is tested
    // before m_cycle is touched.
    co_await ui().push(file, properties);
    if (!self || !self->shown()) co_return;
    m_cycle->restartAndLoad();
}

QString TournamentListScreenState::title() const {
    const Session *s = session();
    const std::optional<int> board = s ? s->board() : std::nullopt;
    return board ? QStringLiteral("Turnier · Board %1").arg(*board) : QStringLiteral("Turnier");
}

bool TournamentListScreenState::hasBoard() const {
    const Session *s = session();
    return s && s->board();
}

QString TournamentListScreenState::page() const {
    if (m_error) return QStringLiteral("error");
    // No list means that no load has worked yet, while an empty list is an answer with a page of
    // its own.
    if (!m_tournaments) return QStringLiteral("loading");
    return m_tournaments->isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariant TournamentListScreenState::idleBoard() const {
    const Session *s = session();
    return waitingBoard(QStringLiteral("Turnier"), s ? s->board() : std::nullopt).toVariant();
}
