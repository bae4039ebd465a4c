/*
 * Runs the form that sets up a training game and the dialog that fills one of its four player
 * slots. Once started, the form fetches the players; picking a slot hands that list and the ids in
 * the other slots to the dialog, whose answer map comes back as the slot's entry. The setters for
 * slots, double mode and the sending state end in update(), which rebuilds the slot rows and the
 * start flag and signals real differences. create() turns options and slots into a request, posts
 * it and closes the form with the reply. The picker's rows carry indexes into its candidate list,
 * and entryAt() takes such an index back.
 */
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

// Shared by all instances, while a setter emits optionsChanged on its own object alone.
// resetOptions() repeats these three defaults, so a new default has to go into both places.
bool NewTrainingGameScreenState::s_double = false;
int NewTrainingGameScreenState::s_startScore = 501;
int NewTrainingGameScreenState::s_legsToWin = 3;

namespace {

// The pointer is taken by value, so the coroutine's frame holds its own copy across the await.
QCoro::Task<QList<QJsonObject>> fetchPlayers(QPointer<Api> api) {
    requireApi(api);
    const JsonObjectList list = co_await api->list(QStringLiteral("/training/players"));
    QList<QJsonObject> out;
    for (const QJsonObject &p : list) out.append(p);
    co_return out;
}

// Takes the body by value and gives it away to post(). The job in send() copies its request for
// the call, so the move empties a copy.
QCoro::Task<QJsonValue> postGame(QPointer<Api> api, OrderedJson body) {
    requireApi(api);
    co_return co_await api->post(QStringLiteral("/training/games"), std::move(body));
}

// Reads the picker's answer. A map without a name means no entry, which is how the empty maps of
// entryAt() and guestEntry() are turned down.
std::optional<SlotEntry> entryOf(const QVariant &answer) {
    const QVariantMap m = answer.toMap();
    const QString name = m.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) return std::nullopt;
    SlotEntry e;
    e.guest = m.value(QStringLiteral("guest")).toBool();
    const QVariant id = m.value(QStringLiteral("id"));
    // Both tests are needed for a guest typed in: toInt() on an invalid or null value gives 0,
    // which would then pass for a player's id.
    if (id.isValid() && !id.isNull()) e.id = id.toInt();
    e.name = name;
    return e;
}

// The reverse of entryOf(). A missing id keeps its key with an invalid value, so the map has the
// same three keys for guests and listed players.
QVariantMap entryMap(const SlotEntry &e) {
    return {{QStringLiteral("guest"), e.guest},
            {QStringLiteral("id"), e.id ? QVariant(*e.id) : QVariant()},
            {QStringLiteral("name"), e.name}};
}

} // namespace

// m_slotValues starts empty, so this first update() makes the four rows before the view reads
// them.
NewTrainingGameScreenState::NewTrainingGameScreenState(QObject *parent) : ScreenState(parent) { update(); }

// Being static, it has no object to signal from, so a form that is already open is not told.
void NewTrainingGameScreenState::resetOptions() {
    s_double = false;
    s_startScore = 501;
    s_legsToWin = 3;
}

// The mode decides which slots count, so the rows and the start flag must be made anew. With slots
// 0 and 2 filled, a change to double turns canStart() off until 1 and 3 are filled too. Entries in
// 1 and 3 survive a change back to single, but used() then leaves them out.
void NewTrainingGameScreenState::setDouble(bool value) {
    if (value == s_double) return;
    s_double = value;
    emit optionsChanged();
    update();
}

// Other values are dropped without a signal. Neither the slot rows nor canStart() depend on the
// score, so update() is not called.
void NewTrainingGameScreenState::setStartScore(int value) {
    if ((value != 301 && value != 501 && value != 701) || value == s_startScore) return;
    s_startScore = value;
    emit optionsChanged();
}

void NewTrainingGameScreenState::setLegsToWin(int value) {
    if (value < 1 || value > 5 || value == s_legsToWin) return;
    s_legsToWin = value;
    emit optionsChanged();
}

void NewTrainingGameScreenState::started() { detach(loadPlayers()); }

QCoro::Task<> NewTrainingGameScreenState::loadPlayers() {
    const QPointer<NewTrainingGameScreenState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api] { return fetchPlayers(api); };
    const auto players = co_await run(job);
    // The form may be gone after the await, so self is tested before shown() or a member is
    // touched.
    if (!self || !shown()) co_return;
    // Without a result the list is set but empty. playersLoaded() still becomes true and pick()
    // works, so guests can be typed in.
    m_players = players.value_or(QList<QJsonObject>());
    m_playerValues.clear();
    m_playerValues.reserve(m_players->size());
    for (const QJsonObject &p : *m_players) m_playerValues.append(p.toVariantMap());
    emit playersLoadedChanged();
}

// Slots 0 and 1 are the home side, 2 and 3 the away side; a single takes the first of each.
QList<int> NewTrainingGameScreenState::used() const { return s_double ? QList<int>{0, 1, 2, 3} : QList<int>{0, 2}; }

bool NewTrainingGameScreenState::complete() const {
    const QList<int> u = used();
    return std::all_of(u.cbegin(), u.cend(), [this](int i) { return m_slots[i].has_value(); });
}

// An entry of nullopt empties the slot.
void NewTrainingGameScreenState::setSlot(int i, std::optional<SlotEntry> entry) {
    if (i < 0 || i > 3) return;
    m_slots[i] = std::move(entry);
    update();
}

void NewTrainingGameScreenState::setCreating(bool creating) {
    m_creating = creating;
    update();
}

void NewTrainingGameScreenState::update() {
    QVariantList out;
    const QList<int> u = used();
    for (int i = 0; i < 4; ++i) {
        const std::optional<SlotEntry> &e = m_slots[i];
        out.append(QVariantMap{{QStringLiteral("slot"), i},
                               {QStringLiteral("used"), u.contains(i)},
                               {QStringLiteral("label"), !e ? QStringLiteral("Spieler") : e->guest ? e->name + QStringLiteral(" (Gast)") : e->name},
                               {QStringLiteral("icon"), !e ? QStringLiteral("person_add") : e->guest ? QStringLiteral("person_outline") : QStringLiteral("person")}});
    }
    // The whole list is compared, so an update that alters no label, icon or use stays silent.
    if (out != m_slotValues) {
        m_slotValues = std::move(out);
        emit slotsChanged();
    }
    // m_canStart is the value last told to the view, while canStart() works it out afresh.
    if (canStart() != m_canStart) {
        m_canStart = canStart();
        emit canStartChanged();
    }
}

// The slot's own player is left out, so it stays on offer when the slot is picked again. In a
// single with player 7 in slot 0 and 9 in slot 2, taken(2) is {7}. Guests typed in have no id and
// add nothing.
QSet<int> NewTrainingGameScreenState::taken(int slot) const {
    QSet<int> ids;
    for (int i : used())
        if (i != slot && m_slots[i] && m_slots[i]->id) ids.insert(*m_slots[i]->id);
    return ids;
}

// A single with player 7 against the guest Max on board 2 gives type "single", home [{"playerId":
// 7}], away [{"guest": "Max"}], the two options and board 2. Without a board the key is left out.
OrderedJson NewTrainingGameScreenState::body() const {
    auto side = [this](QList<int> indexes) {
        OrderedJson list = OrderedJson::array();
        for (int i : indexes) {
            const std::optional<SlotEntry> &e = m_slots[i];
            // Empty slots are skipped, so a side can come out short here; create() checks
            // canStart() first.
            if (!e) continue;
            // The id decides, not the guest flag: a guest from the player list has an id and is
            // sent by it.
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
    QVariantList taken;
    for (int id : this->taken(slot)) taken.append(id);
    QVariantMap properties;
    properties.insert(QStringLiteral("players"), m_playerValues);
    properties.insert(QStringLiteral("taken"), taken);
    const std::optional<QVariant> answer = co_await ui().dialog(QStringLiteral("TrainingPlayerPicker.qml"), properties);
    if (!self || !answer || !shown()) co_return;
    // An answer without a name leaves the slot as it was.
    if (std::optional<SlotEntry> entry = entryOf(*answer)) setSlot(slot, std::move(entry));
}

// The task runs at once up to its first wait, so m_creating is set before this returns and a
// second tap is refused by canStart().
void NewTrainingGameScreenState::create() {
    if (!canStart()) return;
    detach(send());
}

QCoro::Task<> NewTrainingGameScreenState::send() {
    const QPointer<NewTrainingGameScreenState> self(this);
    const Session *s = session();
    const QPointer<Api> api(s ? s->api() : nullptr);
    setCreating(true);
    // Taken before the wait, so later changes to the form do not reach the request.
    const OrderedJson request = body();
    // A named job: a lambda made inside the co_await expression is destroyed twice by this compiler.
    const auto job = [api, request] { return postGame(api, request); };
    const auto reply = co_await run(job);
    if (!self || !shown()) co_return;
    // Reset before the reply is looked at, so that after a failed post the form stays open with
    // its entries and can be sent again.
    setCreating(false);
    if (reply && reply->isObject())
        ui().close(QString::fromUtf8(QJsonDocument(reply->toObject()).toJson(QJsonDocument::Compact)));
}

// --- the picker ---

TrainingPlayerPickerState::TrainingPlayerPickerState(QObject *parent) : QObject(parent), m_hits(new RowList(this)) {}

void TrainingPlayerPickerState::setPlayers(const QVariantList &players) {
    QList<QJsonObject> list;
    list.reserve(players.size());
    for (const QVariant &p : players) list.append(QJsonObject::fromVariantMap(p.toMap()));
    setPlayerList(list);
    // Has to follow setPlayerList(), which clears m_playerValues.
    m_playerValues = players;
}

void TrainingPlayerPickerState::setPlayerList(const QList<QJsonObject> &players) {
    m_playerValues.clear();
    m_candidates.clear();
    m_candidates.reserve(players.size());
    QSet<QString> teams;
    m_hasGuests = false;
    for (const QJsonObject &p : std::as_const(players)) {
        Candidate c;
        c.id = jsonWhole(p.value(QLatin1String("id")));
        c.name = playerName(p);
        c.lowerName = c.name.toLower();
        c.teams = teamsOf(p);
        c.guest = p.value(QLatin1String("guest")).toBool();
        for (const QString &t : std::as_const(c.teams)) teams.insert(t);
        m_hasGuests = m_hasGuests || c.guest;
        m_candidates.append(std::move(c));
    }
    // The set removes repeated names but has no fixed order, hence the sort.
    m_teams = QStringList(teams.cbegin(), teams.cend());
    std::sort(m_teams.begin(), m_teams.end());
    emit playersChanged();
    updateHits();
}

// The ids are kept twice: as a set for the lookups in hits(), and as the list the property gives
// back.
void TrainingPlayerPickerState::setTaken(const QVariantList &ids) {
    m_taken.clear();
    for (const QVariant &id : ids) m_taken.insert(id.toInt());
    m_takenValues = ids;
    emit takenChanged();
    updateHits();
}

void TrainingPlayerPickerState::setQuery(const QString &query) {
    // Trimmed before the comparison, so a blank typed after a word does not filter again.
    const QString trimmed = query.trimmed();
    if (trimmed == m_query) return;
    m_query = trimmed;
    emit queryChanged();
    updateHits();
}

void TrainingPlayerPickerState::setTeam(const QString &team) {
    if (team == m_team) return;
    m_team = team;
    emit teamChanged();
    updateHits();
}

// No team name holds a control character.
QString TrainingPlayerPickerState::guestsFilter() { return QStringLiteral("\x01guests"); }

QStringList TrainingPlayerPickerState::teamsOf(const QJsonObject &player) {
    QStringList out;
    for (const QJsonValue &t : player.value(QLatin1String("teams")).toArray())
        if (jsonHasText(t)) out.append(jsonText(t)); // null or a list names no team
    return out;
}

// A name must contain all words, in whatever order: "mü an" becomes "mü" and "an" and finds "Anna
// Müller". An empty query has no words and lets all names through.
QList<int> TrainingPlayerPickerState::hits() const {
    const QStringList words = m_query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const bool guests = m_team == guestsFilter();
    QList<int> out;
    for (int i = 0; i < m_candidates.size(); ++i) {
        const Candidate &c = m_candidates[i];
        if (m_taken.contains(c.id)) continue;
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return c.lowerName.contains(w); })) continue;
        // The guest filter and a team filter exclude each other, as both live in m_team.
        if (guests ? !c.guest : (!m_team.isEmpty() && !c.teams.contains(m_team))) continue;
        out.append(i);
    }
    return out;
}

// "index" is the place in m_candidates, not the row. If candidate 0 is taken, the first row
// carries index 1, which entryAt() needs.
void TrainingPlayerPickerState::updateHits() {
    QVariantList rows;
    for (int i : hits())
        rows.append(QVariantMap{{QStringLiteral("index"), i},
                                {QStringLiteral("name"), m_candidates[i].name},
                                {QStringLiteral("guest"), m_candidates[i].guest}});
    m_hits->setRows(std::move(rows));
}

QVariantMap TrainingPlayerPickerState::entryAt(int index) const {
    if (index < 0 || index >= m_candidates.size()) return {};
    const Candidate &c = m_candidates[index];
    return entryMap({c.guest, c.id, c.name});
}

// The length counts after trimming: " A " gives nothing, " Al " gives the guest "Al". Without an
// id, body() sends the name.
QVariantMap TrainingPlayerPickerState::guestEntry(const QString &name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.size() < 2) return {};
    return entryMap({true, std::nullopt, trimmed});
}
