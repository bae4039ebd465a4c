#include "new_training_game_screen_state.h"

#include "core/tasks.h"
#include "rules/json_values.h"
#include "server/api.h"
#include "session/session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

bool NewTrainingGameScreenState::s_double = false;
int NewTrainingGameScreenState::s_startScore = 501;
int NewTrainingGameScreenState::s_legsToWin = 3;

namespace {

QCoro::Task<QList<QJsonObject>> fetchPlayers(QPointer<Api> api) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet."));
    const JsonObjectList list = co_await api->list(QStringLiteral("/training/players"));
    QList<QJsonObject> out;
    for (const QJsonObject &p : list) out.append(p);
    co_return out;
}

QCoro::Task<QJsonValue> postGame(QPointer<Api> api, OrderedJson body) {
    if (!api) throw ApiException(0, QStringLiteral("Nicht angemeldet."));
    co_return co_await api->post(QStringLiteral("/training/games"), std::move(body));
}

std::optional<SlotEntry> entryOf(const QVariant &answer) {
    const QVariantMap m = answer.toMap();
    const QString name = m.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) return std::nullopt;
    SlotEntry e;
    e.guest = m.value(QStringLiteral("guest")).toBool();
    const QVariant id = m.value(QStringLiteral("id"));
    if (id.isValid() && !id.isNull()) e.id = id.toInt();
    e.name = name;
    return e;
}

QVariantMap entryMap(const SlotEntry &e) {
    return {{QStringLiteral("guest"), e.guest},
            {QStringLiteral("id"), e.id ? QVariant(*e.id) : QVariant()},
            {QStringLiteral("name"), e.name}};
}

} // namespace

NewTrainingGameScreenState::NewTrainingGameScreenState(QObject *parent) : ScreenState(parent) {}

void NewTrainingGameScreenState::resetOptions() {
    s_double = false;
    s_startScore = 501;
    s_legsToWin = 3;
}

void NewTrainingGameScreenState::setDouble(bool value) {
    s_double = value;
    emit changed();
}

void NewTrainingGameScreenState::setStartScore(int value) {
    if (value != 301 && value != 501 && value != 701) return;
    s_startScore = value;
    emit changed();
}

void NewTrainingGameScreenState::setLegsToWin(int value) {
    if (value < 1 || value > 5) return;
    s_legsToWin = value;
    emit changed();
}

void NewTrainingGameScreenState::started() { detach(loadPlayers()); }

QCoro::Task<> NewTrainingGameScreenState::loadPlayers() {
    const QPointer<NewTrainingGameScreenState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api] { return fetchPlayers(api); };
    const auto players = co_await run(job);
    if (!self || !shown()) co_return;
    m_players = players.value_or(QList<QJsonObject>());
    emit changed();
}

QList<int> NewTrainingGameScreenState::used() const { return s_double ? QList<int>{0, 1, 2, 3} : QList<int>{0, 2}; }

bool NewTrainingGameScreenState::complete() const {
    const QList<int> u = used();
    return std::all_of(u.cbegin(), u.cend(), [this](int i) { return m_slots[i].has_value(); });
}

void NewTrainingGameScreenState::setSlot(int i, std::optional<SlotEntry> entry) {
    if (i < 0 || i > 3) return;
    m_slots[i] = std::move(entry);
    emit changed();
}

QVariantList NewTrainingGameScreenState::slotValues() const {
    QVariantList out;
    const QList<int> u = used();
    for (int i = 0; i < 4; ++i) {
        const std::optional<SlotEntry> &e = m_slots[i];
        out.append(QVariantMap{{QStringLiteral("slot"), i},
                               {QStringLiteral("used"), u.contains(i)},
                               {QStringLiteral("label"), !e ? QStringLiteral("Spieler") : e->guest ? e->name + QStringLiteral(" (Gast)") : e->name},
                               {QStringLiteral("icon"), !e ? QStringLiteral("person_add") : e->guest ? QStringLiteral("person_outline") : QStringLiteral("person")}});
    }
    return out;
}

QSet<int> NewTrainingGameScreenState::taken(int slot) const {
    QSet<int> ids;
    for (int i : used())
        if (i != slot && m_slots[i] && m_slots[i]->id) ids.insert(*m_slots[i]->id);
    return ids;
}

OrderedJson NewTrainingGameScreenState::body() const {
    auto side = [this](QList<int> indexes) {
        OrderedJson list = OrderedJson::array();
        for (int i : indexes) {
            const std::optional<SlotEntry> &e = m_slots[i];
            if (!e) continue;
            list.append(e->id ? OrderedJson::object().set(QStringLiteral("playerId"), *e->id)
                              : OrderedJson::object().set(QStringLiteral("guest"), e->name));
        }
        return list;
    };
    OrderedJson b = OrderedJson::object();
    b.set(QStringLiteral("type"), s_double ? "double" : "single");
    b.set(QStringLiteral("home"), side(s_double ? QList<int>{0, 1} : QList<int>{0}));
    b.set(QStringLiteral("away"), side(s_double ? QList<int>{2, 3} : QList<int>{2}));
    b.set(QStringLiteral("startScore"), s_startScore);
    b.set(QStringLiteral("legsToWin"), s_legsToWin);
    const Session *s = session();
    if (const std::optional<int> board = s ? s->board() : std::nullopt) b.set(QStringLiteral("board"), *board);
    return b;
}

void NewTrainingGameScreenState::pick(int slot) {
    if (slot < 0 || slot > 3 || !m_players) return;
    detach(pickSlot(slot));
}

QCoro::Task<> NewTrainingGameScreenState::pickSlot(int slot) {
    const QPointer<NewTrainingGameScreenState> self(this);
    QVariantList players, taken;
    for (const QJsonObject &p : m_players.value_or(QList<QJsonObject>())) players.append(p.toVariantMap());
    for (int id : this->taken(slot)) taken.append(id);
    QVariantMap properties;
    properties.insert(QStringLiteral("players"), players);
    properties.insert(QStringLiteral("taken"), taken);
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("TrainingPlayerPicker.qml"), properties);
    if (!self || !answer || !shown()) co_return;
    if (std::optional<SlotEntry> entry = entryOf(*answer)) setSlot(slot, std::move(entry));
}

void NewTrainingGameScreenState::create() {
    if (!canStart()) return;
    detach(send());
}

QCoro::Task<> NewTrainingGameScreenState::send() {
    const QPointer<NewTrainingGameScreenState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    m_creating = true;
    emit changed();
    const OrderedJson request = body();
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api, request] { return postGame(api, request); };
    const auto reply = co_await run(job);
    if (!self || !shown()) co_return;
    m_creating = false;
    emit changed();
    if (reply && reply->isObject())
        ui().close(QString::fromUtf8(QJsonDocument(reply->toObject()).toJson(QJsonDocument::Compact)));
}

// --- the picker ---

QVariantList TrainingPlayerPickerState::players() const {
    QVariantList out;
    for (const QJsonObject &p : m_players) out.append(p.toVariantMap());
    return out;
}

void TrainingPlayerPickerState::setPlayers(const QVariantList &players) {
    QList<QJsonObject> list;
    for (const QVariant &p : players) list.append(QJsonObject::fromVariantMap(p.toMap()));
    setPlayerList(std::move(list));
}

void TrainingPlayerPickerState::setPlayerList(QList<QJsonObject> players) {
    m_players = std::move(players);
    emit changed();
}

QVariantList TrainingPlayerPickerState::takenValues() const {
    QVariantList out;
    for (int id : m_taken) out.append(id);
    return out;
}

void TrainingPlayerPickerState::setTaken(const QVariantList &ids) {
    m_taken.clear();
    for (const QVariant &id : ids) m_taken.insert(id.toInt());
    emit changed();
}

void TrainingPlayerPickerState::setQuery(const QString &query) {
    m_query = query.trimmed();
    emit changed();
}

void TrainingPlayerPickerState::setTeam(const QString &team) {
    m_team = team;
    emit changed();
}

// No team name holds a control character.
QString TrainingPlayerPickerState::guestsFilter() { return QStringLiteral("\x01guests"); }

QStringList TrainingPlayerPickerState::teamsOf(const QJsonObject &player) {
    QStringList out;
    for (const QJsonValue &t : player.value(QLatin1String("teams")).toArray())
        if (!jsonNone(t)) out.append(jsonText(t)); // a null item names no team
    return out;
}

QStringList TrainingPlayerPickerState::teams() const {
    QStringList out;
    for (const QJsonObject &p : m_players)
        for (const QString &t : teamsOf(p))
            if (!out.contains(t)) out.append(t);
    std::sort(out.begin(), out.end());
    return out;
}

bool TrainingPlayerPickerState::hasGuests() const {
    return std::any_of(m_players.cbegin(), m_players.cend(),
                       [](const QJsonObject &p) { return p.value(QLatin1String("guest")).toBool(); });
}

QList<int> TrainingPlayerPickerState::hits() const {
    const QStringList words = m_query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<int> out;
    for (int i = 0; i < m_players.size(); ++i) {
        const QJsonObject &p = m_players[i];
        if (m_taken.contains(jsonWhole(p.value(QLatin1String("id"))))) continue;
        const QString name = playerName(p).toLower();
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return name.contains(w); })) continue;
        const bool guest = p.value(QLatin1String("guest")).toBool();
        if (m_team == guestsFilter() ? !guest : (!m_team.isEmpty() && !teamsOf(p).contains(m_team))) continue;
        out.append(i);
    }
    return out;
}

QVariantList TrainingPlayerPickerState::hitValues() const {
    QVariantList out;
    for (int i : hits())
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("name"), playerName(m_players[i])},
                               {QStringLiteral("guest"), m_players[i].value(QLatin1String("guest")).toBool()}});
    return out;
}

QVariantMap TrainingPlayerPickerState::entryAt(int index) const {
    if (index < 0 || index >= m_players.size()) return {};
    const QJsonObject &p = m_players[index];
    return entryMap({p.value(QLatin1String("guest")).toBool(), jsonWhole(p.value(QLatin1String("id"))), playerName(p)});
}

QVariantMap TrainingPlayerPickerState::guestEntry(const QString &name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.size() < 2) return {};
    return entryMap({true, std::nullopt, trimmed});
}
