/*
 * Turns scoreboard values into JSON and back. One set of templates walks a value for two writers,
 * a tree builder and a text appender, so both forms share member order and omissions. Reading goes
 * down the parsed object and throws BoardJsonError at the first member it refuses, with a Path
 * that names the place. readBoardJson() takes raw text, checks size, syntax and top-level type in
 * that order, and turns the exception into an error text. What a writer leaves out has to read
 * back as the default, so both halves must change together.
 */
#include "board_state.h"

#include "rules/json_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <limits>

namespace {

// ---- Writing ---------------------------------------------------------------

// The members of each value, in their order, written once for two writers:
// the ordered JSON tree of toJson() and the text that encode() streams.
struct TreeWriter {
    // A container still being filled, with the member name it will take in its parent. The name is
    // saved here because members written inside overwrite the shared key.
    struct Open {
        OrderedJson value;
        QString key;
    };
    QList<Open> stack;
    QString key;
    OrderedJson result;

    // With nothing open, the value becomes the whole result. Inside an object it goes under the
    // member named last; inside an array the key plays no part.
    void add(OrderedJson v) {
        if (stack.isEmpty()) result = std::move(v);
        else if (stack.last().value.type() == OrderedJson::Type::Object) stack.last().value.set(key, std::move(v));
        else stack.last().value.append(std::move(v));
    }
    void object() { stack.append({OrderedJson::object(), key}); }
    void array() { stack.append({OrderedJson::array(), key}); }
    // The container leaves the stack first, so that add() sees its parent. Restoring the key
    // matters: once a side is written, key has moved on to "stats" or a later member, and the list
    // of sides would otherwise land under that name.
    void end() {
        Open done = stack.takeLast();
        key = done.key;
        add(std::move(done.value));
    }
    void member(QLatin1String k) { key = k; }
    void value(const QString &v) { add(v); }
    void value(int v) { add(v); }
    void value(bool v) { add(v); }
};

// Appends compact JSON to a buffer owned by the caller, which must outlive the writer. The comma
// flag says whether the next item needs a separator: opening a container or naming a member clears
// it, a finished value or container sets it. A list of 1 and 2 thus comes out as "[", "1", ",2",
// "]".
struct TextWriter {
    QByteArray &out;
    bool comma = false;

    void separate() {
        if (comma) out.append(',');
    }
    // The closing brackets of what is open; the board nests five deep at most.
    char closing[8] = {};
    // Count of open containers and also the next free slot in closing. Each object() or array()
    // needs its own end(); a format nested deeper than eight levels needs a larger array.
    int depth = 0;

    void open(char bracket, char close) {
        separate();
        out.append(bracket);
        closing[depth++] = close;
        comma = false;
    }
    void object() { open('{', '}'); }
    void array() { open('[', ']'); }
    void end() {
        out.append(closing[--depth]);
        // The closed container is itself an item of its parent, so what follows needs a comma even
        // when the container was empty.
        comma = true;
    }
    void member(QLatin1String k) {
        separate();
        // The name goes out unescaped, so it must contain no quotes, backslashes or control
        // characters. Texts in values go through writeString() instead.
        out.append('"').append(k.data(), k.size()).append("\":");
        comma = false;
    }
    void value(const QString &v) {
        separate();
        OrderedJson::writeString(out, v);
        comma = true;
    }
    void value(int v) {
        separate();
        out.append(QByteArray::number(v));
        comma = true;
    }
    // A plain string literal would select this overload, because pointer to bool is preferred to a
    // conversion to QString. Texts therefore have to be passed as string objects.
    void value(bool v) {
        separate();
        out.append(v ? "true" : "false");
        comma = true;
    }
};

template <typename W> void writeStrings(W &w, const QStringList &texts) {
    w.array();
    for (const QString &t : texts) w.value(t);
    w.end();
}

// Absence carries meaning here: an optional member is written only when it holds a value. A side
// without a history has no "history" member, while an empty history is written as [] and comes
// back as an empty list.
template <typename W> void writeSide(W &w, const BoardSide &s) {
    w.object();
    w.member(QLatin1String("name"));
    w.value(s.name);
    w.member(QLatin1String("score"));
    w.value(s.score);
    if (s.caption) {
        w.member(QLatin1String("caption"));
        w.value(*s.caption);
    }
    w.member(QLatin1String("active"));
    w.value(s.active);
    w.member(QLatin1String("won"));
    w.value(s.won);
    if (s.legs) {
        w.member(QLatin1String("legs"));
        w.value(*s.legs);
    }
    if (s.legsToWin) {
        w.member(QLatin1String("legsToWin"));
        w.value(*s.legsToWin);
    }
    w.member(QLatin1String("stats"));
    w.array();
    for (const auto &[label, value] : s.stats) {
        w.array();
        w.value(label);
        w.value(value);
        w.end();
    }
    w.end();
    if (s.history) {
        w.member(QLatin1String("history"));
        w.array();
        for (const ThrowEntry &e : *s.history) {
            w.array();
            // These five values have no names, only positions. readSide() picks them by index 0 to
            // 4, so a change of order or count has to be made there too.
            w.value(e.dartsSoFar);
            w.value(e.score);
            w.value(e.rest);
            w.value(e.bust);
            w.value(e.checkout);
            w.end();
        }
        w.end();
    }
    // Written only when true, since flag() reads an absent member as false.
    if (s.startsLeg) {
        w.member(QLatin1String("startsLeg"));
        w.value(true);
    }
    if (s.mark != RestMark::None) {
        w.member(QLatin1String("mark"));
        w.value(restMarkName(s.mark));
    }
    w.end();
}

template <typename W> void writeRow(W &w, const SummaryRow &r) {
    w.object();
    w.member(QLatin1String("name"));
    w.value(r.name);
    w.member(QLatin1String("values"));
    writeStrings(w, r.values);
    // A false winner and an empty list of best columns are left out; readRow() arrives at the same
    // defaults without them.
    if (r.winner) {
        w.member(QLatin1String("winner"));
        w.value(true);
    }
    if (!r.best.isEmpty()) {
        w.member(QLatin1String("best"));
        w.array();
        for (int i : r.best) w.value(i);
        w.end();
    }
    w.end();
}

template <typename W> void writeSummary(W &w, const BoardSummary &s) {
    w.object();
    w.member(QLatin1String("headline"));
    w.value(s.headline);
    w.member(QLatin1String("subline"));
    w.value(s.subline);
    w.member(QLatin1String("columns"));
    writeStrings(w, s.columns);
    w.member(QLatin1String("rows"));
    w.array();
    for (const SummaryRow &row : s.rows) writeRow(w, row);
    w.end();
    w.member(QLatin1String("legs"));
    w.array();
    for (const BoardLeg &leg : s.legs) {
        // A leg is a list of four by position, matched by the indexes in readSummary().
        w.array();
        w.value(leg.leg);
        w.value(leg.winner);
        w.value(leg.detail);
        w.value(leg.isBreak);
        w.end();
    }
    w.end();
    w.end();
}

// Leaves the object open, so that a caller can append members.
template <typename W> void writeStateMembers(W &w, const BoardState &b) {
    w.object();
    w.member(QLatin1String("title"));
    w.value(b.title);
    if (b.info) {
        w.member(QLatin1String("info"));
        w.value(*b.info);
    }
    w.member(QLatin1String("sides"));
    w.array();
    for (const BoardSide &side : b.sides) writeSide(w, side);
    w.end();
    if (b.footer) {
        w.member(QLatin1String("footer"));
        w.value(*b.footer);
    }
    w.member(QLatin1String("footerHighlight"));
    w.value(b.footerHighlight);
    if (b.message) {
        w.member(QLatin1String("message"));
        w.value(*b.message);
    }
    if (b.matchup) {
        w.member(QLatin1String("matchup"));
        writeStrings(w, *b.matchup);
    }
    if (b.board) {
        w.member(QLatin1String("board"));
        w.value(*b.board);
    }
    if (b.hint) {
        w.member(QLatin1String("hint"));
        w.value(*b.hint);
    }
    // The default is true, so only false is written; readState() takes an absent member as true.
    if (!b.dots) {
        w.member(QLatin1String("dots"));
        w.value(false);
    }
    if (b.summary) {
        w.member(QLatin1String("summary"));
        writeSummary(w, *b.summary);
    }
}

// Suits only writers that close what they open: the result is filled when the outermost container
// ends. writeStateMembers() leaves its object open, so BoardState::toJson() does these steps
// itself.
template <typename T, typename Write> OrderedJson tree(const T &value, Write write) {
    TreeWriter w;
    write(w, value);
    // A member of a local object is not moved implicitly on return; without std::move the tree
    // would be copied.
    return std::move(w.result);
}

// ---- Reading ---------------------------------------------------------------

// Where a value sits in the board object; the text is made only for an error.
struct Path {
    // Points to the enclosing Path without owning it, so a parent must outlive its children. That
    // is why the readers keep paths such as statsPath in named locals before calling at() on them
    // in a loop.
    const Path *parent = nullptr;
    QLatin1String key;
    int index = -1;

    Path member(const char *name) const { return Path{this, QLatin1String(name), -1}; }
    Path at(int i) const { return Path{this, QLatin1String(), i}; }
    // Builds the text from the root down. The root has neither key nor index and gives an empty
    // text, so no dot leads: "sides", then "sides[1]", then "sides[1].legs".
    QString text() const {
        QString out = parent ? parent->text() : QString();
        if (index >= 0) return out + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
        if (key.isEmpty()) return out;
        return out.isEmpty() ? QString(key) : out + QLatin1Char('.') + key;
    }
};

// Never returns, so the readers can go on after a check as if the value had the right type.
[[noreturn]] void fail(const Path &path, const QString &what) {
    throw BoardJsonError(QStringLiteral("Board-JSON: „%1“ %2").arg(path.text(), what));
}

[[noreturn]] void fail(const Path &path, const char *what) { fail(path, QString::fromUtf8(what)); }

// Bounds far above anything a game shows: past them the views would take
// seconds or crash, so such a board is refused whole.
QString bounded(QString text, const Path &path) {
    // Counts UTF-16 units as QString::size() does: a text of exactly textLength passes, one more
    // is refused. Nothing is cut short.
    if (text.size() > BoardLimits::textLength) fail(path, QStringLiteral("ist länger als %1 Zeichen").arg(BoardLimits::textLength));
    return text;
}

// An absent member reads as an empty text, but a value of another type is refused. A number is not
// converted, so a score has to arrive as "501" and not as 501.
QString string(const QJsonValue &v, const Path &path) {
    if (jsonNone(v)) return QString();
    if (!v.isString()) fail(path, "ist kein Text");
    return bounded(v.toString(), path);
}

QString text(const QJsonObject &o, const char *key, const Path &path) { return string(o.value(QLatin1String(key)), path.member(key)); }

// Unlike text(), keeps "absent" apart from "empty": an empty text in the JSON gives a set
// optional.
std::optional<QString> optionalText(const QJsonObject &o, const char *key, const Path &path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isString()) fail(path.member(key), "ist kein Text");
    return bounded(v.toString(), path.member(key));
}

std::optional<int> optionalInt(const QJsonObject &o, const char *key, const Path &path) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isDouble()) fail(path.member(key), "ist keine Zahl");
    return jsonInt(v);
}

// Leg counts: the card draws one circle per leg to win.
std::optional<int> optionalLegs(const QJsonObject &o, const char *key, const Path &path) {
    const std::optional<int> n = optionalInt(o, key, path);
    // Both ends are allowed, so 0 and the limit itself pass. The check runs on the converted whole
    // number.
    if (n && (*n < 0 || *n > BoardLimits::legs)) fail(path.member(key), QStringLiteral("liegt nicht zwischen 0 und %1").arg(BoardLimits::legs));
    return n;
}

// A flag is set only by exactly true; anything else reads as false.
bool flag(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)) == QJsonValue(true); }

// Absent or null: none; otherwise it must be an array of at most `max` elements.
std::optional<QJsonArray> optionalArray(const QJsonObject &o, const char *key, const Path &path, qsizetype max) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (jsonNone(v)) return std::nullopt;
    if (!v.isArray()) fail(path.member(key), "ist keine Liste");
    QJsonArray a = v.toArray();
    if (a.size() > max) fail(path.member(key), QStringLiteral("hat mehr als %1 Einträge").arg(max));
    return a;
}

// For lists where absent and empty mean the same; optionalArray() is used where the difference
// must survive, as with history and matchup.
QJsonArray array(const QJsonObject &o, const char *key, const Path &path, qsizetype max) {
    return optionalArray(o, key, path, max).value_or(QJsonArray());
}

// Array elements are read through references, without copying each value.
using Ref = QJsonValueConstRef;

// Follows the same rule as flag(): 1 or "true" in a list counts as false and raises no error.
bool isTrue(Ref v) { return v.type() == QJsonValue::Bool && v.toBool(); }

// Stricter than string(): a null inside a list is refused, because dropping or blanking it would
// hide a shifted position.
QString elementText(Ref v, const Path &path) {
    if (!v.isString()) fail(path, "ist kein Text");
    return bounded(v.toString(), path);
}

int elementInt(Ref v, const Path &path) {
    if (!v.isDouble()) fail(path, "ist keine Zahl");
    // Cut to a whole number, within the int range.
    const double d = std::trunc(v.toDouble());
    // The range is checked before the cast, as converting a double outside the int range is
    // undefined. 2.9 becomes 2, -2.9 becomes -2, and 1e12 becomes the largest int.
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);
}

QStringList strings(const QJsonArray &a, const Path &path) {
    QStringList out;
    out.reserve(a.size());
    int i = 0;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it, ++i) out.append(elementText(*it, path.at(i)));
    return out;
}

// An element that must be an array of at least `size` values.
QJsonArray tuple(Ref v, qsizetype size, const Path &path) {
    if (!v.isArray()) fail(path, "ist keine Liste");
    QJsonArray a = v.toArray();
    // Guarantees that indexes below size exist. Surplus values at the end are accepted and ignored
    // by the callers, so an entry may grow at its end without being refused.
    if (a.size() < size) fail(path, "ist zu kurz");
    return a;
}

QJsonObject object(Ref v, const Path &path) {
    if (!v.isObject()) fail(path, "ist kein Objekt");
    return v.toObject();
}

QJsonObject object(const QJsonValue &v, const Path &path) {
    if (!v.isObject()) fail(path, "ist kein Objekt");
    return v.toObject();
}

// An unknown mark reads as None instead of failing, whatever its type. The two texts have to agree
// with what restMarkName() gives when writing.
RestMark markOf(const QJsonValue &v) {
    if (v == QJsonValue(QStringLiteral("finish"))) return RestMark::Finish;
    if (v == QJsonValue(QStringLiteral("bogey"))) return RestMark::Bogey;
    return RestMark::None;
}

// The checks run in reading order, so a side with several wrong members reports the first one met
// here. Nothing is returned in that case; the exception discards the partly filled side.
BoardSide readSide(const QJsonObject &o, const Path &path) {
    BoardSide s;
    s.name = text(o, "name", path);
    s.score = text(o, "score", path);
    s.caption = optionalText(o, "caption", path);
    s.active = flag(o, "active");
    s.won = flag(o, "won");
    s.legs = optionalLegs(o, "legs", path);
    s.legsToWin = optionalLegs(o, "legsToWin", path);
    const Path statsPath = path.member("stats");
    const QJsonArray stats = array(o, "stats", path, BoardLimits::stats);
    s.stats.reserve(stats.size());
    int i = 0;
    for (auto it = stats.constBegin(); it != stats.constEnd(); ++it, ++i) {
        const Path p = statsPath.at(i);
        // Kept in a local because the iterator and the references taken from it below point into
        // this array.
        const QJsonArray pair = tuple(*it, 2, p);
        const auto c = pair.constBegin();
        s.stats.append({elementText(c[0], p.at(0)), elementText(c[1], p.at(1))});
    }
    // The optional is set as soon as the member is a list, even an empty one, so that writing the
    // side again gives "history":[] once more.
    if (const auto history = optionalArray(o, "history", path, BoardLimits::history)) {
        const Path historyPath = path.member("history");
        QList<ThrowEntry> entries;
        entries.reserve(history->size());
        i = 0;
        for (auto it = history->constBegin(); it != history->constEnd(); ++it, ++i) {
            const Path p = historyPath.at(i);
            const QJsonArray e = tuple(*it, 5, p);
            const auto c = e.constBegin();
            // Values in braces are evaluated from left to right, so the error names the first
            // wrong number, for example "sides[0].history[2][1]". The two flags at the end cannot
            // fail.
            entries.append({elementInt(c[0], p.at(0)), elementInt(c[1], p.at(1)), elementInt(c[2], p.at(2)), isTrue(c[3]),
                            isTrue(c[4])});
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
    r.values = strings(array(o, "values", path, BoardLimits::columns), path.member("values"));
    r.winner = flag(o, "winner");
    const QJsonArray best = array(o, "best", path, BoardLimits::columns);
    const Path bestPath = path.member("best");
    int i = 0;
    for (auto it = best.constBegin(); it != best.constEnd(); ++it, ++i) r.best.append(elementInt(*it, bestPath.at(i)));
    return r;
}

// Rows share the limit of the sides, as a summary has a row per side. Columns and legs have limits
// of their own, each checked before its elements are read.
BoardSummary readSummary(const QJsonObject &o, const Path &path) {
    BoardSummary s;
    s.headline = text(o, "headline", path);
    s.subline = text(o, "subline", path);
    s.columns = strings(array(o, "columns", path, BoardLimits::columns), path.member("columns"));
    const QJsonArray rows = array(o, "rows", path, BoardLimits::sides);
    const Path rowsPath = path.member("rows");
    int i = 0;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it, ++i) s.rows.append(readRow(object(*it, rowsPath.at(i)), rowsPath.at(i)));
    const QJsonArray legs = array(o, "legs", path, BoardLimits::summaryLegs);
    const Path legsPath = path.member("legs");
    i = 0;
    for (auto it = legs.constBegin(); it != legs.constEnd(); ++it, ++i) {
        const Path p = legsPath.at(i);
        const QJsonArray l = tuple(*it, 4, p);
        const auto c = l.constBegin();
        s.legs.append({elementText(c[0], p.at(0)), elementText(c[1], p.at(1)), elementText(c[2], p.at(2)), isTrue(c[3])});
    }
    return s;
}

BoardState readState(const QJsonObject &o) {
    // The root of the paths for the whole read; it has to stay in scope while the members below
    // refer to it.
    const Path path;
    BoardState b;
    b.title = text(o, "title", path);
    b.info = optionalText(o, "info", path);
    const QJsonArray sides = array(o, "sides", path, BoardLimits::sides);
    const Path sidesPath = path.member("sides");
    b.sides.reserve(sides.size());
    int i = 0;
    for (auto it = sides.constBegin(); it != sides.constEnd(); ++it, ++i)
        b.sides.append(readSide(object(*it, sidesPath.at(i)), sidesPath.at(i)));
    b.footer = optionalText(o, "footer", path);
    b.footerHighlight = flag(o, "footerHighlight");
    b.message = optionalText(o, "message", path);
    if (const auto matchup = optionalArray(o, "matchup", path, BoardLimits::sides)) b.matchup = strings(*matchup, path.member("matchup"));
    b.board = optionalInt(o, "board", path);
    b.hint = optionalText(o, "hint", path);
    // The reverse of flag(): only exactly false switches the dots off, and an absent member or a
    // value of another type leaves them on.
    b.dots = o.value(QLatin1String("dots")) != QJsonValue(false);
    const QJsonValue summary = o.value(QLatin1String("summary"));
    // An absent or null summary leaves the optional empty. An empty object still counts as a
    // summary, with blank texts and no rows.
    if (!jsonNone(summary)) b.summary = readSummary(object(summary, path.member("summary")), path.member("summary"));
    return b;
}

} // namespace

// ---- BoardSide -----------------------------------------------------------------

OrderedJson BoardSide::toJson() const { return tree(*this, writeSide<TreeWriter>); }

BoardSide BoardSide::fromJson(const QJsonObject &object) { return readSide(object, Path()); }

// ---- SummaryRow and BoardSummary ---------------------------------------------------

OrderedJson SummaryRow::toJson() const { return tree(*this, writeRow<TreeWriter>); }

SummaryRow SummaryRow::fromJson(const QJsonObject &object) { return readRow(object, Path()); }

OrderedJson BoardSummary::toJson() const { return tree(*this, writeSummary<TreeWriter>); }

BoardSummary BoardSummary::fromJson(const QJsonObject &object) { return readSummary(object, Path()); }

// ---- BoardState ------------------------------------------------------------------

OrderedJson BoardState::toJson() const {
    // Closes the object that writeStateMembers() leaves open; before end() the result is still
    // empty.
    TreeWriter w;
    writeStateMembers(w, *this);
    w.end();
    return std::move(w.result);
}

QByteArray BoardState::encode(const std::optional<QString> &palette) const {
    QByteArray out;
    // Only a guess to avoid repeated growth, not a limit: two sides reserve 512 + 1200 = 1712
    // bytes, and a longer board makes the buffer grow.
    out.reserve(512 + 600 * sides.size());
    TextWriter w{out};
    writeStateMembers(w, *this);
    // Has to come before end(), while the board object is still open.
    if (palette) {
        w.member(QLatin1String("palette"));
        w.value(*palette);
    }
    w.end();
    return out;
}

BoardState BoardState::fromJson(const QJsonObject &object) { return readState(object); }

std::optional<BoardState> BoardState::fromVariant(const QVariant &value) {
    // Compares the exact type first, since value() on a variant of another type could yield a
    // default board, which would pass for a real empty one.
    if (value.metaType() != QMetaType::fromType<BoardState>()) return std::nullopt;
    return value.value<BoardState>();
}

// Does not throw for a wrong shape; the reason ends up in error, and board and palette then stay
// unset.
BoardJsonReading readBoardJson(const QByteArray &text) {
    BoardJsonReading r;
    // Refused before it is parsed, so that a huge text costs no time.
    if (text.size() > BoardLimits::textBytes) {
        r.error = QStringLiteral("Board-JSON: zu groß (%1 Bytes, höchstens %2)").arg(text.size()).arg(BoardLimits::textBytes);
        return r;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        r.error = QStringLiteral("Board-JSON: kein gültiges JSON (%1 an Stelle %2)").arg(parse.errorString()).arg(parse.offset);
        return r;
    }
    // Valid JSON can also be a list at the top, such as [], which carries no board.
    if (!doc.isObject()) {
        r.error = QStringLiteral("Board-JSON: kein Objekt");
        return r;
    }
    const QJsonObject o = doc.object();
    try {
        // The assignment happens only after the whole read succeeded, so a failure half way leaves
        // no partial board behind.
        r.board = BoardState::fromJson(o);
    } catch (const BoardJsonError &e) {
        r.error = e.message();
        return r;
    }
    const QJsonValue palette = o.value(QLatin1String("palette"));
    // A palette of another type is passed over without refusing the board.
    if (palette.isString()) r.palette = palette.toString();
    return r;
}
