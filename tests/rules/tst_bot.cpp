// Computer opponents: the board geometry, aiming, scripted visits and the
// levels' averages over many seeded legs.

#include "rules/bot.h"
#include "rules/local_game.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

namespace {

// A random source that makes Bot's normal deviates come out as the given
// values, in order (two per dart: x, then y).
RandomSource deviates(QList<double> gs) {
    // Undoes the usual transform sqrt(-2 ln(1-u)) * cos(2πv): the first number of each pair sets
    // the size, the second the sign. For g = -2 the pair is 0.865 and 0.5, which gives radius 2
    // and a half turn, so -2. The list is shared because a copied source must go on taking from
    // the same queue.
    auto uniforms = std::make_shared<QList<double>>();
    for (double g : gs) {
        uniforms->append(1.0 - std::exp(-g * g / 2));
        uniforms->append(g >= 0 ? 0.0 : 0.5);
    }
    // An exhausted list yields 0.0, a deviate of 0, so further darts land exactly where they are
    // aimed.
    return [uniforms] { return uniforms->isEmpty() ? 0.0 : uniforms->takeFirst(); };
}

// The deviates that take a dart aimed at `aimed` to the centre of `hit`.
QList<double> landOn(const QString &aimed, const QString &hit, double sigma) {
    // A deviate is the offset divided by the scatter, so sigma has to be the one Bot uses for that
    // dart. From D20 to S20 the offset is 134.5 - 166 = -31.5 mm in y.
    const QPointF from = aimPoint(aimed);
    const QPointF to = aimPoint(hit);
    return {(to.x() - from.x()) / sigma, (to.y() - from.y()) / sigma};
}

// byId() gives null for an unknown id, so callers must name an existing level.
const BotLevel &level(const char *id) { return *BotLevel::byId(QString::fromLatin1(id)); }

QStringList segmentsOf(const BotVisit &v) {
    QStringList list;
    for (const BotDart &d : v.darts) list.append(d.segment);
    return list;
}

} // namespace

// Builds up from the geometry to scripted visits and then to seeded play. The scripts take their
// offsets from aimPoint(), so when geometry tests and visit tests fail together, look at the
// geometry first.
class TestBot : public QObject {
    Q_OBJECT
private slots:
    void aimPoints_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPointF>("point");
        // Millimetres from the centre, with x to the right and y up. The points are the middles of
        // the beds: 103 lies between 99 and 107, 166 between 162 and 170, and 134.5 between 107
        // and 162.
        QTest::newRow("T20") << "T20" << QPointF(0, 103);
        QTest::newRow("D20") << "D20" << QPointF(0, 166);
        QTest::newRow("S20") << "S20" << QPointF(0, 134.5);
        QTest::newRow("T6") << "T6" << QPointF(103, 0);
        QTest::newRow("D3") << "D3" << QPointF(0, -166);
        QTest::newRow("Bull") << "Bull" << QPointF(0, 0);
        // The outer bull is aimed at through the centre, so a perfect dart at 25 scores Bull.
        QTest::newRow("25") << "25" << QPointF(0, 0);
    }
    void aimPoints() {
        QFETCH(QString, target);
        QFETCH(QPointF, point);
        const QPointF p = aimPoint(target);
        // An absolute tolerance, because sine and cosine leave tiny remainders where 0 is
        // expected, for instance in the y of T6.
        QVERIFY2(std::abs(p.x() - point.x()) < 1e-9 && std::abs(p.y() - point.y()) < 1e-9, qPrintable(target));
    }

    // Every bed's aim point lies inside that bed.
    void everyBedHitsItself() {
        // 25 is left out on purpose: its aim point is the centre, which dartAt() calls Bull.
        QStringList beds{QStringLiteral("Bull")};
        for (int n = 1; n <= 20; ++n)
            for (const char *kind : {"S", "D", "T"}) beds.append(QString::fromLatin1(kind) + QString::number(n));
        for (const QString &bed : beds) {
            const QPointF p = aimPoint(bed);
            QCOMPARE(dartAt(p.x(), p.y()).segment, bed);
        }
    }

    void beds_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("isDouble");
        // A radius right on an outer edge still belongs to the bed inside it: 6.35 is Bull, 15.9
        // is 25 and 170 is a double, while 170.01 scores nothing.
        QTest::newRow("bull edge") << QPointF(0, 6.35) << "Bull" << 50 << true;
        QTest::newRow("outer bull edge") << QPointF(0, 15.9) << "25" << 25 << false;
        QTest::newRow("double edge") << QPointF(0, 170) << "D20" << 40 << true;
        QTest::newRow("off the board") << QPointF(0, 170.01) << "0" << 0 << false;
        // Inner edges belong to the ring: 99 is already a treble and 162 already a double.
        QTest::newRow("treble inner edge") << QPointF(0, 99) << "T20" << 60 << false;
        QTest::newRow("below the treble") << QPointF(0, 98.9) << "S20" << 20 << false;
        QTest::newRow("double inner edge") << QPointF(0, -162) << "D3" << 6 << true;
        QTest::newRow("left") << QPointF(-120, 0) << "S11" << 11 << false;
        // A sector is 18° wide, so 20 reaches 9° to either side of the top. At 9.01° the dart is
        // just inside 1, and radius 50 lies in the single bed.
        QTest::newRow("sector border right of 20") << QPointF(std::sin(9.01 * M_PI / 180) * 50, std::cos(9.01 * M_PI / 180) * 50)
                                                   << "S1" << 1 << false;
    }
    void beds() {
        QFETCH(QPointF, point);
        QFETCH(QString, segment);
        QFETCH(int, value);
        QFETCH(bool, isDouble);
        const BotDart d = dartAt(point.x(), point.y());
        QCOMPARE(d.segment, segment);
        QCOMPARE(d.value, value);
        QCOMPARE(d.isDouble, isDouble);
    }

    void aiming_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("darts");
        QTest::addColumn<bool>("doubleOut");
        QTest::addColumn<QString>("target");
        QTest::newRow("170") << 170 << 3 << true << "T20";
        QTest::newRow("100 one dart") << 100 << 1 << true << "T20";
        // With one dart left the bot sets up a double: 61 - 25 leaves 36, 62 - 30 leaves 32, 60 -
        // 20 leaves 40 and 9 - 1 leaves 8. A rest of 50 is finished at once on Bull.
        QTest::newRow("61 one dart") << 61 << 1 << true << "25";
        QTest::newRow("62 one dart") << 62 << 1 << true << "T10";
        QTest::newRow("60 one dart") << 60 << 1 << true << "S20";
        QTest::newRow("9 one dart") << 9 << 1 << true << "S1";
        QTest::newRow("50 one dart") << 50 << 1 << true << "Bull";
        // 169 cannot be finished with three darts, so the bot simply scores.
        QTest::newRow("bogey 169") << 169 << 3 << true << "T20";
        QTest::newRow("501") << 501 << 3 << true << "T20";
        // Without double out the treble itself ends the leg, where the same rest under double out
        // asks for S20.
        QTest::newRow("single out 60") << 60 << 1 << false << "T20";
        QTest::newRow("single out 501") << 501 << 3 << false << "T20";
    }
    void aiming() {
        QFETCH(int, rest);
        QFETCH(int, darts);
        QFETCH(bool, doubleOut);
        QFETCH(QString, target);
        // aim() is asked without a throw, so the random source may be empty.
        const Bot bot(level("oberliga"), deviates({}));
        QCOMPARE(bot.aim(rest, darts, doubleOut, false), target);
    }

    void needsDoubleIn() {
        const BotLevel &l = level("bundesliga");
        // The scripted darts aimed at a double are scaled with 0.8 of the level's sigma. Keep this
        // in step with the scatter Bot uses for doubles, or the darts drift from the centres meant
        // here.
        const double ds = l.sigmaMm * 0.8;
        QList<double> gs = landOn("D20", "S20", ds); // a single 20: does not count yet
        gs += QList<double>{0, 0, 0, 0};              // D20, then T20
        Bot bot(l, deviates(gs));
        const BotVisit v = bot.playVisit(501, true, false, true);
        QCOMPARE(segmentsOf(v), (QStringList{"S20", "D20", "T20"}));
        // The first S20 counts 0, the opening double counts itself: 0 + 40 + 60 = 100.
        QCOMPARE(v.points, 100);
        QVERIFY(!v.bust && !v.checkout);
    }

    void scriptedDoubleOutVisits() {
        const BotLevel &l = level("bezirksliga");
        const double ds = l.sigmaMm * 0.8;
        {
            // S16 instead of D16 leaves 16; the visit goes on and D8 checks out.
            Bot bot(l, deviates(landOn("D16", "S16", ds) + QList<double>{0, 0}));
            const BotVisit v = bot.playVisit(32, true, false, false);
            // The checkout ends the visit after two darts; the third is not thrown.
            QCOMPARE(segmentsOf(v), (QStringList{"S16", "D8"}));
            QVERIFY(v.checkout);
            QCOMPARE(v.points, 32);
        }
        {
            // S2 for D2, then S1 for D1 leaves 1: a bust worth the darts that counted.
            Bot bot(l, deviates(landOn("D2", "S2", ds) + landOn("D1", "S1", ds)));
            // 4 - 2 leaves 2 and 2 - 1 leaves 1, which no double can finish, so the visit stops
            // there with 2 + 1 = 3 points.
            const BotVisit v = bot.playVisit(4, true, false, false);
            QCOMPARE(segmentsOf(v), (QStringList{"S2", "S1"}));
            QVERIFY(v.bust);
            QCOMPARE(v.points, 3);
            LocalGame g(true, 1, {QStringLiteral("Bot")}, 4, {{0, l.levelId}});
            g.recompute();
            // The bust is handed over with two darts, yet the game books three and puts the rest
            // back to 4.
            QVERIFY(g.add(v.points, int(v.darts.size()), v.bust));
            QCOMPARE(g.visits.last().darts, 3);
            QCOMPARE(g.remaining()[0], 4);
        }
        {
            // Master out: a treble that meets the rest checks out.
            Bot bot(l, deviates({0, 0}));
            const BotVisit v = bot.playVisit(3, false, true, false);
            QCOMPARE(segmentsOf(v), (QStringList{"T1"}));
            QVERIFY(v.checkout);
        }
    }

    void levels() {
        // visitsAreConsistent() picks levels with i % 5 and relies on this number.
        QCOMPARE(BotLevel::all().size(), 5);
        QVERIFY(!BotLevel::byId(QStringLiteral("x")));
        QCOMPARE(BotLevel::byId(QStringLiteral("oberliga"))->avgLabel(), QStringLiteral("Ø 60–65"));
        QCOMPARE(BotLevel::byId(QStringLiteral("kreisklasse"))->persona, QStringLiteral("Kreisklassen-Kalle"));
        // The order matters too: levelAverages() expects each level to need fewer darts than the
        // one before.
        QCOMPARE(BotLevel::all().last().levelId, QStringLiteral("bundesliga"));
    }

    // Whatever the scatter does, a visit adds up: a checkout takes the rest
    // with a legal last dart, a bust overshoots, every other visit has three darts.
    void visitsAreConsistent() {
        // A fixed seed gives the same visits on each run, so a failure can be repeated.
        QRandomGenerator rng(7);
        // 5 levels, 3 rules and every seventh visit with double in share no common factor, so all
        // 105 combinations come up, at least 28 times each.
        for (int i = 0; i < 3000; ++i) {
            const BotLevel &l = BotLevel::all()[i % 5];
            const int rule = i % 3; // single, double, master out
            const bool doubleOut = rule != 0;
            const bool masterOut = rule == 2;
            const bool needsIn = i % 7 == 0;
            // Rests from 2 to 501; a rest of 1 could not be finished under double out.
            const int rest = 2 + int(rng.bounded(500));
            Bot bot(l, randomSourceOf(rng));
            const BotVisit v = bot.playVisit(rest, doubleOut, masterOut, needsIn);
            QVERIFY(!v.darts.isEmpty() && v.darts.size() <= 3);
            int counted = 0;
            bool in = !needsIn;
            // Counts the darts again, independently of Bot: darts before the first double are
            // worth nothing, that double counts already.
            for (const BotDart &d : v.darts) {
                if (!in && !d.isDouble) continue;
                in = true;
                counted += d.value;
            }
            QCOMPARE(v.points, v.checkout ? rest : counted);
            if (v.checkout) {
                QCOMPARE(counted, rest);
                const BotDart &last = v.darts.last();
                QVERIFY(!doubleOut || last.isDouble || (masterOut && last.segment.startsWith(QLatin1Char('T'))));
            } else if (v.bust) {
                const int left = rest - counted;
                // With double or master out, a bust also covers a rest of 1 and a rest of 0
                // reached with the wrong last dart, such as S20 on 20.
                QVERIFY(left < 0 || (doubleOut && left <= 1));
            } else {
                QCOMPARE(v.darts.size(), 3);
                QVERIFY(rest - counted > (doubleOut ? 1 : 0));
            }
        }
    }

    // Each level, over many seeded legs of 501 double out, throws the average it advertises.
    void levelAverages() {
        // Higher than any real count, so the first level passes the comparison below.
        double previousDarts = 1e9;
        for (const BotLevel &l : BotLevel::all()) {
            // Seeded anew for each level, so that one level's result does not depend on how many
            // numbers the levels before it used.
            QRandomGenerator rng(42);
            qint64 points = 0, darts = 0;
            const int legs = 400;
            for (int leg = 0; leg < legs; ++leg) {
                LocalGame g(true, 1, {QStringLiteral("Bot")}, 501, {{0, l.levelId}});
                g.recompute();
                while (!g.winner()) {
                    // The bot is made anew for each visit; the rest and the darts thrown so far
                    // are carried by the game.
                    Bot bot(l, randomSourceOf(rng));
                    const BotVisit v = bot.playVisit(g.remaining()[0], true, false, false);
                    g.add(v.points, int(v.darts.size()), v.bust);
                }
                // Taken from the game and not from the visits, so busts count the way the game
                // books them.
                points += g.stats()[0].points;
                darts += g.stats()[0].darts;
            }
            // Total points over total darts, times three: one leg of 501 in 25 darts gives 60.12.
            // The cast keeps the division from dropping the fraction.
            const double average = double(points) / darts * 3;
            QVERIFY2(average >= l.avgFrom && average <= l.avgTo, qPrintable(QStringLiteral("%1: %2").arg(l.levelId).arg(average)));
            const double dartsPerLeg = double(darts) / legs;
            QVERIFY(dartsPerLeg < previousDarts);
            previousDarts = dartsPerLeg;
        }
    }
};

QTEST_GUILESS_MAIN(TestBot)
#include "tst_bot.moc"
