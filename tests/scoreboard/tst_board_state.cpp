// The board JSON: its exact text, reading it back, the lenient readings of
// flags and marks, and the strict refusal of values of the wrong shape.

#include "scoreboard/board_state.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {

// The text, round trip and variant tests share this board, so a changed value here needs the same
// change in data/full_board.json. One side has three throws and the other a list that is present
// but empty, which takes both forms through the encoder.
BoardState fullBoard() {
    BoardState b;
    b.title = QStringLiteral("Ligaspiel · 501 · Best of 5");
    b.info = QStringLiteral("Leg 2");
    BoardSide home;
    home.name = QStringLiteral("Anna \"Die Hand\" Berg");
    home.score = QStringLiteral("40");
    home.caption = QStringLiteral("SV Blau-Weiß");
    home.active = true;
    home.legs = 1;
    home.legsToWin = 3;
    home.stats = {{QStringLiteral("Ø Spiel"), QStringLiteral("88.4")}, {QStringLiteral("Darts"), QStringLiteral("12")}};
    // The rests follow from 501: 501 - 100 = 401, the second throw's 80 does not count and leaves
    // 401, and 401 - 361 = 40, which is the score shown for this side.
    home.history = QList<ThrowEntry>{{3, 100, 401, false, false}, {6, 80, 401, true, false}, {9, 361, 40, false, false}};
    home.startsLeg = true;
    home.mark = RestMark::Finish;
    BoardSide away;
    away.name = QStringLiteral("Jörg Müller");
    away.score = QStringLiteral("169");
    away.won = false;
    away.history = QList<ThrowEntry>{};
    away.mark = RestMark::Bogey;
    b.sides = {home, away};
    b.footer = QStringLiteral("Finish: D20");
    b.footerHighlight = true;
    b.message = QStringLiteral("Nächstes Spiel");
    b.matchup = QStringList{QStringLiteral("Anna"), QStringLiteral("Jörg")};
    b.board = 3;
    b.hint = QStringLiteral("Gleich geht's los");
    b.dots = false;
    BoardSummary s;
    s.headline = QStringLiteral("Sieg für Anna");
    s.subline = QStringLiteral("3 : 1 Legs · 501 Double Out");
    s.columns = {QStringLiteral("Legs"), QStringLiteral("Ø")};
    s.rows = {{QStringLiteral("Anna"), {QStringLiteral("3"), QStringLiteral("88.4")}, true, {0, 1}},
              {QStringLiteral("Jörg"), {QStringLiteral("1"), QStringLiteral("71.0")}, false, {}}};
    s.legs = {{QStringLiteral("Leg 1"), QStringLiteral("Anna"), QStringLiteral("15 Darts"), false},
              {QStringLiteral("Leg 2"), QStringLiteral("Anna"), QStringLiteral("18 Darts"), true}};
    b.summary = s;
    return b;
}

// A refusal comes back as a board titled "<refused>", so the caller's compare fails with a visible
// difference and no empty optional is dereferenced. The reader's own reason goes to the log.
BoardState read(const QByteArray &json) {
    const BoardJsonReading r = readBoardJson(json);
    if (!r.board) qWarning().noquote() << r.error;
    if (r.board) return *r.board;
    BoardState refused;
    refused.title = QStringLiteral("<refused>");
    return refused;
}

} // namespace

class TestBoardState : public QObject {
    Q_OBJECT
private slots:
    void titleOnlyWritesThreeMembers() {
        BoardState b;
        b.title = QStringLiteral("Liga");
        // The flag footerHighlight is written even when false, while dots is left out at its
        // default of true. Reading the text back has to restore that default, or the compare below
        // fails.
        QCOMPARE(b.encode(), QByteArray(R"({"title":"Liga","sides":[],"footerHighlight":false})"));
        const BoardState back = read(b.encode());
        QVERIFY(back.dots);
        QVERIFY(back.sides.isEmpty());
        QVERIFY(!back.summary);
        QCOMPARE(back, b);
    }

    // Every member in its place, nested values in their own order.
    void fullBoardText() {
        QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/tests/scoreboard/data/full_board.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Trimming drops a line break at the end of the file, which the encoder does not write.
        const QByteArray expected = file.readAll().trimmed();
        // Both sides are turned into QString so that a mismatch prints the umlauts readably.
        QCOMPARE(QString::fromUtf8(fullBoard().encode()), QString::fromUtf8(expected));
        // The tree and the streamed text agree.
        QCOMPARE(fullBoard().toJson().toJson(), expected);
    }

    void roundTripKeepsEveryField() {
        const BoardState b = fullBoard();
        const BoardState back = read(b.encode());
        QCOMPARE(back, b);
        // A present but empty history stays a history; a missing one stays missing.
        QVERIFY(back.sides[1].history && back.sides[1].history->isEmpty());
        BoardSide plain;
        plain.name = QStringLiteral("X");
        BoardState withPlain;
        withPlain.sides = {plain};
        QVERIFY(!read(withPlain.encode()).sides[0].history);
    }

    // Absent values take their defaults; flags and marks never refuse.
    void lenientReadings_data() {
        QTest::addColumn<QByteArray>("json");
        // Names the member that lenientReadings() picks out of the board and compares; a new name
        // needs a branch there too.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // Wraps members into a board with one side: the argument "won":true gives
        // {"sides":[{"name":"A","won":true}]}.
        const auto side = [](const char *members) { return QByteArray(R"({"sides":[{"name":"A",)") + members + "}]}"; };
        // Only a JSON false turns the dots off. The other flags work the opposite way round: only
        // a JSON true turns them on, so 1, "true" and "yes" all read as false.
        QTest::newRow("dots absent") << QByteArray("{}") << "dots" << QVariant(true);
        QTest::newRow("dots null") << QByteArray(R"({"dots":null})") << "dots" << QVariant(true);
        QTest::newRow("dots 0") << QByteArray(R"({"dots":0})") << "dots" << QVariant(true);
        QTest::newRow("dots false") << QByteArray(R"({"dots":false})") << "dots" << QVariant(false);
        QTest::newRow("highlight text") << QByteArray(R"({"footerHighlight":"true"})") << "footerHighlight" << QVariant(false);
        QTest::newRow("highlight 1") << QByteArray(R"({"footerHighlight":1})") << "footerHighlight" << QVariant(false);
        // Fractions are cut toward zero: 3.9 gives 3, and -2.5 gives -2 where rounding down would
        // give -3.
        QTest::newRow("board fraction") << QByteArray(R"({"board":3.9})") << "board" << QVariant(3);
        QTest::newRow("board negative fraction") << QByteArray(R"({"board":-2.5})") << "board" << QVariant(-2);
        // A number beyond the range of int is held at its maximum. A plain cast from such a double
        // would be undefined behaviour.
        QTest::newRow("board huge") << QByteArray(R"({"board":1e300})") << "board" << QVariant(std::numeric_limits<int>::max());
        // An explicit null counts as absent, so it does not fall under the refusal of wrong types.
        QTest::newRow("title null") << QByteArray(R"({"title":null})") << "title" << QVariant(QString());
        // Neither a palette of the wrong type nor an unknown member refuses the board.
        QTest::newRow("palette ignored") << QByteArray(R"({"title":"T","palette":7,"extra":{}})") << "title" << QVariant("T");
        // Marks are matched by exact lower-case text. Anything else reads as None, and a number is
        // not taken as an enum value.
        QTest::newRow("mark capitals") << side(R"("mark":"FINISH")") << "mark" << QVariant(int(RestMark::None));
        QTest::newRow("mark none") << side(R"("mark":"none")") << "mark" << QVariant(int(RestMark::None));
        QTest::newRow("mark number") << side(R"("mark":2)") << "mark" << QVariant(int(RestMark::None));
        QTest::newRow("mark bogey") << side(R"("mark":"bogey")") << "mark" << QVariant(int(RestMark::Bogey));
        QTest::newRow("active text") << side(R"("active":"yes")") << "active" << QVariant(false);
        QTest::newRow("won true") << side(R"("won":true)") << "won" << QVariant(true);
        // A history row needs five values and a sixth is ignored, so this row passes although 1
        // and "true" do not count as set flags. With four values it would be refused, as "history
        // short" shows.
        QTest::newRow("history flags") << side(R"("history":[[3,60,441,1,"true",9]])") << "historyFlags" << QVariant(false);
        QTest::newRow("history cut") << side(R"("history":[[3.7,60.2,441.9,true,true]])") << "historyRow" << QVariant("3 60 441");
        QTest::newRow("stats extra") << side(R"("stats":[["Ø","88.4",5]])") << "stats" << QVariant("Ø=88.4");
    }
    void lenientReadings() {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const BoardJsonReading r = readBoardJson(json);
        QVERIFY2(r.board, qPrintable(r.error));
        const BoardState &b = *r.board;
        // Stays invalid when no branch below matches, so a misspelt field name in a row fails the
        // compare.
        QVariant actual;
        if (field == QLatin1String("dots")) actual = b.dots;
        else if (field == QLatin1String("footerHighlight")) actual = b.footerHighlight;
        else if (field == QLatin1String("board")) actual = b.board.value_or(-999);
        else if (field == QLatin1String("title")) actual = b.title;
        else if (field == QLatin1String("mark")) actual = int(b.sides.value(0).mark);
        else if (field == QLatin1String("active")) actual = b.sides.value(0).active;
        else if (field == QLatin1String("won")) actual = b.sides.value(0).won;
        else if (field == QLatin1String("historyFlags")) {
            // The optional's value() throws when the history is missing, while the list's value(0)
            // gives a default entry when the list is empty.
            const ThrowEntry e = b.sides.value(0).history.value().value(0);
            actual = e.bust || e.checkout;
        } else if (field == QLatin1String("historyRow")) {
            const ThrowEntry e = b.sides.value(0).history.value().value(0);
            // The text built below holds only the three numbers, so the flags are checked here.
            QVERIFY(e.bust && e.checkout);
            actual = QStringLiteral("%1 %2 %3").arg(e.dartsSoFar).arg(e.score).arg(e.rest);
        } else if (field == QLatin1String("stats")) {
            // Only the first two elements form the pair; the row's third element, 5, must leave no
            // trace.
            const auto pair = b.sides.value(0).stats.value(0);
            actual = pair.first + QLatin1Char('=') + pair.second;
        }
        QCOMPARE(actual, expected);
    }

    // A present value of the wrong type, or a short row, refuses the whole board.
    void refusals_data() {
        QTest::addColumn<QByteArray>("json");
        // Holds a piece of the German error text, mostly the JSON path of the offending value.
        // Indexes count from 0, so „sides[1]“ is the second side, and it sinks the board although
        // the first side is well formed.
        QTest::addColumn<QString>("where");
        QTest::newRow("title number") << QByteArray(R"({"title":5})") << "„title“";
        QTest::newRow("info bool") << QByteArray(R"({"info":true})") << "„info“";
        QTest::newRow("sides object") << QByteArray(R"({"sides":{}})") << "„sides“";
        QTest::newRow("side not object") << QByteArray(R"({"sides":[{"name":"A"},3]})") << "„sides[1]“";
        QTest::newRow("legs text") << QByteArray(R"({"sides":[{"name":"A","legs":"2"}]})") << "„sides[0].legs“";
        QTest::newRow("legsToWin bool") << QByteArray(R"({"sides":[{"legsToWin":true}]})") << "„sides[0].legsToWin“";
        QTest::newRow("caption number") << QByteArray(R"({"sides":[{"caption":1}]})") << "„sides[0].caption“";
        // A row that is too short is reported as the row itself, stats[0], while a wrong value
        // inside a complete row is reported with its own index, stats[0][1] in the next case.
        QTest::newRow("stats pair short") << QByteArray(R"({"sides":[{"stats":[["Ø"]]}]})") << "„sides[0].stats[0]“";
        QTest::newRow("stats value number") << QByteArray(R"({"sides":[{"stats":[["Ø",88.4]]}]})") << "„sides[0].stats[0][1]“";
        QTest::newRow("history short") << QByteArray(R"({"sides":[{"history":[[3,60,441,false]]}]})") << "„sides[0].history[0]“";
        QTest::newRow("history text") << QByteArray(R"({"sides":[{"history":[[3,"60",441,false,false]]}]})") << "„sides[0].history[0][1]“";
        QTest::newRow("history not list") << QByteArray(R"({"sides":[{"history":"none"}]})") << "„sides[0].history“";
        QTest::newRow("matchup object") << QByteArray(R"({"matchup":["A",{}]})") << "„matchup[1]“";
        // A numeric text is not converted: "3" is refused, although 3.9 as a number is accepted
        // and cut.
        QTest::newRow("board text") << QByteArray(R"({"board":"3"})") << "„board“";
        QTest::newRow("summary list") << QByteArray(R"({"summary":[]})") << "„summary“";
        QTest::newRow("summary legs short") << QByteArray(R"({"summary":{"legs":[["Leg 1","A","9 Darts"]]}})") << "„summary.legs[0]“";
        QTest::newRow("row not object") << QByteArray(R"({"summary":{"rows":["A"]}})") << "„summary.rows[0]“";
        QTest::newRow("best text") << QByteArray(R"({"summary":{"rows":[{"name":"A","best":["0"]}]}})") << "„summary.rows[0].best[0]“";
        QTest::newRow("values number") << QByteArray(R"({"summary":{"rows":[{"values":[1]}]}})") << "„summary.rows[0].values[0]“";
        QTest::newRow("columns text") << QByteArray(R"({"summary":{"columns":"Legs"}})") << "„summary.columns“";
        // From here on the text fails before any member is looked at, so the expected piece is a
        // reason and not a path. Empty input counts as malformed JSON, not as an empty board.
        QTest::newRow("top-level list") << QByteArray(R"([{"title":"A"}])") << "kein Objekt";
        QTest::newRow("malformed") << QByteArray(R"({"title":"A",)") << "kein gültiges JSON";
        QTest::newRow("empty") << QByteArray() << "kein gültiges JSON";
    }
    void refusals() {
        QFETCH(QByteArray, json);
        QFETCH(QString, where);
        const BoardJsonReading r = readBoardJson(json);
        QVERIFY(!r.board);
        // A refused board must not hand out a palette either, or a caller could change colours for
        // a board it never shows.
        QVERIFY(!r.palette);
        QVERIFY2(r.error.contains(where), qPrintable(r.error));
    }

    // Past the bounds a board is refused whole with the reader's own error,
    // however well-formed it is.
    void boundsRefuse_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("where");
        // Builds a JSON array of n equal elements: many(3, "1") gives [1,1,1]. The rows ask for
        // the limit plus one, the smallest count that must be refused.
        const auto many = [](qsizetype n, const QByteArray &element) {
            QByteArray out("[");
            for (qsizetype i = 0; i < n; ++i) out.append(i ? "," : "").append(element);
            return out.append(']');
        };
        // One character over the limit of 500. Plain ASCII keeps characters and bytes equal, so
        // only the length can be at fault.
        const QByteArray longText = '"' + QByteArray(BoardLimits::textLength + 1, 'x') + '"';
        const QByteArray side(R"({"name":"A","score":"501"})");
        // The counts come from BoardLimits, but the messages spell out 64, 1000, 32 and 200.
        // Changing a limit therefore means changing the expected text of its rows as well.
        QTest::newRow("sides") << R"({"sides":)" + many(BoardLimits::sides + 1, side) + '}' << "„sides“ hat mehr als 64";
        QTest::newRow("history") << R"({"sides":[{"history":)" + many(BoardLimits::history + 1, "[3,60,441,false,false]") + "}]}"
                                 << "„sides[0].history“ hat mehr als 1000";
        QTest::newRow("stats") << R"({"sides":[{"stats":)" + many(BoardLimits::stats + 1, R"(["Ø","1"])") + "}]}"
                               << "„sides[0].stats“ hat mehr als 32";
        // The matchup list shares the limit of the sides, as do the summary rows below.
        QTest::newRow("matchup") << R"({"matchup":)" + many(BoardLimits::sides + 1, R"("A")") + '}' << "„matchup“ hat mehr als";
        QTest::newRow("columns") << R"({"summary":{"columns":)" + many(BoardLimits::columns + 1, R"("Ø")") + "}}"
                                 << "„summary.columns“ hat mehr als 32";
        QTest::newRow("rows") << R"({"summary":{"rows":)" + many(BoardLimits::sides + 1, R"({"name":"A"})") + "}}"
                              << "„summary.rows“ hat mehr als 64";
        QTest::newRow("summary legs") << R"({"summary":{"legs":)" + many(BoardLimits::summaryLegs + 1, R"(["Leg 1","A","9 Darts",false])") + "}}"
                                      << "„summary.legs“ hat mehr als 200";
        QTest::newRow("title") << R"({"title":)" + longText + '}' << "„title“ ist länger als 500";
        QTest::newRow("footer") << R"({"footer":)" + longText + '}' << "„footer“ ist länger als 500";
        QTest::newRow("side name") << R"({"sides":[{"name":)" + longText + "}]}" << "„sides[0].name“ ist länger";
        QTest::newRow("score") << R"({"sides":[{"score":)" + longText + "}]}" << "„sides[0].score“ ist länger";
        QTest::newRow("stat value") << R"({"sides":[{"stats":[["Ø",)" + longText + "]]}]}" << "„sides[0].stats[0][1]“ ist länger";
        QTest::newRow("summary value") << R"({"summary":{"rows":[{"values":[)" + longText + "]}]}}"
                                       << "„summary.rows[0].values[0]“ ist länger";
        // Leg counts out of range are refused, not pulled into range like the board number: 100 is
        // the first value above 99, -1 the first below 0, and 1e300 does not become 99.
        QTest::newRow("legs to win") << QByteArray(R"({"sides":[{"legsToWin":100}]})") << "„sides[0].legsToWin“ liegt nicht zwischen 0 und 99";
        QTest::newRow("legs to win huge") << QByteArray(R"({"sides":[{"legsToWin":1e300}]})") << "„sides[0].legsToWin“ liegt nicht";
        QTest::newRow("negative legs") << QByteArray(R"({"sides":[{"legs":-1}]})") << "„sides[0].legs“ liegt nicht";
        QByteArray huge("{\"title\":\"A\",\"hint\":\"");
        // The filler alone is textBytes long, so the JSON around it pushes the text over the
        // bound. The expected reason is the total size, not the path of the overlong hint.
        huge.append(BoardLimits::textBytes, ' ').append("\"}");
        QTest::newRow("whole text") << huge << "zu groß";
    }
    void boundsRefuse() {
        QFETCH(QByteArray, json);
        QFETCH(QString, where);
        const BoardJsonReading r = readBoardJson(json);
        QVERIFY(!r.board);
        // The prefix marks the error as the reader's own. Only the first 200 characters are
        // printed on failure to keep the log short.
        QVERIFY2(r.error.startsWith(QLatin1String("Board-JSON: ")) && r.error.contains(where), qPrintable(r.error.left(200)));
    }

    // A board at every bound is still read, and survives a round trip.
    void boardAtTheBoundsIsRead() {
        // The letter ä takes two bytes in UTF-8, so 500 of them make 1000 bytes. A reader that
        // measured the text length in bytes would refuse this board.
        const QString longest(BoardLimits::textLength, QChar(0x00e4));
        BoardState b;
        b.title = longest;
        b.footer = longest;
        for (int i = 0; i < BoardLimits::sides; ++i) {
            BoardSide s;
            s.name = longest;
            s.score = QStringLiteral("501");
            s.legs = BoardLimits::legs;
            s.legsToWin = BoardLimits::legs;
            for (int k = 0; k < BoardLimits::stats; ++k) s.stats.append({QStringLiteral("Ø"), QStringLiteral("88.4")});
            // Only two sides get a full history. An entry takes roughly 25 bytes, so 1000 on each
            // of 64 sides would add about 1.6 MB to a text that has to pass the size check below.
            if (i < 2) {
                QList<ThrowEntry> history;
                // The dart count runs 0, 3, 6 up to 2997, while a score of 0 keeps the rest at
                // 501.
                for (int k = 0; k < BoardLimits::history; ++k) history.append({3 * k, 0, 501, false, false});
                s.history = history;
            }
            b.sides.append(s);
        }
        BoardSummary summary;
        summary.columns = QStringList(BoardLimits::columns, longest.left(20));
        // The column titles double as the values, which gives each row as many values as there are
        // columns.
        summary.rows = QList<SummaryRow>(BoardLimits::sides, SummaryRow{QStringLiteral("A"), summary.columns, false, {0, 1}});
        summary.legs = QList<BoardLeg>(BoardLimits::summaryLegs, BoardLeg{QStringLiteral("Leg 1"), QStringLiteral("A"), QStringLiteral("9 Darts"), true});
        b.summary = summary;
        const QByteArray text = b.encode();
        // Checked before reading, so a fixture that has outgrown the bound is told apart from a
        // reader that refuses too early.
        QVERIFY(text.size() <= BoardLimits::textBytes);
        QCOMPARE(read(text), b);
    }

    void paletteIsReadBesideTheBoard() {
        // The palette comes back next to the board because BoardState has no part in it. One of
        // the wrong type is dropped alone and leaves the board readable.
        QCOMPARE(readBoardJson(R"({"title":"A","palette":"light"})").palette, std::optional<QString>(QStringLiteral("light")));
        QVERIFY(!readBoardJson(R"({"title":"A","palette":1})").palette);
        QVERIFY(readBoardJson(R"({"title":"A","palette":1})").board);
    }

    void variantCarriesTheBoard() {
        const BoardState b = fullBoard();
        QCOMPARE(BoardState::fromVariant(b.toVariant()), std::optional<BoardState>(b));
        // A variant holding JSON text is not parsed: fromVariant() accepts what toVariant() made
        // and gives nothing for a string or an invalid variant.
        QVERIFY(!BoardState::fromVariant(QVariant(QStringLiteral("{}"))));
        QVERIFY(!BoardState::fromVariant(QVariant()));
    }
};

// This main creates a QCoreApplication, so the test runs without a window system. A case that
// needs fonts, windows or QML items cannot be added under it.
QTEST_GUILESS_MAIN(TestBoardState)
#include "tst_board_state.moc"
