#include "board_state.h"

#include "rules/json_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// ---- Writing ---------------------------------------------------------------

OrderedJson stringArray(const QStringList &texts) {
    OrderedJson a = OrderedJson::array();
    for (const QString &t : texts) a.append(t);
    return a;
}

// ---- Reading ---------------------------------------------------------------

// Where a value sits in the board object; the text is made only for an error.
struct Path {
    const Path *parent = nullptr;
    QLatin1String key;
    int index = -1;

    Path member(const char *name) const { return Path{this, QLatin1String(name), -1}; }
    Path at(int i) const { return Path{this, QLatin1String(), i}; }
    QString text() const {
        QString out = parent ? parent->text() : QString();
        if (index >= 0) return out + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
        if (key.isEmpty()) return out;
        return out.isEmpty() ? QString(key) : out + QLatin1Char('.') + key;
    }
};

[[noreturn]] void fail(const Path &path, const char *what) {
    throw BoardJsonError(QStringLiteral("Board-JSON: „%1“ %2").arg(path.text(), QString::fromUtf8(what)));
}

QString string(const QJsonValue &v, const Path &path) {
    if (jsonNone(v)) return QString();
    if (!v.isString()) fail(path, "ist kein Text");
    return v.toString();
}

QString text(const QJsonObject &o, const char *key, const Path &path) { return string(o.value(QLatin1String(key)), path.member(key)); }

std::optional<QString> optionalText(const QJsonObject &o, const char *key, const Path &path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isString()) fail(path.member(key), "ist kein Text");
    return v.toString();
}

std::optional<int> optionalInt(const QJsonObject &o, const char *key, const Path &path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isDouble()) fail(path.member(key), "ist keine Zahl");
    return jsonInt(v);
}

// A flag is set only by exactly true; anything else reads as false.
bool flag(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)) == QJsonValue(true); }
bool flag(const QJsonValue &v) { return v == QJsonValue(true); }

// Absent or null: none; otherwise it must be an array.
std::optional<QJsonArray> optionalArray(const QJsonObject &o, const char *key, const Path &path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isArray()) fail(path.member(key), "ist keine Liste");
    return v.toArray();
}

QJsonArray array(const QJsonObject &o, const char *key, const Path &path) {
    return optionalArray(o, key, path).value_or(QJsonArray());
}

QStringList strings(const QJsonArray &a, const Path &path) {
    QStringList out;
    out.reserve(a.size());
    for (int i = 0; i < a.size(); ++i) {
        const QJsonValue v = a.at(i);
        if (!v.isString()) fail(path.at(i), "ist kein Text");
        out.append(v.toString());
    }
    return out;
}

QJsonArray tuple(const QJsonValue &v, qsizetype size, const Path &path) {
    if (!v.isArray()) fail(path, "ist keine Liste");
    QJsonArray a = v.toArray();
    if (a.size() < size) fail(path, "ist zu kurz");
    return a;
}

QString tupleText(const QJsonArray &a, int i, const Path &path) {
    if (!a.at(i).isString()) fail(path.at(i), "ist kein Text");
    return a.at(i).toString();
}

int tupleInt(const QJsonArray &a, int i, const Path &path) {
    if (!a.at(i).isDouble()) fail(path.at(i), "ist keine Zahl");
    return *jsonInt(a.at(i));
}

QJsonObject object(const QJsonValue &v, const Path &path) {
    if (!v.isObject()) fail(path, "ist kein Objekt");
    return v.toObject();
}

RestMark markOf(const QJsonValue &v) {
    if (v == QJsonValue(QStringLiteral("finish"))) return RestMark::Finish;
    if (v == QJsonValue(QStringLiteral("bogey"))) return RestMark::Bogey;
    return RestMark::None;
}

BoardSide readSide(const QJsonObject &o, const Path &path) {
    BoardSide s;
    s.name = text(o, "name", path);
    s.score = text(o, "score", path);
    s.caption = optionalText(o, "caption", path);
    s.active = flag(o, "active");
    s.won = flag(o, "won");
    s.legs = optionalInt(o, "legs", path);
    s.legsToWin = optionalInt(o, "legsToWin", path);
    const Path statsPath = path.member("stats");
    const QJsonArray stats = array(o, "stats", path);
    s.stats.reserve(stats.size());
    for (int i = 0; i < stats.size(); ++i) {
        const Path p = statsPath.at(i);
        const QJsonArray pair = tuple(stats.at(i), 2, p);
        s.stats.append({tupleText(pair, 0, p), tupleText(pair, 1, p)});
    }
    if (const auto history = optionalArray(o, "history", path)) {
        const Path historyPath = path.member("history");
        QList<ThrowEntry> entries;
        entries.reserve(history->size());
        for (int i = 0; i < history->size(); ++i) {
            const Path p = historyPath.at(i);
            const QJsonArray e = tuple(history->at(i), 5, p);
            entries.append({tupleInt(e, 0, p), tupleInt(e, 1, p), tupleInt(e, 2, p), flag(e.at(3)), flag(e.at(4))});
        }
        s.history = std::move(entries);
    }
    s.startsLeg = flag(o, "startsLeg");
    s.mark = markOf(o.value(QLatin1String("mark")));
    return s;
}

SummaryRow readRow(const QJsonObject &o, const Path &path) {
    SummaryRow r;
    r.name = text(o, "name", path);
    r.values = strings(array(o, "values", path), path.member("values"));
    r.winner = flag(o, "winner");
    const QJsonArray best = array(o, "best", path);
    const Path bestPath = path.member("best");
    for (int i = 0; i < best.size(); ++i) r.best.append(tupleInt(best, i, bestPath));
    return r;
}

BoardSummary readSummary(const QJsonObject &o, const Path &path) {
    BoardSummary s;
    s.headline = text(o, "headline", path);
    s.subline = text(o, "subline", path);
    s.columns = strings(array(o, "columns", path), path.member("columns"));
    const QJsonArray rows = array(o, "rows", path);
    const Path rowsPath = path.member("rows");
    for (int i = 0; i < rows.size(); ++i) s.rows.append(readRow(object(rows.at(i), rowsPath.at(i)), rowsPath.at(i)));
    const QJsonArray legs = array(o, "legs", path);
    const Path legsPath = path.member("legs");
    for (int i = 0; i < legs.size(); ++i) {
        const Path p = legsPath.at(i);
        const QJsonArray l = tuple(legs.at(i), 4, p);
        s.legs.append({tupleText(l, 0, p), tupleText(l, 1, p), tupleText(l, 2, p), flag(l.at(3))});
    }
    return s;
}

BoardState readState(const QJsonObject &o) {
    const Path path;
    BoardState b;
    b.title = text(o, "title", path);
    b.info = optionalText(o, "info", path);
    const QJsonArray sides = array(o, "sides", path);
    const Path sidesPath = path.member("sides");
    b.sides.reserve(sides.size());
    for (int i = 0; i < sides.size(); ++i) b.sides.append(readSide(object(sides.at(i), sidesPath.at(i)), sidesPath.at(i)));
    b.footer = optionalText(o, "footer", path);
    b.footerHighlight = flag(o, "footerHighlight");
    b.message = optionalText(o, "message", path);
    if (const auto matchup = optionalArray(o, "matchup", path)) b.matchup = strings(*matchup, path.member("matchup"));
    b.board = optionalInt(o, "board", path);
    b.hint = optionalText(o, "hint", path);
    b.dots = o.value(QLatin1String("dots")) != QJsonValue(false);
    const QJsonValue summary = o.value(QLatin1String("summary"));
    if (!jsonNone(summary)) b.summary = readSummary(object(summary, path.member("summary")), path.member("summary"));
    return b;
}

} // namespace

// ---- BoardSide -----------------------------------------------------------------

OrderedJson BoardSide::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.set(QStringLiteral("name"), name);
    o.set(QStringLiteral("score"), score);
    if (caption) o.set(QStringLiteral("caption"), *caption);
    o.set(QStringLiteral("active"), active);
    o.set(QStringLiteral("won"), won);
    if (legs) o.set(QStringLiteral("legs"), *legs);
    if (legsToWin) o.set(QStringLiteral("legsToWin"), *legsToWin);
    OrderedJson s = OrderedJson::array();
    for (const auto &[label, value] : stats) s.append(OrderedJson::array().append(label).append(value));
    o.set(QStringLiteral("stats"), std::move(s));
    if (history) {
        OrderedJson h = OrderedJson::array();
        for (const ThrowEntry &e : *history)
            h.append(OrderedJson::array().append(e.dartsSoFar).append(e.score).append(e.rest).append(e.bust).append(e.checkout));
        o.set(QStringLiteral("history"), std::move(h));
    }
    if (startsLeg) o.set(QStringLiteral("startsLeg"), true);
    if (mark != RestMark::None) o.set(QStringLiteral("mark"), restMarkName(mark));
    return o;
}

BoardSide BoardSide::fromJson(const QJsonObject &object) { return readSide(object, Path()); }

// ---- SummaryRow and BoardSummary ---------------------------------------------------

OrderedJson SummaryRow::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.set(QStringLiteral("name"), name);
    o.set(QStringLiteral("values"), stringArray(values));
    if (winner) o.set(QStringLiteral("winner"), true);
    if (!best.isEmpty()) {
        OrderedJson b = OrderedJson::array();
        for (int i : best) b.append(i);
        o.set(QStringLiteral("best"), std::move(b));
    }
    return o;
}

SummaryRow SummaryRow::fromJson(const QJsonObject &object) { return readRow(object, Path()); }

OrderedJson BoardSummary::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.set(QStringLiteral("headline"), headline);
    o.set(QStringLiteral("subline"), subline);
    o.set(QStringLiteral("columns"), stringArray(columns));
    OrderedJson r = OrderedJson::array();
    for (const SummaryRow &row : rows) r.append(row.toJson());
    o.set(QStringLiteral("rows"), std::move(r));
    OrderedJson l = OrderedJson::array();
    for (const BoardLeg &leg : legs) l.append(OrderedJson::array().append(leg.leg).append(leg.winner).append(leg.detail).append(leg.isBreak));
    o.set(QStringLiteral("legs"), std::move(l));
    return o;
}

BoardSummary BoardSummary::fromJson(const QJsonObject &object) { return readSummary(object, Path()); }

// ---- BoardState ------------------------------------------------------------------

OrderedJson BoardState::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.set(QStringLiteral("title"), title);
    if (info) o.set(QStringLiteral("info"), *info);
    OrderedJson s = OrderedJson::array();
    for (const BoardSide &side : sides) s.append(side.toJson());
    o.set(QStringLiteral("sides"), std::move(s));
    if (footer) o.set(QStringLiteral("footer"), *footer);
    o.set(QStringLiteral("footerHighlight"), footerHighlight);
    if (message) o.set(QStringLiteral("message"), *message);
    if (matchup) o.set(QStringLiteral("matchup"), stringArray(*matchup));
    if (board) o.set(QStringLiteral("board"), *board);
    if (hint) o.set(QStringLiteral("hint"), *hint);
    if (!dots) o.set(QStringLiteral("dots"), false);
    if (summary) o.set(QStringLiteral("summary"), summary->toJson());
    return o;
}

BoardState BoardState::fromJson(const QJsonObject &object) { return readState(object); }

std::optional<BoardState> BoardState::fromVariant(const QVariant &value) {
    if (value.metaType() != QMetaType::fromType<BoardState>()) return std::nullopt;
    return value.value<BoardState>();
}

BoardJsonReading readBoardJson(const QByteArray &text) {
    BoardJsonReading r;
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        r.error = QStringLiteral("Board-JSON: kein gültiges JSON (%1 an Stelle %2)").arg(parse.errorString()).arg(parse.offset);
        return r;
    }
    if (!doc.isObject()) {
        r.error = QStringLiteral("Board-JSON: kein Objekt");
        return r;
    }
    const QJsonObject o = doc.object();
    try {
        r.board = BoardState::fromJson(o);
    } catch (const BoardJsonError &e) {
        r.error = e.message();
        return r;
    }
    const QJsonValue palette = o.value(QLatin1String("palette"));
    if (palette.isString()) r.palette = palette.toString();
    return r;
}
