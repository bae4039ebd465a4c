// The online scorer's rules read off a game payload: the checks of a visit
// and its questions, the request body, the values derived from the
// payload and what the screen and the scoreboard show of it.

#include "scorer_games.h"

#include "screens/scorer/scorer_display.h"
#include "screens/scorer/scorer_screen_state.h"
#include "screens/scorer/scorer_ending.h"
#include "screens/scorer/visit_entry.h"
#include "ui/layout_rules.h"

#include <QTest>

using namespace scorer;

namespace {

// Flattens a plan into one line so that a table row can compare all of it at once. Absent
// optionals add no part, so a question asked by mistake fails the comparison just as a missing one
// does. The order is fixed: score, checkout, darts, darts question, thrower question.
QString planText(const std::variant<QString, VisitEntry::Plan> &v) {
    if (const QString *e = std::get_if<QString>(&v)) return QStringLiteral("error: ") + *e;
    const VisitEntry::Plan p = std::get<VisitEntry::Plan>(v);
    QStringList parts{QString::number(p.score)};
    if (p.checkout) parts << QStringLiteral("checkout");
    if (p.darts) parts << QStringLiteral("darts %1").arg(*p.darts);
    if (p.askDartsFrom) parts << QStringLiteral("ask darts from %1").arg(*p.askDartsFrom);
    if (p.askThrower) parts << QStringLiteral("ask: ") + *p.askThrower;
    return parts.join(QStringLiteral(" | "));
}

// A state that shows the payload, without a server.
std::unique_ptr<ScorerScreenState> showing(const QJsonObject &payload, ScorerArgs args = {}) {
    // The state is a QObject, which can be neither copied nor moved, so it is handed out by
    // pointer and the caller owns it.
    auto s = std::make_unique<ScorerScreenState>();
    // Only empty names get a default. The players below are set regardless, so any list a test
    // puts into args.players is replaced.
    if (args.homeTeamName.isEmpty()) args.homeTeamName = QStringLiteral("DC Blau");
    if (args.awayTeamName.isEmpty()) args.awayTeamName = QStringLiteral("SV Rot");
    args.players = ScorerArgs::playersFrom(QVariant(players()));
    // The arguments go in before the payload, so the state already knows the team names and
    // players when the game arrives.
    s->setArgs(args);
    s->showPayload(payload);
    return s;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestScorerRules : public QObject {
    Q_OBJECT

private slots:
    // What a score turns into: refusals, the checkout darts and, in doubles, the thrower question.
    void plan_data() {
        // The column names and types must match the QFETCH lines in plan(), because they are
        // looked up at run time and not by the compiler.
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("darts"); // 0: none given
        QTest::addColumn<QString>("plan");
        const QJsonObject doubles{{"type", "double"}, {"homePlayerIds", QJsonArray{1, 3}}, {"awayPlayerIds", QJsonArray{2, 4}}};
        QTest::newRow("181") << payload() << 181 << 0 << "error: Maximal 180 pro Aufnahme";
        QTest::newRow("180 in singles asks nothing") << payload() << 180 << 0 << "180";
        QTest::newRow("an empty entry is a 0") << payload() << 0 << 0 << "0";
        // 40 is one double (D20), so the question starts at one dart. The 100 in the next row
        // needs two, T20 and D20.
        QTest::newRow("checkout asks from one dart") << withRest(40) << 40 << 0 << "40 | checkout | ask darts from 1";
        QTest::newRow("checkout of 100 from two") << withRest(100) << 100 << 0 << "100 | checkout | ask darts from 2";
        QTest::newRow("given darts are kept") << withRest(100) << 100 << 2 << "100 | checkout | darts 2";
        // The default game starts at 501, so 60 leaves 441. The darts given are dropped because
        // only a checkout carries a dart count.
        QTest::newRow("darts of no checkout go") << payload() << 60 << 2 << "60";
        // 169 cannot be finished with three darts, so a score equal to the rest is not enough to
        // make a checkout.
        QTest::newRow("the rest without a suggestion is no checkout") << withRest(169) << 169 << 0 << "169";
        QTest::newRow("doubles 180 asks who threw")
            << payload({}, doubles) << 180 << 0 << "180 | ask: 180 – wer hat geworfen?";
        // A copy, so the changed start score stays out of the shared doubles object and the rows
        // built from it.
        QJsonObject doubles120 = doubles;
        // With no visits yet the start score is the rest, so scoring 120 brings it to exactly 0.
        doubles120.insert("startScore", 120);
        QTest::newRow("doubles checkout 120 asks who finished")
            << payload({}, doubles120) << 120 << 0
            << "120 | checkout | ask darts from 3 | ask: High Finish 120 – wer hat gecheckt?";
        QJsonObject doubles99 = doubles;
        doubles99.insert("startScore", 99);
        // The counterpart to the 120 above: a finish of 99 is too low for the thrower question,
        // and the given 3 darts answer the other one.
        QTest::newRow("doubles checkout 99 asks no thrower") << payload({}, doubles99) << 99 << 3 << "99 | checkout | darts 3";
        QJsonObject doubles172 = doubles;
        doubles172.insert("startScore", 172);
        // 172 - 171 leaves 1, which no double can finish, so the visit is a bust and nobody needs
        // to be credited with the 171.
        QTest::newRow("doubles 171 leaving 1 asks nothing") << payload({}, doubles172) << 171 << 0 << "171";
        QJsonObject doubles170 = doubles;
        doubles170.insert("startScore", 170);
        // 171 is more than the rest of 170, the other way to bust. The plan still carries the
        // score as entered and is no error.
        QTest::newRow("doubles 171 over the rest asks nothing") << payload({}, doubles170) << 171 << 0 << "171";
    }
    void plan() {
        QFETCH(QJsonObject, game);
        QFETCH(int, score);
        QFETCH(int, darts);
        QFETCH(QString, plan);
        // The table writes "none given" as 0, which has to become an empty optional here, or the
        // plan would see a count of zero darts.
        const auto planned = VisitEntry::plan(ScorerGame(game), score, darts ? std::optional<int>(darts) : std::nullopt);
        QCOMPARE(planText(planned), plan);
    }

    // A server suggestion for a rest our checkout rules do not finish: its length is the minimum.
    void suggestionLengthIsTheMinimum() {
        QJsonObject p = withRest(169);
        // toObject() returns a copy, so each level is changed on its own and then written back
        // from the inside out. Without those assignments the payload would keep its old
        // suggestion.
        QJsonObject state = p["state"].toObject();
        QJsonObject current = state["current"].toObject();
        current["suggestion"] = QJsonArray{"T20", "T19", "D26"};
        state["current"] = current;
        p["state"] = state;
        // The same rest without a suggestion gives plain "169" in the table above. Here the three
        // suggested darts make it a checkout and set the lowest count to ask for.
        QCOMPARE(planText(VisitEntry::plan(ScorerGame(p), 169, std::nullopt)), QStringLiteral("169 | checkout | ask darts from 3"));
    }

    void requestBody() {
        // Empty optionals are left out of the body and not sent as null, while an expectedSeq of 0
        // is still sent. Comparing bytes also pins the key order and the compact form.
        QCOMPARE(VisitEntry::body({60, std::nullopt, std::nullopt, 0}).toJson(), QByteArray(R"({"score":60,"expectedSeq":0})"));
        QCOMPARE(VisitEntry::body({100, 2, 7, 12}).toJson(), QByteArray(R"({"score":100,"darts":2,"playerId":7,"expectedSeq":12})"));
    }

    void derivedValues() {
        // Leg 1 won by home, leg 2 under way: away to throw.
        QJsonArray visits;
        // Home has the even places: 180 + 180 + 141 = 501, which wins the leg. Away has 100 + 100
        // and stays at 301.
        const QList<int> leg1{180, 100, 180, 100, 141};
        for (int i = 0; i < leg1.size(); ++i) {
            const bool home = i % 2 == 0;
            visits.append(visit(i + 1, 1, home ? "home" : "away", leg1[i], 3, false, i == 4, home ? 1 : 2));
        }
        // Away opens leg 2 because home opened leg 1. After one visit each the turn is back with
        // away.
        visits.append(visit(6, 2, "away", 60, 3, false, false, 2));
        visits.append(visit(7, 2, "home", 26, 3, false, false, 1));
        const ScorerGame g(payload(visits));
        QCOMPARE(g.turn(), std::optional<Side>(Side::Away));
        QCOMPARE(g.legNo(), std::optional<int>(2));
        // Only the running leg counts towards the rest: 501 - 26 = 475 for home and 501 - 60 = 441
        // for away.
        QCOMPARE(g.remaining(Side::Home), 475);
        QCOMPARE(g.remaining(Side::Away), 441);
        QCOMPARE(g.legs(Side::Home), 1);
        QCOMPARE(g.lastSeq(), 7);
        // Swapping is possible only before the first visit; the payload without visits at the end
        // of this test is the opposite case.
        QVERIFY(!g.canSwap());
        // Home has one visit in the running leg, and with its three from leg 1 that makes four in
        // the game.
        QCOMPARE(g.legVisits(Side::Home).size(), 1);
        QCOMPARE(g.gameVisits(Side::Home).size(), 4);
        // 527 points in 12 darts; 260 in 9.
        QCOMPARE(g.average(Side::Home), QStringLiteral("131.8"));
        // The average is points per three darts: 260 / 9 * 3 = 86.67, and for home 527 / 12 * 3 =
        // 131.75, both rounded to one decimal.
        QCOMPARE(g.average(Side::Away), QStringLiteral("86.7"));
        // With no darts thrown there is nothing to divide by, so a dash is shown in place of a
        // number.
        QCOMPARE(ScorerGame(payload()).average(Side::Home), QStringLiteral("–"));
        QVERIFY(ScorerGame(payload()).canSwap());
    }

    // The statistics beside the running game count the side's visits of the
    // whole game; a record of no side (a server's slip) counts for neither.
    void statisticsCountTheGamesVisits() {
        // The scores alternate starting with home, so home has 180, 171 and 60, and away has 140,
        // 100 and 45.
        QJsonArray visits = opening({180, 140, 171, 100, 60, 45});
        visits.append(visit(7, 2, "home", 140, 3, true, false, 1)); // a bust counts in no band
        visits.append(visit(8, 2, "away", 175));
        QJsonObject p = payload(visits);
        auto bands = [](const ScorerGame &g, Side side) {
            QStringList out;
            // Only the rows whose label ends in a plus sign are bands, so the other statistics can
            // change without touching this test.
            for (const auto &[label, value] : ScorerDisplay::stats(g, side))
                if (label.endsWith(QLatin1Char('+'))) out << label + QLatin1Char(' ') + value;
            return out.join(QStringLiteral(", "));
        };
        // A visit counts in its highest band alone: 180 and 171 both land in 171+ and add nothing
        // to 100+ or 140+.
        QCOMPARE(bands(ScorerGame(p), Side::Home), QStringLiteral("100+ 0, 140+ 0, 171+ 2"));
        QCOMPARE(bands(ScorerGame(p), Side::Away), QStringLiteral("100+ 1, 140+ 1, 171+ 1"));
        visits.append(visit(9, 2, "west", 180));
        // The payload holds its own copy of the list, so the appended record reaches it only
        // through this assignment.
        p["allVisits"] = visits;
        QCOMPARE(bands(ScorerGame(p), Side::Home), QStringLiteral("100+ 0, 140+ 0, 171+ 2"));
        QCOMPARE(bands(ScorerGame(p), Side::Away), QStringLiteral("100+ 1, 140+ 1, 171+ 1"));
    }

    void finishedGameReadsTheLastLeg() {
        QJsonArray visits;
        visits.append(visit(1, 1, "home", 40, 1, false, true, 1));
        const ScorerGame g(payload(visits, {{"legsToWin", 1}, {"startScore", 40}}));
        QVERIFY(g.finished());
        // Once the game is over there is no current leg, so the rests below must come from the
        // last one played: 0 for the winner and an untouched 40 for away.
        QVERIFY(!g.current());
        QCOMPARE(g.winner(), std::optional<Side>(Side::Home));
        QCOMPARE(g.remaining(Side::Home), 0);
        QCOMPARE(g.remaining(Side::Away), 40);
        QVERIFY(!g.canSwap());
    }

    void unusablePayloads_data() {
        // The column holds a QJsonValue and not an object, so that a row can also pass something
        // that is no object at all.
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("no object") << QJsonValue(QJsonArray{});
        QTest::newRow("no game") << QJsonValue(QJsonObject{{"lastSeq", 0}});
        QTest::newRow("player ids as texts") << QJsonValue(payload({}, {{"homePlayerIds", QJsonArray{"a"}}}));
        QTest::newRow("visits no list") << QJsonValue(QJsonObject{{"game", gameObject()}, {"allVisits", 3}});
    }
    void unusablePayloads() {
        QFETCH(QJsonValue, value);
        QVERIFY(scorerPayloadError(value).has_value());
        // The counter-check: a sound payload yields no error, so a check that refused everything
        // would fail here.
        QVERIFY(!scorerPayloadError(payload(opening({60, 45}))));
    }

    void titles_data() {
        QTest::addColumn<QJsonObject>("game");
        // An invalid QVariant means no tournament; titles() then leaves tournamentId at its
        // default.
        QTest::addColumn<QVariant>("tournament");
        QTest::addColumn<bool>("training");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("keyboard");
        QTest::newRow("fixture game on a board") << payload(opening({60})) << QVariant() << false
                                                 << "Board 3 · Spiel 2 · 501 · Best of 3 · Leg 1" << "Board 3 · Spiel 2 · 501";
        QTest::newRow("no board") << payload({}, {{"board", QJsonValue()}}) << QVariant() << false
                                  << "Spiel 2 · 501 · Best of 3 · Leg 1" << "Spiel 2 · 501";
        QTest::newRow("tournament: the label") << payload({}, {{"board", QJsonValue()}}) << QVariant(9) << false
                                               << "DC Blau · 501 · Best of 3 · Leg 1" << "DC Blau · 501";
        // Without a first starter no leg is under way, so the title drops its "Leg 1" part.
        QTest::newRow("training, no starter yet") << payload({}, {{"board", QJsonValue()}, {"firstStarter", QJsonValue()}})
                                                  << QVariant() << true << "DC Blau · 501 · Best of 3" << "DC Blau · 501";
    }
    void titles() {
        QFETCH(QJsonObject, game);
        QFETCH(QVariant, tournament);
        QFETCH(bool, training);
        QFETCH(QString, pad);
        QFETCH(QString, keyboard);
        ScorerArgs args;
        args.training = training;
        if (tournament.isValid()) args.tournamentId = tournament.toInt();
        const auto s = showing(game, args);
        QCOMPARE(ScorerDisplay::title(*s, false), pad);
        QCOMPARE(ScorerDisplay::title(*s, true), keyboard);
    }

    void layouts_data() {
        QTest::addColumn<QSizeF>("body");
        QTest::addColumn<bool>("keyboardLayout");
        QTest::addColumn<bool>("darts");
        QTest::addColumn<QString>("shape");
        QTest::newRow("large desktop") << QSizeF(1280, 660) << true << false << "keyboard";
        QTest::newRow("just 760 x 420") << QSizeF(760, 420) << true << false << "keyboard";
        // Wider than the 760 of the row above but lower than its 420, so the height alone rules
        // the keyboard layout out.
        QTest::newRow("800 x 400 desktop") << QSizeF(800, 400) << true << false << "side by side";
        QTest::newRow("dart input never keyboard") << QSizeF(1280, 660) << true << true << "side by side";
        QTest::newRow("tablet landscape") << QSizeF(1280, 660) << false << false << "side by side";
        // Narrower than the stacked 650 x 560 below, yet side by side: the low height decides, not
        // the width alone.
        QTest::newRow("low but narrow landscape") << QSizeF(620, 400) << false << false << "side by side";
        QTest::newRow("narrow landscape") << QSizeF(650, 560) << false << false << "stacked";
        QTest::newRow("portrait") << QSizeF(480, 800) << false << false << "stacked";
    }
    void layouts() {
        QFETCH(QSizeF, body);
        QFETCH(bool, keyboardLayout);
        QFETCH(bool, darts);
        QFETCH(QString, shape);
        const ScorerLayout l = ScorerDisplay::layout(body, keyboardLayout, darts);
        // The keyboard flag is asked first, so whatever landscape says in a keyboard layout does
        // not matter here.
        const QString got = l.keyboard ? QStringLiteral("keyboard") : l.landscape ? QStringLiteral("side by side") : QStringLiteral("stacked");
        QCOMPARE(got, shape);
        // The pad is measured against the shared layout rule for the same body, so a change to
        // that rule needs no new numbers in the table.
        if (shape == QLatin1String("side by side")) QCOMPARE(l.padWidth, scorerPadWidth(body));
        if (shape == QLatin1String("stacked")) QCOMPARE(l.padHeight, portraitPadHeight(body));
    }

    void boardOfARunningGame() {
        const auto s = showing(payload(opening({60, 100, 140})));
        const BoardState b = ScorerDisplay::board(*s);
        QCOMPARE(b.title, QStringLiteral("Spiel 2 · 501 · Best of 3"));
        QCOMPARE(b.info, std::optional<QString>(QStringLiteral("Leg 1")));
        QCOMPARE(b.sides.size(), 2);
        QCOMPARE(b.sides[0].name, QStringLiteral("Anna Berg"));
        QCOMPARE(b.sides[1].name, QStringLiteral("Bernd Kurz „Pfeil“"));
        // Home threw 60 and 140, so 501 - 200 = 301. The last history entry below must show the
        // same rest.
        QCOMPARE(b.sides[0].score, QStringLiteral("301"));
        QCOMPARE(b.sides[1].caption, std::optional<QString>(QStringLiteral("SV Rot")));
        QVERIFY(b.sides[1].active);
        QVERIFY(!b.sides[0].active);
        QCOMPARE(b.sides[0].history->size(), 2);
        QCOMPARE(b.sides[0].history->last().rest, 301);
        // 200 points in two visits of three darts make 100.0.
        QCOMPARE(b.sides[0].stats.first(), (QPair<QString, QString>(QStringLiteral("Ø Spiel"), QStringLiteral("100.0"))));
        QVERIFY(!b.footer);
        QVERIFY(b.dots);
        // The key joins the side to throw with the number of the last visit, so it changes when a
        // visit is added.
        QCOMPARE(s->padResetKey(), QStringLiteral("away-3"));
        QCOMPARE(s->thrower(), QStringLiteral("Bernd Kurz „Pfeil“"));
        QCOMPARE(s->finishedText(), QString());
    }

    void finishedGame() {
        QJsonArray visits;
        visits.append(visit(1, 1, "home", 40, 2, false, true, 1));
        const auto s = showing(payload(visits, {{"legsToWin", 1}, {"startScore", 40}}));
        const BoardState b = ScorerDisplay::board(*s);
        QCOMPARE(b.info, std::optional<QString>(QStringLiteral("Spiel beendet")));
        QCOMPARE(b.footer, std::optional<QString>(QStringLiteral("Endstand 1 : 0")));
        QVERIFY(b.sides[0].won);
        // The winner's rest is 0, which must not be marked as a rest still to be finished.
        QCOMPARE(b.sides[0].mark, RestMark::None);
        QCOMPARE(s->finishedText(), QStringLiteral("Spiel beendet · 1 : 0"));
        QCOMPARE(s->winnerName(), QStringLiteral("Anna Berg"));
        QCOMPARE(s->winSubtitle(), QStringLiteral("DC Blau · 1 : 0 Legs"));
        QVERIFY(s->locked());
        QVERIFY(!s->canEdit());
        // With the game over nobody has a turn, so the property gives an invalid QVariant and not
        // a number.
        QVERIFY(!s->property("minCheckout").isValid());
        QCOMPARE(s->thrower(), QString());
    }

    void doublesNamesAndSummaryGame() {
        // Player 9 is deliberately not in the test's player list, and away starts, so the starter
        // offset further down is not simply the default.
        const QJsonObject doubles{{"type", "double"}, {"homePlayerIds", QJsonArray{1, 3}}, {"awayPlayerIds", QJsonArray{2, 9}},
                                  {"firstStarter", "away"}, {"legsToWin", 1}, {"startScore", 101}};
        QJsonArray visits;
        visits.append(visit(1, 1, "away", 60, 3, false, false, 2));
        visits.append(visit(2, 1, "home", 101, 3, false, true, 1));
        const auto s = showing(payload(visits, doubles));
        // An id the caller has no player for reads "–".
        QCOMPARE(s->sideNames(Side::Away), QStringLiteral("Bernd Kurz „Pfeil“ / –"));
        // The local game knows sides by index, home 0 and away 1. So a starter offset of 1 means
        // away began, and winner 0 is home, whose 101 is also the highest finish.
        const LocalGame game = s->ending().toLocalGame();
        QCOMPARE(game.players, (QStringList{QStringLiteral("Anna Berg / Clara Ost"), QStringLiteral("Bernd Kurz „Pfeil“ / –")}));
        QCOMPARE(game.starterOffset, 1);
        QCOMPARE(game.visits.size(), 2);
        QCOMPARE(game.winner(), std::optional<int>(0));
        QCOMPARE(game.stats()[0].highestFinish, 101);
    }
};

// Runs the tests with a QCoreApplication only, so nothing in this class may need a window or other
// GUI parts.
QTEST_GUILESS_MAIN(TestScorerRules)
#include "tst_scorer_rules.moc"
