// The numbers of a reply as every screen that shows them reads them: a
// game's legs to win, its position and a fixture's round. A number the
// server did not send (absent, null, a text, a bool, a list) reads "–",
// never a number worked out from nothing ("Best of -1", "Spiel 0").

#include "screens/board/board.h"
#include "screens/fixture/fixture_rules.h"
#include "screens/tournament_board/tournament_info.h"
#include "screens/training_board/training_area_screen_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// The object with `member` set to `value`; an undefined value leaves it out.
QJsonObject with(QJsonObject object, const char *member, const QJsonValue &value) {
    if (!value.isUndefined()) object.insert(QLatin1String(member), value);
    return object;
}

} // namespace

class TestShownNumbers : public QObject {
    Q_OBJECT

private slots:
    void readers_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("number"); // as a position or round
        QTest::addColumn<QString>("bestOf"); // as legs to win
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "–" << "–";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "–" << "–";
        QTest::newRow("a text") << QJsonValue("3") << "–" << "–";
        QTest::newRow("a bool") << QJsonValue(true) << "–" << "–";
        QTest::newRow("a list") << QJsonValue(QJsonArray{3}) << "–" << "–";
        QTest::newRow("zero") << QJsonValue(0) << "0" << "–";
        QTest::newRow("below zero") << QJsonValue(-2) << "-2" << "–";
        QTest::newRow("one") << QJsonValue(1) << "1" << "1";
        QTest::newRow("three") << QJsonValue(3) << "3" << "5";
        QTest::newRow("a fraction") << QJsonValue(2.5) << "2" << "3";
    }
    void readers() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, number);
        QFETCH(QString, bestOf);
        const QJsonObject single{{"type", "single"}, {"status", "pending"}, {"startScore", 501}};

        // The training list's subtitle.
        QCOMPARE(TrainingAreaScreenState::subtitle(with(single, "legsToWin", value)),
                 QStringLiteral("Einzel · 501 · Best of %1 · nicht gestartet").arg(bestOf));
        // The knock-out match on the tournament board.
        QCOMPARE(matchModeLine(with(single, "legsToWin", value)), QStringLiteral("501 Double Out · Best of ") + bestOf);
        // The fixture report: the game's caption and the title's round.
        QCOMPARE(fixture::gameCaption(with(with(single, "legsToWin", value), "position", value)),
                 QStringLiteral("Spiel %1 · Einzel · Best of %2").arg(number, bestOf));
        QCOMPARE(fixture::fixtureTitle(with(QJsonObject{{"leagueName", "Bezirksliga"}}, "round", value)),
                 QStringLiteral("Bezirksliga · %1. Spieltag").arg(number));
        // The board area's game.
        QCOMPARE(gameLine(with(with(single, "legsToWin", value), "position", value)),
                 QStringLiteral("Spiel %1 · Einzel · Best of %2").arg(number, bestOf));
    }
};

QTEST_GUILESS_MAIN(TestShownNumbers)
#include "tst_shown_numbers.moc"
