// Checkout rules: paths, minimum darts and rest marks.

#include "rules/x01.h"

#include <QTest>
#include <climits>

namespace {

// The order matters: the loops cast 0, 1 and 2 to this type, and everyRest_data picks its row
// names by the same index. Calls to the app pass it as two flags, out != Single and out == Master,
// so master out sets both.
enum class Out { Single, Double, Master };

// name is matched against the segments of a path. weight is the price of a bed as a set-up dart,
// lower being preferred; a finishing dart is priced by finishCost instead.
struct Bed {
    QString name;
    int value;
    int weight;
};

// The beds with their set-up weights, written out independently of the app.
QList<Bed> beds() {
    QList<Bed> list;
    for (int n = 1; n <= 20; ++n) {
        list.append({QStringLiteral("S%1").arg(n), n, 4});
        list.append({QStringLiteral("D%1").arg(n), 2 * n, 5});
        const int tw = n == 20 ? 0 : n == 19 ? 1 : n == 18 ? 2 : n == 17 ? 3 : 5;
        list.append({QStringLiteral("T%1").arg(n), 3 * n, tw});
    }
    list.append({QStringLiteral("25"), 25, 6});
    list.append({QStringLiteral("Bull"), 50, 8});
    return list;
}

// Relies on the naming in beds(): only doubles start with D, so Bull has to be named separately,
// and 25 can end a leg under single out alone.
bool finishes(const QString &name, Out out) {
    const bool dbl = name.startsWith(QLatin1Char('D')) || name == QLatin1String("Bull");
    if (out == Out::Single) return true;
    if (out == Out::Double) return dbl;
    return dbl || name.startsWith(QLatin1Char('T'));
}

int finishCost(const QString &name, Out out) {
    if (out == Out::Single) return 0;
    static const QStringList order = QStringLiteral("D20 D16 D18 D12 D10 D8 D19 D17 D14 D15 D13 D11 D9 D6 D4 D7 D5 D3 D2 D1 Bull")
                                         .split(QLatin1Char(' '));
    const int pos = int(order.indexOf(name));
    // Each place in the list costs 10: D20 is 0, D16 is 10 and Bull, at index 20, is 200. A name
    // not listed, such as a treble under master out, costs 500. Two set-up weights add at most 16,
    // so the sum stays below the 1000 charged per dart.
    return 10 * (pos < 0 ? 50 : pos);
}

// The cheapest way to finish a rest with the fewest darts: (darts, cost), or
// (0, 0) when there is none. Brute force over values, independent of the
// app's search.
QPair<int, int> bestFinish(int rest, int dartsLeft, Out out) {
    const QList<Bed> all = beds();
    // With three darts under double or master out, 25 and Bull are barred as set-up darts, though
    // Bull may still finish. No other bed scores 25 or 50, so those two slots then stay at
    // INT_MAX.
    const bool skipBull = out != Out::Single && dartsLeft == 3;
    // Indexed by value, with T20 as the highest at 60. INT_MAX marks a value that no usable bed
    // scores and must be tested before adding, since the sum would overflow. For 12 the slot holds
    // 4, as S12 is cheaper than D6 or T4 at 5.
    int minWeight[61];
    std::fill(std::begin(minWeight), std::end(minWeight), INT_MAX);
    for (const Bed &b : all)
        if (!skipBull || (b.name != QLatin1String("25") && b.name != QLatin1String("Bull")))
            minWeight[b.value] = std::min(minWeight[b.value], b.weight);
    // Fewer darts are tried first, and the first count with a finish returns. For 61 with two
    // darts under double out, one dart fails; then D20 leaves 21, T7 costs 5 and the total is 2000
    // + 0 + 5 = 2005.
    for (int n = 1; n <= dartsLeft; ++n) {
        int best = INT_MAX;
        for (const Bed &last : all) {
            if (!finishes(last.name, out)) continue;
            const int base = 1000 * n + finishCost(last.name, out);
            // What the set-up darts must bring. For a rest of 0 or less it is negative for each
            // bed, so nothing matches and (0, 0) comes back.
            const int need = rest - last.value;
            if (n == 1 && need == 0) best = std::min(best, base);
            if (n == 2 && need >= 1 && need <= 60 && minWeight[need] != INT_MAX) best = std::min(best, base + minWeight[need]);
            if (n == 3)
                for (int v1 = 1; v1 <= 60; ++v1) {
                    const int v2 = need - v1;
                    if (v2 < 1 || v2 > 60 || minWeight[v1] == INT_MAX || minWeight[v2] == INT_MAX) continue;
                    best = std::min(best, base + minWeight[v1] + minWeight[v2]);
                }
        }
        if (best != INT_MAX) return {n, best};
    }
    return {0, 0};
}

// Prices a path on the same scale as bestFinish, so the two results can be compared. The path must
// not be empty, as its last dart is read at once; the loop stops before that dart because
// finishCost has covered it.
int pathCost(const QStringList &path, Out out) {
    const QList<Bed> all = beds();
    int cost = 1000 * int(path.size()) + finishCost(path.last(), out);
    for (int i = 0; i + 1 < path.size(); ++i)
        for (const Bed &b : all)
            if (b.name == path[i]) cost += b.weight;
    return cost;
}

QStringList words(const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

Q_DECLARE_METATYPE(Out)
Q_DECLARE_METATYPE(RestMark)

class TestX01 : public QObject {
    Q_OBJECT
private slots:
    // Every rest under every out rule and dart count: a path exists exactly
    // when one can be thrown, it adds up, ends legally, uses the fewest darts
    // and costs no more than the cheapest such path.
    void everyRest_data() {
        QTest::addColumn<Out>("out");
        QTest::addColumn<int>("darts");
        const char *names[] = {"single", "double", "master"};
        for (int o = 0; o < 3; ++o)
            for (int d = 1; d <= 3; ++d)
                QTest::addRow("%s out, %d darts", names[o], d) << Out(o) << d;
    }
    void everyRest() {
        QFETCH(Out, out);
        QFETCH(int, darts);
        const bool dbl = out != Out::Single;
        const bool master = out == Out::Master;
        // The range runs past both ends: below 0, and above 180, the most three darts can score.
        for (int rest = -2; rest <= 185; ++rest) {
            const QStringList *path = suggestFinish(rest, darts, dbl, master);
            const auto [bestDarts, bestCost] = bestFinish(rest, darts, out);
            QVERIFY2(bool(path) == (bestDarts > 0), qPrintable(QStringLiteral("rest %1").arg(rest)));
            if (!path) continue;
            int sum = 0;
            for (const QString &seg : *path) sum += segmentValue(seg).value();
            QCOMPARE(sum, rest);
            QVERIFY(finishes(path->last(), out));
            // Checked here directly because the fixed paths leave the loop before the cost
            // comparison.
            if (dbl && darts == 3) {
                for (int i = 0; i + 1 < path->size(); ++i) {
                    QVERIFY((*path)[i] != QLatin1String("25"));
                    QVERIFY((*path)[i] != QLatin1String("Bull"));
                }
            }
            // The fixed double-out paths also serve master out.
            if (dbl && darts == 3 && rest >= 61 && rest <= 170 && !isBogeyRest(rest)) continue;
            QCOMPARE(int(path->size()), bestDarts);
            QCOMPARE(pathCost(*path, out), bestCost);
        }
    }

    void suggestions_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("darts");
        QTest::addColumn<Out>("out");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("170 from the table") << 170 << 3 << Out::Double << words("T20 T20 Bull");
        QTest::newRow("99 from the table") << 99 << 3 << Out::Double << words("T19 S10 D16");
        QTest::newRow("122 from the table") << 122 << 3 << Out::Double << words("T18 S18 Bull");
        QTest::newRow("61 from the table") << 61 << 3 << Out::Double << words("T15 D8");
        QTest::newRow("60 searched") << 60 << 3 << Out::Double << words("S20 D20");
        QTest::newRow("50") << 50 << 3 << Out::Double << words("Bull");
        QTest::newRow("40") << 40 << 3 << Out::Double << words("D20");
        QTest::newRow("3") << 3 << 3 << Out::Double << words("S1 D1");
        QTest::newRow("2") << 2 << 3 << Out::Double << words("D1");
        // An empty list stands for no finish; suggestions() turns a null result into one before
        // comparing.
        QTest::newRow("1") << 1 << 3 << Out::Double << QStringList();
        QTest::newRow("169") << 169 << 3 << Out::Double << QStringList();
        QTest::newRow("61 two darts") << 61 << 2 << Out::Double << words("T7 D20");
        QTest::newRow("100 two darts") << 100 << 2 << Out::Double << words("T20 D20");
        QTest::newRow("100 one dart") << 100 << 1 << Out::Double << QStringList();
        // S6, D3 and T2 each cost 1000 under single out, so the cost check in everyRest cannot
        // tell them apart; this row pins the choice to T2.
        QTest::newRow("single 6") << 6 << 3 << Out::Single << words("T2");
        QTest::newRow("single 180") << 180 << 3 << Out::Single << words("T20 T20 T20");
        QTest::newRow("single 179") << 179 << 3 << Out::Single << QStringList();
        // One dart at 1000 + 500 beats S1 D1 at 2000 + 190 + 4.
        QTest::newRow("master 3") << 3 << 3 << Out::Master << words("T1");
        // A closing treble costs 500 whichever it is, so the set-up decides: T20 T20 costs 0 and
        // leaves T17.
        QTest::newRow("master 171") << 171 << 3 << Out::Master << words("T20 T20 T17");
    }
    void suggestions() {
        QFETCH(int, rest);
        QFETCH(int, darts);
        QFETCH(Out, out);
        QFETCH(QStringList, path);
        const QStringList *got = suggestFinish(rest, darts, out != Out::Single, out == Out::Master);
        QCOMPARE(got ? *got : QStringList(), path);
    }

    void tableHasEveryFinishableRest() {
        for (int rest = 61; rest <= 170; ++rest) {
            const QStringList *path = suggestFinish(rest);
            QCOMPARE(!path, isBogeyRest(rest));
        }
        // Two paths are pinned by name, since everyRest does not compare the cost of the table's
        // paths.
        QCOMPARE(*suggestFinish(121), words("T20 T11 D14"));
        QCOMPARE(*suggestFinish(158), words("T20 T20 D19"));
    }

    void answersComeFromTheCache() {
        resetCheckoutCacheForTests();
        const QStringList *first = suggestFinish(77, 2, true);
        // Without this check two null results would compare equal below.
        QVERIFY(first);
        // Compares pointers, not lists: the second call must return the very same stored object.
        QCOMPARE(suggestFinish(77, 2, true), first);
        // Master out counts as double out whatever the flag says.
        QCOMPARE(suggestFinish(77, 2, false, true), suggestFinish(77, 2, true, true));
        QVERIFY(!suggestFinish(1));
        QVERIFY(!suggestFinish(1));
    }

    void minimumDarts_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<Out>("out");
        QTest::addColumn<int>("darts"); // 0: none
        QTest::newRow("2 double") << 2 << Out::Double << 1;
        QTest::newRow("3 double") << 3 << Out::Double << 2;
        QTest::newRow("50 double") << 50 << Out::Double << 1;
        QTest::newRow("99 double") << 99 << Out::Double << 3;
        QTest::newRow("159 double") << 159 << Out::Double << 0;
        QTest::newRow("170 double") << 170 << Out::Double << 3;
        QTest::newRow("171 double") << 171 << Out::Double << 0;
        QTest::newRow("1 double") << 1 << Out::Double << 0;
        QTest::newRow("179 single") << 179 << Out::Single << 0;
        QTest::newRow("1 single") << 1 << Out::Single << 1;
        QTest::newRow("0 single") << 0 << Out::Single << 0;
        QTest::newRow("1 master") << 1 << Out::Master << 0;
        QTest::newRow("2 master") << 2 << Out::Master << 1;
        QTest::newRow("180 master") << 180 << Out::Master << 3;
    }
    void minimumDarts() {
        QFETCH(int, rest);
        QFETCH(Out, out);
        QFETCH(int, darts);
        // A real minimum is at least 1, so 0 is free to stand for no finish.
        QCOMPARE(minCheckoutDarts(rest, out != Out::Single, out == Out::Master).value_or(0), darts);
    }

    void minimumDartsMatchesSearch() {
        for (int o = 0; o < 3; ++o)
            for (int rest = 0; rest <= 182; ++rest) {
                const Out out = Out(o);
                const auto m = minCheckoutDarts(rest, out != Out::Single, out == Out::Master);
                // The condition is the whole && expression: 0 is expected outright only for double
                // out with a bogey or a rest above 170; otherwise the search with three darts
                // decides.
                const int expected = out == Out::Double && (rest > 170 || isBogeyRest(rest)) ? 0 : bestFinish(rest, 3, out).first;
                QCOMPARE(m.value_or(0), expected);
            }
    }

    void restMarks_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<Out>("out");
        QTest::addColumn<RestMark>("mark");
        QTest::newRow("170") << 170 << Out::Double << RestMark::Finish;
        QTest::newRow("169") << 169 << Out::Double << RestMark::Bogey;
        // 171 lies above 170, the highest double-out finish, and gets no mark, while 169 lies
        // below it and is a bogey.
        QTest::newRow("171") << 171 << Out::Double << RestMark::None;
        QTest::newRow("1") << 1 << Out::Double << RestMark::None;
        QTest::newRow("0") << 0 << Out::Double << RestMark::None;
        QTest::newRow("-4") << -4 << Out::Double << RestMark::None;
        // Under single out the highest finish is 180, so 179 still lies below it and counts as a
        // bogey.
        QTest::newRow("single 179") << 179 << Out::Single << RestMark::Bogey;
        QTest::newRow("single 180") << 180 << Out::Single << RestMark::Finish;
        QTest::newRow("master 179") << 179 << Out::Master << RestMark::Bogey;
        QTest::newRow("master 1") << 1 << Out::Master << RestMark::None;
    }
    void restMarks() {
        QFETCH(int, rest);
        QFETCH(Out, out);
        QFETCH(RestMark, mark);
        QCOMPARE(restMark(rest, out != Out::Single, out == Out::Master), mark);
    }

    void restMarkTexts() {
        QCOMPARE(restMarkText(RestMark::None), QStringLiteral("RestMark.none"));
        QCOMPARE(restMarkText(RestMark::Finish), QStringLiteral("RestMark.finish"));
        QCOMPARE(restMarkName(RestMark::Bogey), QStringLiteral("bogey"));
    }

    void possibleScores() {
        for (int n : {0, 162, 164, 165, 167, 168, 170, 171, 174, 177, 180}) QVERIFY2(isPossibleScore(n), qPrintable(QString::number(n)));
        for (int n : {-1, -60, 163, 166, 169, 172, 173, 175, 176, 178, 179, 181}) QVERIFY2(!isPossibleScore(n), qPrintable(QString::number(n)));
    }
};

QTEST_GUILESS_MAIN(TestX01)
#include "tst_x01.moc"
