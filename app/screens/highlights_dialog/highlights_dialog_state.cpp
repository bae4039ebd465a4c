/*
 * Edits a list of highlights for one game: who threw it, its kind and its value. The incoming list
 * is left as it was, and add() and remove() work on a copy that items() makes on first use. The
 * input fields, the error text and the list all report through the one changed signal. A person is
 * passed around as a key such as "home:12", or "home:pair" for a doubles pair, which whoOptions()
 * builds and add() takes apart.
 */
#include "highlights_dialog_state.h"

#include "server/api.h"
#include "ui/shown_text.h"

namespace {

// Both limits are inclusive; for "sl" they count darts, for the other kinds points.
struct Kind {
    const char *key;
    const char *name;
    int low, high;
};
constexpr Kind kKinds[] = {
    {"max", "Max (171–180)", 171, 180},
    {"hf", "High Finish", 100, 170},
    {"sl", "Short Leg (Darts)", 9, 18},
};

const Kind &kindOf(const QString &key) {
    for (const Kind &k : kKinds)
        if (key == QLatin1String(k.key)) return k;
    // An unknown key falls back to the first row, so "max" has to stay first to agree with the
    // default in setKind().
    return kKinds[0];
}

QList<int> idsOf(const QJsonValue &value) {
    QList<int> ids;
    // Entries that are not numbers are skipped, and a value that is no array gives an empty list.
    for (const QJsonValue &v : value.toArray())
        if (v.isDouble()) ids.append(int(v.toDouble()));
    return ids;
}

} // namespace

void HighlightsDialogState::setGame(const QVariantMap &game) {
    m_game = QJsonObject::fromVariantMap(game);
    emit changed();
}

void HighlightsDialogState::setPlayers(const QVariantMap &players) {
    m_players = QJsonObject::fromVariantMap(players);
    emit changed();
}

void HighlightsDialogState::setHighlights(const QVariantList &highlights) {
    m_highlights = QJsonArray::fromVariantList(highlights);
    // Dropping the copy discards earlier edits, and the next items() call starts from the new
    // list.
    m_items.reset();
    emit changed();
}

QJsonArray HighlightsDialogState::copies() const {
    QJsonArray out;
    for (const QJsonValue &v : m_highlights) {
        const QJsonObject h = v.toObject();
        QJsonObject copy;
        // Only these four keys are carried over. A key absent from the source stays absent,
        // because inserting an undefined value adds nothing.
        for (const char *key : {"side", "playerId", "kind", "value"}) copy.insert(QLatin1String(key), h.value(QLatin1String(key)));
        out.append(copy);
    }
    return out;
}

const QJsonArray &HighlightsDialogState::items() const {
    if (!m_items) m_items = copies();
    return *m_items;
}

QString HighlightsDialogState::playerLabel(const QJsonValue &id) const {
    // Players are looked up by the id as decimal text; an id without an entry shows a dash.
    const QJsonValue player = m_players.value(QString::number(id.toInt()));
    return player.isObject() ? shownText(playerName(player)) : QStringLiteral("–");
}

QVariantList HighlightsDialogState::whoOptions() const {
    QVariantList out;
    for (const auto &[side, name] : {std::pair{"home", "Heim"}, {"away", "Gast"}}) {
        const QList<int> ids = idsOf(m_game.value(QLatin1String(side) + QStringLiteral("PlayerIds")));
        for (int id : ids)
            out.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("%1:%2").arg(QLatin1String(side)).arg(id)},
                                   {QStringLiteral("label"), QStringLiteral("%1 · %2").arg(QLatin1String(name), playerLabel(id))}});
        // A pair can be chosen only when the side has at least two players.
        if (ids.size() >= 2)
            out.append(QVariantMap{{QStringLiteral("key"), QLatin1String(side) + QStringLiteral(":pair")},
                                   {QStringLiteral("label"), QLatin1String(name) + QStringLiteral(" · Doppelpaar")}});
    }
    return out;
}

QString HighlightsDialogState::who() const {
    // Until someone is chosen the first option counts, so add() works without a tap; the result is
    // empty only when there are no options.
    if (!m_who.isEmpty()) return m_who;
    const QVariantList options = whoOptions();
    return options.isEmpty() ? QString() : options.first().toMap().value(QStringLiteral("key")).toString();
}

void HighlightsDialogState::setWho(const QString &key) {
    m_who = key;
    emit changed();
}

void HighlightsDialogState::setKind(const QString &kind) {
    m_kind = kind.isEmpty() ? QStringLiteral("max") : kind;
    // A value typed for one kind rarely fits another, so it is replaced: 180 for "max", blank for
    // the rest.
    m_value = m_kind == QLatin1String("max") ? QStringLiteral("180") : QString();
    emit changed();
}

void HighlightsDialogState::setValueText(const QString &text) {
    // Without this check, a field that writes its text back on changed could keep setting off the
    // signal.
    if (text == m_value) return;
    m_value = text;
    emit changed();
}

QString HighlightsDialogState::valueLabel() const { return m_kind == QLatin1String("sl") ? QStringLiteral("Darts") : QStringLiteral("Wert"); }

QStringList HighlightsDialogState::itemLabels() const {
    QStringList out;
    for (const QJsonValue &v : items()) {
        const QJsonObject h = v.toObject();
        const QString kind = h.value(QLatin1String("kind")).toString();
        const QString value = QString::number(h.value(QLatin1String("value")).toInt());
        // A null player, kind "sl", value 15 and side "away" read "Short Leg 15 Darts · Doppelpaar
        // (Gast)". Kinds other than "max" and "hf" are worded as a short leg.
        const QString what = kind == QLatin1String("max") ? value
                           : kind == QLatin1String("hf")  ? QStringLiteral("High Finish ") + value
                                                          : QStringLiteral("Short Leg %1 Darts").arg(value);
        const QJsonValue id = h.value(QLatin1String("playerId"));
        const QString player = id.isNull() ? QStringLiteral("Doppelpaar") : playerLabel(id);
        out.append(what + QStringLiteral(" · ") + player +
                   (h.value(QLatin1String("side")).toString() == QLatin1String("home") ? QStringLiteral(" (Heim)") : QStringLiteral(" (Gast)")));
    }
    return out;
}

// The first failed check sets the error and leaves the list alone: a high finish of 171 gives
// "High Finish: 100 bis 170". Blank text fails as a number. Equal entries are kept, so a player
// can have two 180s.
void HighlightsDialogState::add() {
    bool ok = false;
    const int value = m_value.trimmed().toInt(&ok, 10);
    const Kind &k = kindOf(m_kind);
    const QString chosen = who();
    if (chosen.isEmpty()) m_error = QStringLiteral("Spieler wählen");
    else if (!ok || value < k.low || value > k.high)
        m_error = QStringLiteral("%1: %2 bis %3").arg(QString::fromUtf8(k.name)).arg(k.low).arg(k.high);
    else if (chosen.endsWith(QLatin1String(":pair")) && m_kind != QLatin1String("sl"))
        m_error = QStringLiteral("Max und High Finish bitte einem Spieler zuordnen");
    else {
        m_error.clear();
        // "home:12" splits into side "home" and player "12".
        const QString side = chosen.section(QLatin1Char(':'), 0, 0);
        const QString player = chosen.section(QLatin1Char(':'), 1);
        items(); // the copies exist before they change
        // A pair is stored with a null player id, which itemLabels() reads back as "Doppelpaar".
        m_items->append(QJsonObject{{QStringLiteral("side"), side},
                                    {QStringLiteral("playerId"), player == QLatin1String("pair") ? QJsonValue(QJsonValue::Null) : QJsonValue(player.toInt())},
                                    {QStringLiteral("kind"), m_kind},
                                    {QStringLiteral("value"), value}});
    }
    emit changed();
}

void HighlightsDialogState::remove(int index) {
    // Makes sure the copy exists before the index is checked against it; an index out of range
    // changes nothing and sends no signal.
    items();
    if (index < 0 || index >= m_items->size()) return;
    m_items->removeAt(index);
    emit changed();
}
