// The leagues page and the league screen: the grouping and order of the
// leagues, favourites and open groups, the league's table, schedule,
// statistics and ticker button, and its reloads on the live channel, against
// the fake league; then the views as a person sees them.

#include "league_session.h"

#include "core/clock.h"
#include "screens/bound_replies.h"
#include "screens/screens_support.h"
#include "screens/league/league_grouping.h"
#include "screens/league/league_screen_state.h"
#include "screens/league/leagues_page_state.h"
#include "server/live_channel.h"
#include "support/league/league_leagues.h"
#include "support/league/league_world.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// "name@externalId" items, "|" between leagues; no "@": no externalId.
QList<QJsonObject> leaguesOf(const QString &spec) {
    // Ids run from 1 in the order of the spec, so a test can tell leagues apart by position. An
    // empty spec gives an empty list: without SkipEmptyParts, splitting "" would yield one empty
    // item and so one nameless league.
    QList<QJsonObject> out;
    int id = 0;
    for (const QString &item : spec.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // "Kreisliga B@dsab:1" becomes the name "Kreisliga B" with the externalId "dsab:1"; an
        // item without "@" is all name.
        QJsonObject l{{"id", ++id}, {"name", item.section(QLatin1Char('@'), 0, 0)}};
        // The key is left out rather than set to an empty text, so the grouping sees a league that
        // really has no externalId. section() without an end index takes the rest of the item, so
        // a second "@" would stay part of the id.
        if (item.contains(QLatin1Char('@'))) l["externalId"] = item.section(QLatin1Char('@'), 1);
        out.append(l);
    }
    return out;
}

// "Group: a, b / Group: c".
QString describe(const QList<LeagueGroup> &groups) {
    // Groups and leagues are written in the order they come in, so one string comparison checks
    // the grouping, the order of the groups and the order inside them. No groups give "", which is
    // what the "none" row expects.
    QStringList parts;
    for (const LeagueGroup &g : groups) {
        QStringList names;
        for (const QJsonObject &l : g.leagues) names << l.value("name").toString();
        parts << g.name + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" / "));
}

// Reads the names in list order. A tile without a name adds an empty text instead of being
// skipped, so it would show up in a comparison.
QStringList names(const QVariantList &tiles) {
    QStringList out;
    for (const QVariant &t : tiles) out << t.toMap().value("name").toString();
    return out;
}

// The leagues page's rows as "<depth><kind> <title or name>".
QStringList pageRows(const QVariantList &rows) {
    QStringList out;
    for (const QVariant &r : rows) {
        const QVariantMap row = r.toMap();
        const QString kind = row.value("kind").toString();
        // Blocks and groups carry their caption in "title", league tiles in "name". The depth goes
        // straight in front of the kind: a tile two levels in reads "2league Kreisliga Nord", the
        // block around it "0block …".
        out << row.value("depth").toString() + kind + QLatin1Char(' ') +
                   (kind == QLatin1String("block") || kind == QLatin1String("group") ? row.value("title") : row.value("name")).toString();
    }
    return out;
}

// "<heading>=<fixtures under it>" of the schedule's rows.
QStringList roundsOf(const QVariantList &schedule) {
    // A heading's count is known only when the next heading comes or the rows end, so each entry
    // is first written as "title=" and gets its number appended later.
    QStringList out;
    int count = 0;
    for (const QVariant &row : schedule) {
        const QString title = row.toMap().value("title").toString();
        // The heading is the title of a round's first fixture row, not a row of its own; the
        // further fixtures have an empty title. Titles "2. Spieltag", "", "1. Spieltag" give "2.
        // Spieltag=2" and "1. Spieltag=1".
        if (!title.isEmpty()) {
            if (!out.isEmpty()) out.last() += QString::number(count);
            out << title + QLatin1Char('=');
            count = 0;
        }
        // Runs for the titled row too, as that row is also a fixture; the reset to 0 just before
        // makes it the first of its round.
        ++count;
    }
    // The last round has no heading after it to close it, so its number is added here. The check
    // keeps last() from being called on an empty list when the schedule has no rows.
    if (!out.isEmpty()) out.last() += QString::number(count);
    return out;
}

// The day the tests of the live round play on, on the app's clock.
const QDate kMatchDay(2025, 3, 4);

// A time in the local zone, counted from the match day and not from the real date: localAt(1, 19,
// 30) is 5 March 2025, 19:30. Tests that use it have to put the app's clock on kMatchDay as well.
QDateTime localAt(int daysFromToday, int hour, int minute = 0) {
    return QDateTime(kMatchDay.addDays(daysFromToday), QTime(hour, minute));
}

// The time is taken as a JSON value, not as a date, so that a row can also pass null, a number or
// a text that is no date.
QJsonObject fixtureAt(int round, const char *status, const QJsonValue &when) {
    return {{"round", round}, {"status", status}, {"scheduledAt", when}};
}

} // namespace

// Qt Test runs the private slots one after the other and feeds a slot from the one of the same
// name with "_data". The class has no fields: a test that needs a league builds its own and drops
// it at the end. Tests of the states go through LeagueSession; tests of the views log in the
// session of a ViewHarness themselves.
class TestLeagues : public QObject {
    Q_OBJECT

private slots:
    // ---- Grouping ------------------------------------------------------

    void grouping_data() {
        // The first column is a spec for leaguesOf(), the second the text describe() makes of the
        // result, so a row reads as input and outcome.
        QTest::addColumn<QString>("leagues");
        QTest::addColumn<QString>("groups");
        // "2. Kreisliga" contains a level but starts with a number, so it lands in "Weitere
        // HRK-Ligen". The input begins with the Kreisoberliga, the result with the
        // Bezirksoberliga: the groups follow the rank of the levels, not the reply.
        QTest::newRow("a level must start the name")
            << "Kreisoberliga Süd@hrk:1|Bezirksoberliga 1@hrk:2|Bezirksliga 1@hrk:3|A-Klasse Mitte@hrk:4|2. Kreisliga@hrk:5"
            << "Bezirksoberliga: Bezirksoberliga 1 / Bezirksliga: Bezirksliga 1 / Kreisoberliga: Kreisoberliga Süd / "
               "A-Klasse: A-Klasse Mitte / Weitere HRK-Ligen: 2. Kreisliga";
        // The level is matched without regard to case, and the group's heading has its own
        // spelling while the league keeps the one it was sent with: "KREISBEZIRKSLIGA West" stands
        // under "Kreisbezirksliga".
        QTest::newRow("lower case names, the longest level first")
            << "kreisliga a nord@hrk:1|Kreisklasse B@hrk:2|KREISBEZIRKSLIGA West@hrk:3"
            << "Kreisbezirksliga: KREISBEZIRKSLIGA West / Kreisliga: kreisliga a nord / Kreisklasse: Kreisklasse B";
        // Membership hangs on the prefix "hrk:" in exactly this case. A missing id, "dsab:1" and
        // "HRK:o" all put a league under "Weitere Ligen", even when its name starts with a level,
        // as "Kreisliga A" does.
        QTest::newRow("no level after C-Klasse; outside the association last")
            << "Pokal 2024@hrk:p|C-Klasse 3@hrk:c|Kreisliga A|Kreisliga B@dsab:1|Oberliga@HRK:o"
            << "C-Klasse: C-Klasse 3 / Weitere HRK-Ligen: Pokal 2024 / Weitere Ligen: Kreisliga A, Kreisliga B, Oberliga";
        // Names without a number come before numbered ones, and 2 comes before 10, which a plain
        // text order would turn round. "kreisliga Mitte" precedes "Kreisliga Nord" because case is
        // ignored; by character code the capital K would go first.
        QTest::newRow("by number, then by name")
            << "Kreisliga 10@hrk:1|Kreisliga 2@hrk:2|Kreisliga Nord@hrk:3|kreisliga Mitte@hrk:4|Liga 99999999999999999999@x"
            << "Kreisliga: kreisliga Mitte, Kreisliga Nord, Kreisliga 2, Kreisliga 10 / Weitere Ligen: Liga 99999999999999999999";
        QTest::newRow("none") << "" << "";
    }
    void grouping() {
        QFETCH(QString, leagues);
        QFETCH(QString, groups);
        QCOMPARE(describe(groupLeagues(leaguesOf(leagues))), groups);
    }

    void compareTiesAndCounts() {
        // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer can hold. Read as
        // a number, that league would come after "Liga 1"; treated as having none, it comes before
        // it. The first two names differ in case alone and so must tie.
        const QList<QJsonObject> l = leaguesOf("kreisliga b|Kreisliga B|Liga 1|Liga 18446744073709551616");
        QCOMPARE(compareLeagues(l[0], l[1]), 0);
        QVERIFY(compareLeagues(l[3], l[2]) < 0); // past 64 bits counts as no number
        QCOMPARE(leagueCountText(1), QStringLiteral("1 Liga"));
        QCOMPARE(leagueCountText(3), QStringLiteral("3 Ligen"));
    }

    // ---- Leagues page --------------------------------------------------

    void pageFromTheServer() {
        LeagueSession s;
        seedLeagueWorld(s.league.data(), s.demo);
        LeaguesPageState page;
        s.start(page);
        // loaded() on the session says just that the loader has come to rest, which a failed load
        // does too. The loader's own loaded() in the next check tells success from failure.
        QVERIFY(s.loaded(page));
        QVERIFY(page.loader()->loaded());
        QCOMPARE(page.associationSubtitle(), QStringLiteral("10 Ligen"));
        QStringList groups;
        // Joins each group's name with its count. The counts of the eight groups expected below,
        // 1+1+1+1+3+1+1+1, add up to the 10 leagues of the association's subtitle; the two other
        // leagues are not part of it.
        for (const QVariant &g : page.associationGroups())
            groups << g.toMap().value("name").toString() + QLatin1Char('=') + g.toMap().value("subtitle").toString();
        QCOMPARE(groups, QStringList({"Verbandsliga=1 Liga", "Bezirksoberliga=1 Liga", "Bezirksliga=1 Liga",
                                      "Kreisoberliga=1 Liga", "Kreisliga=3 Ligen", "Kreisklasse=1 Liga", "A-Klasse=1 Liga",
                                      "Weitere HRK-Ligen=1 Liga"}));
        QCOMPARE(page.otherGroups().size(), 1);
        // "Stadtliga Hannover" comes before "Firmenliga 3" although F precedes S: a name without a
        // number sorts ahead of a numbered one here as well.
        QCOMPARE(names(page.otherGroups().first().toMap().value("leagues").toList()),
                 QStringList({"Stadtliga Hannover", "Firmenliga 3"}));

        // Tiles: season and teams, finished and draft marks.
        QVariantMap tiles;
        // Gathers the association's tiles by name, whatever group they are in. This relies on the
        // names being unique, as a second league of the same name would replace the first. A name
        // that is not there yields an empty value and fails the comparison.
        for (const QVariant &g : page.associationGroups())
            for (const QVariant &t : g.toMap().value("leagues").toList()) tiles[t.toMap().value("name").toString()] = t;
        QCOMPARE(tiles["Bezirksliga Nord"].toMap().value("subtitle").toString(), QStringLiteral("2025/26 · 4 Teams"));
        QCOMPARE(tiles["Kreisklasse B"].toMap().value("subtitle").toString(), QStringLiteral("2024/25 · 0 Teams · beendet"));
        QVERIFY(tiles["A-Klasse Mitte"].toMap().value("draft").toBool());
        // Finished and draft are separate marks: the finished league says "beendet" in its
        // subtitle and must not count as a draft.
        QVERIFY(!tiles["Kreisklasse B"].toMap().value("draft").toBool());

        // The page does not open a window here; the scripted screen records the request, and its
        // last page shows which QML file was asked for and with which properties.
        page.openLeague(s.demo.league, QStringLiteral("Bezirksliga Nord"));
        QCOMPARE(s.ui.lastPage().file, QStringLiteral("LeagueScreen.qml"));
        QCOMPARE(s.ui.lastPage().properties.value("leagueId").toInt(), s.demo.league);
        QCOMPARE(s.ui.lastPage().properties.value("leagueName").toString(), QStringLiteral("Bezirksliga Nord"));
    }

    // A star moves the league into the favourites at once, without asking the
    // server again; it stays in its group; the last one gone, the hint returns.
    void favorites() {
        LeagueSession s;
        s.league.data().addLeague(QStringLiteral("Kreisliga 3"));
        // The "hrk:" prefix moves the seeded league into the association. Without it the league
        // would stand under "Weitere Ligen", and the check of its star in the first association
        // group would look at the wrong place.
        s.league.data().leagues[s.demo.league].extra["externalId"] = "hrk:bzl";
        LeaguesPageState page;
        s.start(page);
        QVERIFY(s.loaded(page));
        QVERIFY(page.favorites().isEmpty());
        QVERIFY(!page.empty());

        page.toggleFavorite(s.demo.league);
        // Waits for the favourites to change instead of reading them right after the toggle, so
        // the test does not depend on the change being finished when toggleFavorite() returns.
        QTRY_COMPARE(names(page.favorites()), QStringList({"Bezirksliga Nord"}));
        QVERIFY(page.favorites().first().toMap().value("favorite").toBool());
        QCOMPARE(page.associationGroups().first().toMap().value("leagues").toList().first().toMap().value("favorite").toBool(), true);
        // LeagueSession clears the recorded calls after the login, so the 1 is the page's own
        // first load. A reload caused by the star would make it 2.
        QCOMPARE(s.league.callCount("GET", "/leagues"), 1);
        QCOMPARE(s.session->favLeagues(), QList<int>({s.demo.league}));

        page.toggleFavorite(s.demo.league);
        QTRY_VERIFY(page.favorites().isEmpty());
        QCOMPARE(s.league.callCount("GET", "/leagues"), 1);
    }

    // The entries and the tiles of the open ones are one list of rows,
    // indented: the association's block with its groups, then the other
    // leagues' group. A star adds the league to the favourites and changes
    // its tile in its group, nothing else; a closed block takes its groups
    // along.
    void rowsOfThePage() {
        LeagueSession s;
        seedLeagueWorld(s.league.data(), s.demo);
        LeaguesPageState page;
        s.start(page);
        QVERIFY(s.loaded(page));
        QCOMPARE(pageRows(page.rows()).mid(0, 3), QStringList({"0block Hollwinder Dart Liga", "1group Verbandsliga", "1group Bezirksoberliga"}));
        QCOMPARE(pageRows(page.rows()).last(), QStringLiteral("0group Weitere Ligen"));
        // The keys of the open states are "level-" plus the group's name for a group and
        // "group-hrk" for the association's block. The same keys lead the object names of the
        // headers in the views.
        page.toggle("level-Kreisliga");
        const QStringList open = pageRows(page.rows());
        // The place of the group's header is kept as the base for the checks below: the header is
        // at `at`, its three tiles follow at `at` + 1 to `at` + 3, and the next group comes after
        // them.
        const qsizetype at = open.indexOf(QStringLiteral("1group Kreisliga"));
        QCOMPARE(open.mid(at, 5), QStringList({"1group Kreisliga", "2league Kreisliga Nord", "2league Kreisliga 2", "2league Kreisliga 10",
                                               "1group Kreisklasse"}));

        // The spies are made after the group was opened, so the rows inserted by that are not
        // counted and what they hold comes from the star alone.
        QSignalSpy changed(page.rowList(), &RowList::dataChanged);
        QSignalSpy added(page.rowList(), &RowList::rowsInserted);
        QSignalSpy starred(page.favoriteList(), &RowList::rowsInserted);
        page.toggleFavorite(2);
        QTRY_COMPARE(names(page.favorites()), QStringList({"Kreisliga 2"}));
        // One row inserted into the favourites, none into the page's rows and one change there:
        // the star must update the lists in place. A model that was rebuilt would give other
        // counts and make the view lose its tiles.
        QCOMPARE(starred.count(), 1);
        QCOMPARE(added.count(), 0);
        QCOMPARE(changed.count(), 1);
        const int tile = changed.first().at(0).value<QModelIndex>().row();
        // The signal's two arguments are the first and the last changed row; equal rows mean that
        // one tile changed. It is `at` + 2, because "Kreisliga Nord" stands at `at` + 1 and
        // "Kreisliga 2" follows.
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), tile);
        QCOMPARE(tile, at + 2);
        QVERIFY(page.rows().at(tile).toMap().value("favorite").toBool());

        // Closing the block removes its groups and the tiles of the open Kreisliga group with
        // them. "Weitere Ligen" is at depth 0, beside the block and not in it, so it stays, and
        // the favourites are a list of their own.
        page.toggle("group-hrk");
        QCOMPARE(pageRows(page.rows()), QStringList({"0block Hollwinder Dart Liga", "0group Weitere Ligen"}));
        QCOMPARE(names(page.favorites()), QStringList({"Kreisliga 2"}));
    }

    // Open states live in the memory the home gives, so a new page (the tab
    // built anew) finds them; the association block is open at first.
    void openStatesOutliveThePage() {
        LeagueSession s;
        // Declared outside the inner scope, so it outlives the first page, which holds a pointer
        // to it. The scope's end destroys that page before the second one is built, as happens
        // when a tab is made anew.
        ExpansionMemory memory;
        {
            LeaguesPageState page;
            page.setExpansion(&memory);
            s.start(page);
            QVERIFY(page.associationOpen());
            QVERIFY(!page.isOpen("level-Bezirksliga"));
            page.toggle("level-Bezirksliga");
            // The block starts open, so one toggle closes it, while the same call on the closed
            // Bezirksliga group opens it. The second page thus has to find one state of each kind
            // that differs from the default.
            page.toggle("group-hrk");
        }
        LeaguesPageState again;
        again.setExpansion(&memory);
        s.start(again);
        QVERIFY(again.isOpen("level-Bezirksliga"));
        QVERIFY(!again.associationOpen());
    }

    void pageFailsAndRetries() {
        LeagueSession s;
        // The fault strikes one request and is then used up, so the first load fails with a 500
        // and the retry below reaches the normal answer.
        s.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", "/leagues"});
        LeaguesPageState page;
        s.start(page);
        QVERIFY(s.loaded(page));
        QVERIFY(page.loader()->failed());
        QCOMPARE(page.loader()->errorText(), QStringLiteral("Fehler 500"));
        QVERIFY(page.loader()->canRetry());
        page.loader()->retry();
        QVERIFY(s.loaded(page));
        QVERIFY(page.loader()->loaded());
        // Joins the first group of either side, so the check holds whether the league is in the
        // association or outside it. value(0) on an empty list gives an empty value instead of
        // failing, and that adds no names.
        QCOMPARE(names(page.associationGroups().value(0).toMap().value("leagues").toList()) +
                     names(page.otherGroups().value(0).toMap().value("leagues").toList()),
                 QStringList({"Bezirksliga Nord"}));

        // The server now has no leagues at all. The reload must take the old groups away and not
        // just leave them standing, with empty() as the sign for the page without content.
        s.league.data().leagues.clear();
        page.reload();
        QVERIFY(s.loaded(page));
        QVERIFY(page.empty());
        QVERIFY(!page.hasAssociation());
        QVERIFY(page.otherGroups().isEmpty());
    }

    // A member the server has no value for, absent or null, reads "–".
    void tileOfMissingMembers_data() {
        QTest::addColumn<QJsonObject>("members");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subtitle");
        // A member that is sent as null and one that is not sent are different JSON, hence a row
        // for each; both must read the same on the tile.
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("as sent") << QJsonObject{{"name", "Liga 1"}, {"season", "2025/26"}, {"teamCount", 6}} << "Liga 1" << "2025/26 · 6 Teams";
        QTest::newRow("null") << QJsonObject{{"name", null}, {"season", null}, {"teamCount", null}, {"status", null}} << "–" << "– · – Teams";
        QTest::newRow("absent") << QJsonObject{} << "–" << "– · – Teams";
        // A team count of 0 is a value and is shown as "0 Teams"; the dash is for a missing one.
        // The season is null in the same row, so both cases meet in one subtitle.
        QTest::newRow("finished") << QJsonObject{{"name", "Liga 1"}, {"season", null}, {"teamCount", 0}, {"status", "finished"}} << "Liga 1" << "– · 0 Teams · beendet";
    }
    void tileOfMissingMembers() {
        QFETCH(QJsonObject, members);
        QFETCH(QString, name);
        QFETCH(QString, subtitle);
        LeagueSession s;
        // The id is added here and not in the rows, so that even the "absent" row is a league with
        // an id. No row has an externalId, which is why the tile is looked for in the other
        // groups.
        members["id"] = 1;
        // The route is set before the page starts, so already the first load gets this one league.
        // The lambda copies the members and does not depend on the test's variable.
        s.league.route("GET", "/leagues", [=](FakeLeague::Call &) { return FakeLeague::ok(QJsonArray{members}); });
        LeaguesPageState page;
        s.start(page);
        QVERIFY(s.loaded(page));
        const QVariantMap tile = page.otherGroups().value(0).toMap().value("leagues").toList().value(0).toMap();
        QCOMPARE(tile.value("name").toString(), name);
        QCOMPARE(tile.value("subtitle").toString(), subtitle);
    }

    // ---- League screen -------------------------------------------------

    void liveRound_data() {
        QTest::addColumn<QList<QJsonObject>>("fixtures");
        QTest::addColumn<QVariant>("round");
        const QDateTime now = localAt(0, 12);
        // Sends the time as a server does, in UTC, though the rows are written in local time. The
        // code under test has to turn it back into local time to tell which day it falls on.
        const auto iso = [](const QDateTime &t) { return QJsonValue(t.toUTC().toString(Qt::ISODate)); };
        // A running game decides over the date: round 5 is from yesterday but live, so it wins
        // against round 6, which is due in an hour and stands first in the list.
        QTest::newRow("live before today") << QList<QJsonObject>{fixtureAt(6, "scheduled", iso(now.addSecs(3600))),
                                                                 fixtureAt(5, "live", iso(now.addDays(-1)))}
                                           << QVariant(5);
        // Tomorrow's round 7 comes first in the list and must still be passed over for today's
        // round 6: the day counts, not the position.
        QTest::newRow("today, not tomorrow") << QList<QJsonObject>{fixtureAt(7, "scheduled", iso(localAt(1, 19, 30))),
                                                                   fixtureAt(6, "scheduled", iso(localAt(0, 19, 30)))}
                                             << QVariant(6);
        // Neither fixture qualifies: the scheduled one is a day old, and the one of today is
        // finished. The empty value stands for "no round".
        QTest::newRow("yesterday, finished today") << QList<QJsonObject>{fixtureAt(3, "scheduled", iso(localAt(-1, 19))),
                                                                         fixtureAt(4, "finished", iso(localAt(0, 19)))}
                                                   << QVariant();
        // None of the four may yield a round: null, a number and the word "heute" are no dates,
        // and the fixture with a valid time of today has a status that is neither live nor
        // scheduled.
        QTest::newRow("no date, no text, unknown status")
            << QList<QJsonObject>{fixtureAt(1, "scheduled", QJsonValue()), fixtureAt(2, "scheduled", QJsonValue(20250101)),
                                  fixtureAt(3, "scheduled", QJsonValue("heute")), fixtureAt(4, "paused", iso(now))}
            << QVariant();
        // The live fixture ends the search although it has no round to give. Falling back to the
        // scheduled fixture of today would give 2, and the ticker would point at a round that is
        // not the one being played.
        QTest::newRow("live without a round") << QList<QJsonObject>{{{"status", "live"}}, fixtureAt(2, "scheduled", iso(now))}
                                              << QVariant();
    }
    void liveRound() {
        QFETCH(QList<QJsonObject>, fixtures);
        QFETCH(QVariant, round);
        // liveRoundOf() takes no date, it asks the app's clock. The clock is set to the day the
        // rows were built around, so the result does not change with the day the test runs on.
        ManualClock clock;
        clock.setToday(kMatchDay);
        const std::optional<int> got = liveRoundOf(fixtures);
        // An empty optional becomes an empty QVariant, which is what the rows without a round
        // hold, so "none" is not mixed up with a round numbered 0.
        QCOMPARE(got ? QVariant(*got) : QVariant(), round);
    }

    // The three tabs of the seeded league, and the ticker button of today's round.
    void screenFromTheServer() {
        // Two clocks have to agree: the app's clock is put on the match day, and the seed gets
        // 18:00 of the same day as its "now". With the real time for one of them, the seeded round
        // of today would not be today's for the screen.
        ManualClock clock;
        clock.setToday(kMatchDay);
        LeagueSession s([](const DemoLeague &d) { return d.clubAdmin; }, localAt(0, 18));
        LeagueScreenState screen;
        screen.setLeague(s.demo.league, QStringLiteral("Bezirksliga Nord"));
        s.start(screen);
        QVERIFY(s.loaded(screen));
        // One load of the screen is made of three requests: table, fixtures and statistics. A
        // count above 3 would mean that something was asked for twice.
        QCOMPARE(s.league.callCount("GET", "/leagues/\\d+/(standings|fixtures|stats)"), 3);

        const QVariantList table = screen.standings();
        QCOMPARE(table.size(), 3);
        QVariantMap first = table.first().toMap();
        QCOMPARE(first.value("rank").toString(), QStringLiteral("1"));
        QCOMPARE(first.value("games"), QVariant(QStringLiteral("2:2")));
        QCOMPARE(roundsOf(screen.schedule()).size(), 3);
        QCOMPARE(roundsOf(screen.schedule()).first(), QStringLiteral("1. Spieltag=1"));

        // Shown but not live: a round of today with no game begun gives the "Heute" label, and the
        // live state comes further down when a game starts.
        QVERIFY(screen.tickerShown());
        QVERIFY(!screen.tickerLive());
        QCOMPARE(screen.tickerLabel(), QStringLiteral("Heute · 2. Spieltag"));
        // The day on the app's clock decides: a day later that round is no longer today's.
        clock.setToday(kMatchDay.addDays(1));
        screen.reload();
        QVERIFY(s.loaded(screen));
        QVERIFY(!screen.tickerShown());
        clock.setToday(kMatchDay);
        screen.reload();
        QVERIFY(s.loaded(screen));
        QCOMPARE(screen.tickerLabel(), QStringLiteral("Heute · 2. Spieltag"));

        // A game begins: the push on the league's channel reloads, and the round is live.
        QTRY_VERIFY(s.league.server().socketCount() > 0);
        // A reference into the server's data, so the change is in the next answers. A first
        // starter marks the game as begun; gameChanged() then sends the message that makes the
        // screen load again, since nothing in the test calls reload() here.
        league::Game &g = s.league.data().games[s.demo.todayGames[0]];
        g.firstStarter = QStringLiteral("home");
        s.league.gameChanged(g.id);
        QTRY_VERIFY(screen.tickerLive());
        QCOMPARE(screen.tickerLabel(), QStringLiteral("LIVE · 2. Spieltag"));

        // The ticker must open on the live round, so the page's properties are compared as a
        // whole: league, round 2 and the name for its title.
        screen.openTicker();
        QCOMPARE(s.ui.lastPage().file, QStringLiteral("TickerScreen.qml"));
        QCOMPARE(s.ui.lastPage().properties,
                 QVariantMap({{"leagueId", s.demo.league}, {"round", 2}, {"leagueName", "Bezirksliga Nord"}}));
    }

    // Rounds keep the order of the reply; the statistics read as the table shows them.
    void scheduleAndStatistics() {
        LeagueSession s;
        // Copies of one real fixture that differ in the round alone, so the schedule's grouping is
        // the one thing that can tell them apart.
        const auto f = [&](int round) {
            QJsonObject o = s.league.data().fixtureSummaryJson(s.league.data().fixtures.value(s.demo.today));
            o["round"] = round;
            return o;
        };
        // Round 2 comes before and after round 1. The expected "2. Spieltag=2", "1. Spieltag=1"
        // shows both rules: a round stands where it first appears, and a later fixture of it joins
        // that heading instead of opening a second one.
        s.league.route("GET", "/leagues/{id}/fixtures", [=](FakeLeague::Call &) {
            return FakeLeague::ok(QJsonArray{f(2), f(1), f(2)});
        });
        QJsonArray maxima;
        // Fourteen maxima, from 180 down to 167, are more than a card lists. The heading must
        // still give the full 14 while the card holds 10 items.
        for (int i = 0; i < 14; ++i) maxima.append(QJsonObject{{"value", 180 - i}, {"names", "A / B"}, {"teamName", "T"}, {"round", 3}});
        const QJsonObject stats{
            {"totals", QJsonObject{{"count180", 4}, {"count171", 2}, {"highFinishes", 7}, {"shortLegs", 1}}},
            {"highlights", QJsonObject{{"max", maxima}, {"hf", QJsonArray()},
                                       {"sl", QJsonArray{QJsonObject{{"value", 15}, {"names", "Jonas Behrens"}, {"teamName", "DC Nordstadt 1"}, {"round", 2}}}}}},
            {"players", QJsonArray{QJsonObject{{"name", "Jonas Behrens"}, {"teamName", "DC Nordstadt 1"}, {"singlesWon", 3},
                                               {"singlesLost", 1}, {"doublesWon", 1}, {"doublesLost", 0}, {"legsWon", 7},
                                               {"legsLost", 3}, {"points", 7}, {"count180", 0}, {"count171", 2},
                                               {"highFinishes", QJsonArray{100, 121}}, {"shortLegs", QJsonArray()}},
                                   QJsonObject{{"name", "Lena Vogt"}, {"count180", 1}, {"highFinishes", QJsonArray()},
                                               {"shortLegs", QJsonArray{18, 15}}, {"average", 54.37}}}}};
        // Both routes are set before the screen is started, so its first load already gets these
        // answers; the table still comes from the seeded league.
        s.league.route("GET", "/leagues/{id}/stats", [=](FakeLeague::Call &) { return FakeLeague::ok(stats); });

        LeagueScreenState screen;
        screen.setLeague(s.demo.league, QStringLiteral("Bezirksliga Nord"));
        s.start(screen);
        QVERIFY(s.loaded(screen));
        QCOMPARE(roundsOf(screen.schedule()), QStringList({"2. Spieltag=2", "1. Spieltag=1"}));

        QStringList totals;
        for (const QVariant &t : screen.totals()) totals << t.toMap().value("label").toString() + QLatin1Char('=') + t.toMap().value("value").toString();
        QCOMPARE(totals, QStringList({"180er=4", "171+=2", "High Finishes=7", "Short Legs=1"}));

        const QVariantList cards = screen.highlightCards();
        QCOMPARE(cards[0].toMap().value("heading").toString(), QStringLiteral("Maxima (14)"));
        QCOMPARE(cards[0].toMap().value("items").toList().size(), 10);
        // A card without entries stays, with a 0 in its heading, so the three cards keep their
        // places and can be read by index.
        QCOMPARE(cards[1].toMap().value("heading").toString(), QStringLiteral("High Finishes (0)"));
        QVERIFY(cards[1].toMap().value("items").toList().isEmpty());
        const QVariantMap shortLeg = cards[2].toMap().value("items").toList().first().toMap();
        QCOMPARE(shortLeg.value("value").toString(), QStringLiteral("15 D"));
        QCOMPARE(shortLeg.value("detail").toString(), QStringLiteral("DC Nordstadt 1 · 2. Spieltag"));

        const QVariantMap jonas = screen.players()[0].toMap(), lena = screen.players()[1].toMap();
        // The position is the place in the reply, counted from 1; the players are not sorted
        // again.
        QCOMPARE(jonas.value("position").toString(), QStringLiteral("1"));
        QCOMPARE(jonas.value("singles").toString() + " " + jonas.value("doubles").toString() + " " + jonas.value("legs").toString(),
                 QStringLiteral("3:1 1:0 7:3"));
        // In the player table a zero is left blank, unlike in the totals and headings, where
        // numbers such as "(0)" are shown. The same goes for empty lists and for an average that
        // was not sent.
        QCOMPARE(jonas.value("c180").toString(), QString());
        QCOMPARE(jonas.value("c171").toString(), QStringLiteral("2"));
        // Of several high finishes the highest is shown, 121 out of 100 and 121; of several short
        // legs the fewest darts, 15 out of 18 and 15 for the second player.
        QCOMPARE(jonas.value("hf").toString(), QStringLiteral("121"));
        QCOMPARE(jonas.value("sl").toString(), QString());
        QCOMPARE(jonas.value("average").toString(), QString());
        QCOMPARE(lena.value("sl").toString(), QStringLiteral("15"));
        QCOMPARE(lena.value("hf").toString(), QString());
        QCOMPARE(lena.value("average").toString(), QStringLiteral("54.37"));
    }

    // Two messages in quick succession: the load the second one started
    // decides, also when the first one's answer arrives after it.
    void newestLoadWins() {
        LeagueSession s;
        LeagueScreenState screen;
        screen.setLeague(s.demo.league, QStringLiteral("Bezirksliga Nord"));
        s.start(screen);
        QVERIFY(s.loaded(screen));
        QTRY_VERIFY(s.league.server().socketCount() > 0);

        // The first reload's table is held back until after the second one has shown.
        int standingsCalls = 0;
        // Set after the first load has settled, so the counter starts with the first reload.
        s.league.route("GET", "/leagues/{id}/standings", [&](FakeLeague::Call &c) {
            FakeLeague::Reply reply = FakeLeague::ok(league::standingsJson(c.data, c.arg(0)));
            // The answer is built before it is held back, so the first one keeps the old team name
            // however late it is released. That is what makes it stale, and a screen that applied
            // it would visibly go back to the old name.
            if (++standingsCalls == 1) reply.heldBy(QStringLiteral("first"));
            return reply;
        });
        const auto teams = [&] {
            QStringList out;
            for (const QVariant &row : screen.standings()) out << row.toMap().value("team").toString();
            return out.join(", ");
        };
        s.league.push("league", s.demo.league, {{"type", "game"}});
        // The first request must have reached the server before the team is renamed. Renaming
        // earlier could put the new name into the held answer too, and the test could no longer
        // tell the two loads apart.
        QTRY_COMPARE(standingsCalls, 1);
        s.league.data().teams[s.demo.homeTeam].name = QStringLiteral("DC Nordstadt Eins");
        s.league.push("league", s.demo.league, {{"type", "game"}});
        QTRY_VERIFY2(teams().contains("DC Nordstadt Eins"), qPrintable(teams()));
        // The newer load has shown its table while the older one still counts as pending: showing
        // does not wait for it.
        QCOMPARE(screen.loader()->pending(), 1); // the first one, still held

        // Now the stale answer arrives last. Once nothing is pending it has been dealt with, so
        // the new name still being there proves that it was dropped.
        s.league.server().openGate(QStringLiteral("first"));
        QTRY_COMPARE(screen.loader()->pending(), 0);
        QVERIFY2(teams().contains("DC Nordstadt Eins"), qPrintable(teams()));
        QVERIFY(screen.loader()->loaded());
        // The late answer must not have caused another load: two messages, two requests for the
        // table.
        QCOMPARE(standingsCalls, 2);
    }

    // A failed reload shows the error and hides the ticker button; the next message retries.
    void failedReloadHidesTheTicker() {
        // No clock is set here: the session seeds its round of today from the current time, and
        // the app's clock is left as it is, so the ticker button is there at first.
        LeagueSession s;
        LeagueScreenState screen;
        screen.setLeague(s.demo.league, QStringLiteral("Bezirksliga Nord"));
        s.start(screen);
        QVERIFY(s.loaded(screen));
        QVERIFY(screen.tickerShown());
        QVERIFY(!screen.loader()->canRetry());
        QTRY_VERIFY(s.league.server().socketCount() > 0);

        // One of the three requests fails, once. The whole load counts as failed then, even though
        // table and fixtures were answered.
        s.league.addFault({FakeLeague::Fault::ServerError, 1, "GET", "/leagues/\\d+/stats"});
        s.league.push("league", s.demo.league, {{"type", "game"}});
        QTRY_VERIFY(screen.loader()->failed());
        QCOMPARE(screen.loader()->errorText(), QStringLiteral("Fehler 500"));
        // The button comes from the fixtures of a load, so after a failed one it has to go rather
        // than offer a round that may be out of date.
        QVERIFY(!screen.tickerShown());

        // The fault is used up, so this message's load succeeds and brings the button back without
        // anyone pressing retry.
        s.league.push("league", s.demo.league, {{"type", "game"}});
        QTRY_VERIFY(screen.loader()->loaded());
        QVERIFY(screen.tickerShown());
    }

    // ---- Views ---------------------------------------------------------

    // The home's "Ligen" tab: a group opened stays open across the other tab;
    // a star moves the league into the favourites.
    void leaguesTabView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        // Declared after the fake league and therefore destroyed before it, so the view and its
        // session are gone when the server they talk to goes away.
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));
        // The tab is loaded from the server after the tap; waiting for the header means the reply
        // has come and the rows are there.
        QVERIFY(h.waitFor(QStringLiteral("group-hrk-header")));
        QCOMPARE(h.text(QStringLiteral("group-hrk-subtitle")), QStringLiteral("10 Ligen"));
        QVERIFY(h.find(QStringLiteral("leagues-hint"))->isVisible());
        // A closed group's tiles are not in the list ("Kreisliga 2" is league 2).
        const auto kreisligaShown = [&h] { return h.find(QStringLiteral("league-2")) && h.find(QStringLiteral("league-2"))->isVisible(); };
        // find() gives null for an item that was not made, so the helper tests for the item first
        // and then for its visibility.
        QVERIFY(!kreisligaShown());

        QVERIFY(screens::tap(h, QStringLiteral("level-Kreisliga-header")));
        QTRY_VERIFY(kreisligaShown());
        h.shootView(QStringLiteral("leagues"));
        // Goes to the other tab and back. The group was opened by the tap above and nothing opens
        // it again, so the tile at the end can be there only if the open state was kept.
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-matchday")));
        QVERIFY(h.waitFor(QStringLiteral("matchdayPage")));
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));
        QVERIFY(h.waitFor(QStringLiteral("level-Kreisliga-header")));
        QTRY_VERIFY(kreisligaShown());

        // With the group open, the star may lie below the 480 pixels of the window; it is scrolled
        // into sight before the tap.
        screens::reveal(h, QStringLiteral("fav-2"));
        QVERIFY(screens::tap(h, QStringLiteral("fav-2")));
        QTRY_VERIFY(h.find(QStringLiteral("leagues-favorites"))->isVisible());
        QVERIFY(!h.find(QStringLiteral("leagues-hint"))->isVisible());
        QCOMPARE(h.session()->favLeagues(), QList<int>({2}));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // 120 leagues in one group: the tiles are made as the list scrolls to
    // them; a star on the last one makes it a favourite, listed at the top.
    void longGroupView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        int last = 0;
        // Keeps the id of the last league added, "Stadtliga 120". As the group is ordered by
        // number, it is also the last tile, and the name without a number, the seeded "Bezirksliga
        // Nord", is the first.
        for (int i = 1; i <= 120; ++i) last = league.data().addLeague(QStringLiteral("Stadtliga %1").arg(i));
        const QString lastTile = QStringLiteral("league-%1").arg(last), lastStar = QStringLiteral("fav-%1").arg(last);
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));
        QVERIFY(screens::tap(h, QStringLiteral("level-Weitere Ligen-header")));
        QVERIFY(h.waitFor(QStringLiteral("league-%1").arg(demo.league)));
        // The first tile is there and the last is not: the list makes its tiles on demand. If all
        // 121 were made at once, opening the group would get slower with every league.
        QVERIFY(!h.find(lastTile));

        QQuickItem *list = h.find(QStringLiteral("leagues-list"));
        // Jumps to the end through the list's own method instead of many swipes. Tiles are made on
        // the way there, so the last one has to be waited for.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *tile = h.waitFor(lastTile);
        QVERIFY(tile);
        // The tile's lower edge in window coordinates must be inside the 480 pixels: it is not
        // enough that the tile exists, it has to be reachable for the tap on its star.
        QVERIFY(tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height())).bottom() <= 480);
        QCOMPARE(screens::findIn(tile, "leagueTile-name")->property("text").toString(), QStringLiteral("Stadtliga 120"));
        QVERIFY(screens::tap(h, lastStar));
        QTRY_COMPARE(h.session()->favLeagues(), QList<int>({last}));
        // Filled in the group as well (and in the favourites, which also hold the tile now).
        QTRY_COMPARE(h.find(lastStar)->property("contentItem").value<QQuickItem *>()->property("name").toString(), QStringLiteral("star"));

        // The favourites stand at the top of the scrolled list, so the view goes back to the
        // beginning before their visibility is checked.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(h.find(QStringLiteral("leagues-favorites"))->isVisible());
        QVERIFY(!h.find(QStringLiteral("leagues-hint"))->isVisible());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A first opening makes the tab it opens on and no other; a swipe shows
    // the next tab's fixtures while the finger still moves, a tap on a tab
    // its rows, and a tab shown once keeps its rows.
    void tabsMadeWhenShown() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("LeagueScreen.qml"), {{"leagueId", demo.league}, {"leagueName", "Bezirksliga Nord"}}));
        QQuickItem *row = h.waitFor(QStringLiteral("table-row-0"));
        QVERIFY(row);
        // A null here means that the tab's content was not built yet, not that it is hidden;
        // building all three tabs at the opening would slow down the first sight of the table.
        QVERIFY(!h.find(QStringLiteral("league-fixtures")));
        QVERIFY(!h.find(QStringLiteral("league-stats")));

        // The press starts at four fifths of the row's width, to leave room for a drag to the left
        // of up to 12 steps of 20 pixels, 240 in all.
        QPoint at = row->mapToScene(QPointF(row->width() * 0.8, row->height() / 2)).toPoint();
        QTest::mousePress(h.view(), Qt::LeftButton, {}, at);
        // Stops as soon as a fixture exists, with the button still down. The content thus has to
        // appear during the swipe and not after the page has snapped into place; after 12 steps
        // without one the check below fails.
        for (int step = 0; step < 12 && !h.find(QStringLiteral("fixtureTile")); ++step) {
            at.rx() -= 20;
            // The 16 milliseconds before each move let the view process the drag in small steps,
            // as with a finger. One big jump would not show whether the tab fills while it is
            // being pulled in.
            QTest::mouseMove(h.view(), at, 16);
        }
        QQuickItem *tile = h.find(QStringLiteral("fixtureTile"));
        QVERIFY(tile && tile->isVisible());
        QTest::mouseRelease(h.view(), Qt::LeftButton, {}, at, 16);

        QVERIFY(screens::tap(h, QStringLiteral("tab-stats")));
        QVERIFY(h.waitFor(QStringLiteral("stats-totals")));
        QVERIFY(screens::tap(h, QStringLiteral("tab-table")));
        QTRY_VERIFY(row->isVisible() && h.find(QStringLiteral("league-pages"))->property("currentIndex").toInt() == 0);
        // Compares the item itself and not its text: the same pointer means the table's row was
        // kept while other tabs were shown, not built again.
        QCOMPARE(h.find(QStringLiteral("table-row-0")), row);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A server that sends null where it has no value: the leagues page, the
    // match day and every tab of the league read "–" there, never "null".
    void nullMembersView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        // Comes after both other seeds, as it works on the data they put in. The login below uses
        // a seeded user, so the seeding has to be done by then.
        seedNullMembers(league.data(), demo);
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        // The home opens on the match day, so a fixture's tile is the sign that its content is
        // there. Looking for "null" any earlier would pass on an empty page.
        QVERIFY(h.waitFor(QStringLiteral("fixtureTile")));
        QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());

        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));
        QVERIFY(screens::tap(h, QStringLiteral("level-Bezirksliga-header")));
        const QString tile = QStringLiteral("league-%1").arg(demo.league);
        QTRY_VERIFY(h.find(tile) && h.find(tile)->isVisible());
        // The season is missing and the team count is not: the dash replaces the one value and
        // leaves the rest of the subtitle as usual.
        QCOMPARE(screens::findIn(h.find(tile), "leagueTile-subtitle")->property("text").toString(), QStringLiteral("– · 4 Teams"));
        QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());
        h.shootView(QStringLiteral("leagues-nulls"));

        QVERIFY(screens::tap(h, tile));
        QVERIFY(h.waitFor(QStringLiteral("table-row-0")));
        QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());
        // The table was checked on opening; this goes through the other two tabs. Each is paired
        // with an item of its content to wait for, so the texts are searched after the tab has
        // been filled. The first pair spells out its type so that the second can be a bare list.
        for (const auto &[tab, content] : {std::pair{"tab-fixtures", "fixtureTile"}, {"tab-stats", "highlights-max"}}) {
            QVERIFY(screens::tap(h, QString::fromLatin1(tab)));
            QVERIFY(h.waitFor(QString::fromLatin1(content)));
            QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The statistics tab at 800 × 480: on its first opening the totals, the
    // cards and the note stand inside the window (the table's head once made
    // them as wide as the table); a live message brings a player's new legs
    // into the row shown, the other rows stay as they were drawn; the table,
    // wider than the window, scrolls sideways under totals and cards that
    // stay in place.
    void statisticsFollowTheChannel() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        int legsWon = 3;
        // The lambda holds legsWon by reference, so raising the variable later changes the next
        // answer without a new route.
        league.route("GET", "/leagues/{id}/stats", [&](FakeLeague::Call &) {
            QJsonArray players;
            // Only the first player's legs depend on the variable, and the points fall from 30 to
            // 1. The order therefore stays the same over the reload, and one row has something new
            // to show.
            for (int i = 0; i < 30; ++i)
                players.append(QJsonObject{{"name", QStringLiteral("Spieler %1").arg(i + 1)}, {"teamName", "DC Nordstadt 1"},
                                           {"legsWon", i == 0 ? legsWon : 1}, {"legsLost", 2}, {"points", 30 - i},
                                           {"highFinishes", QJsonArray()}, {"shortLegs", QJsonArray()}, {"average", 50.5}});
            return FakeLeague::ok(QJsonObject{{"totals", QJsonObject()}, {"highlights", QJsonObject()}, {"players", players}});
        });
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("LeagueScreen.qml"), {{"leagueId", demo.league}, {"leagueName", "Bezirksliga Nord"}}));
        QVERIFY(h.waitFor(QStringLiteral("table-row-0")));
        QVERIFY(screens::tap(h, QStringLiteral("tab-stats")));
        QQuickItem *first = h.waitFor(QStringLiteral("player-row-0"));
        QQuickItem *second = h.find(QStringLiteral("player-row-1"));
        QVERIFY(first && second);
        QCOMPARE(screens::findIn(first, "col-legs")->property("text").toString(), QStringLiteral("3:2"));
        auto *stats = qobject_cast<QQuickItem *>(h.find(QStringLiteral("league-stats")));
        QCOMPARE(stats->width(), 800);
        // Picks the wide blocks and those at the right end, the last total and the last card, as
        // these would be the first to leave the window.
        for (const char *part : {"stats-totals", "total-3", "stats-cards", "highlights-sl", "stats-footnote"}) {
            QQuickItem *item = h.find(QLatin1String(part));
            QVERIFY2(item, part);
            const QRectF drawn = item->mapRectToItem(stats, QRectF(0, 0, item->width(), item->height()));
            // The blocks keep a margin of 16 pixels on both sides, so in the 800 pixel view they
            // must lie between 16 and 784; half a pixel is allowed for rounding.
            QVERIFY2(drawn.left() >= 16 - 0.5 && drawn.right() <= stats->width() - 16 + 0.5,
                     qPrintable(QStringLiteral("%1 from %2 to %3").arg(QLatin1String(part)).arg(drawn.left()).arg(drawn.right())));
        }

        QTRY_VERIFY(league.server().socketCount() > 0);
        legsWon = 4;
        league.push("league", demo.league, {{"type", "game"}});
        // Reads the item found before the message. That it shows "4:2" means the row was updated
        // in place; a rebuilt row would leave this pointer behind.
        QTRY_COMPARE(screens::findIn(first, "col-legs")->property("text").toString(), QStringLiteral("4:2"));
        QCOMPARE(h.find(QStringLiteral("player-row-1")), second);

        QQuickItem *totals = h.find(QStringLiteral("stats-totals"));
        const QPointF totalsAt = totals->mapToItem(stats, QPointF());
        // Makes sure that there is something to scroll: were the table no wider than the view, the
        // checks after it would pass without testing anything.
        QVERIFY(stats->property("contentWidth").toReal() > stats->width());
        // The largest contentX is the content's width minus the view's, so this is the far right
        // end of the table.
        stats->setProperty("contentX", stats->property("contentWidth").toReal() - stats->width());
        // The position is taken relative to the view and not to the content. An item that simply
        // scrolled along would have moved to the left by contentX; the totals have to make up for
        // that.
        QTRY_COMPARE(totals->mapToItem(stats, QPointF()), totalsAt);
        QQuickItem *average = screens::findIn(first, "col-average");
        // At the right end the last column's right edge must be inside the view, or its values
        // could not be read at any scroll position.
        QVERIFY(average->mapToItem(stats, QPointF(average->width(), 0)).x() <= stats->width());
        QCOMPARE(average->property("text").toString(), QStringLiteral("50.5"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A live message brings a new maximum, one line more in its card: what
    // the person looks at stays where it is, whether the view rests at the
    // top (the totals stay in sight under the tabs), on the cards, or down
    // in the player table.
    void statisticsKeepTheirPlace_data() {
        // "seen" names the item that must not move, "size" the window, and the two counts shape
        // the reply before the message. The rows cover the top, the cards side by side and
        // stacked, and a place inside the player table.
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("playerCount");
        QTest::addColumn<int>("maximaBefore");
        QTest::newRow("top 800x480") << "stats-totals" << QSize(800, 480) << 30 << 2;
        QTest::newRow("top 650x700") << "stats-totals" << QSize(650, 700) << 30 << 2;
        // Starts without a maximum, so the message brings the first one, and has 9 players instead
        // of 30, which makes the content about as high as the view. There is then little or no
        // room to scroll that could take up the new line.
        QTest::newRow("the first, the list as high as the view, 1280x720") << "stats-totals" << QSize(1280, 720) << 9 << 0;
        QTest::newRow("cards 800x480") << "highlights-max" << QSize(800, 480) << 30 << 2;
        QTest::newRow("cards stacked 650x700") << "highlights-hf" << QSize(650, 700) << 30 << 2;
        QTest::newRow("rows 800x480") << "player-row-12" << QSize(800, 480) << 30 << 2;
    }
    void statisticsKeepTheirPlace() {
        QFETCH(QString, seen);
        QFETCH(QSize, size);
        QFETCH(int, playerCount);
        QFETCH(int, maximaBefore);
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        int maxima = maximaBefore;
        // Answers with the current number of maxima, held by reference. All else stays the same
        // between two answers, so any movement comes from the new maximum: its line in the card
        // and the counts that go with it.
        league.route("GET", "/leagues/{id}/stats", [&](FakeLeague::Call &) {
            QJsonArray players, max;
            for (int i = 0; i < playerCount; ++i)
                players.append(QJsonObject{{"name", QStringLiteral("Spieler %1").arg(i + 1)}, {"teamName", "DC Nordstadt 1"},
                                           {"points", 30 - i}, {"highFinishes", QJsonArray()}, {"shortLegs", QJsonArray()}});
            for (int i = 0; i < maxima; ++i)
                max.append(QJsonObject{{"value", 180}, {"names", QStringLiteral("Spieler %1").arg(i + 1)}, {"teamName", "DC Nordstadt 1"}, {"round", 1}});
            const QJsonObject highlights{{"max", max}, {"hf", QJsonArray()}, {"sl", QJsonArray()}};
            const QJsonObject totals{{"count180", maxima}, {"count171", 0}, {"highFinishes", 0}, {"shortLegs", 0}};
            return FakeLeague::ok(QJsonObject{{"totals", totals}, {"highlights", highlights}, {"players", players}});
        });
        ViewHarness h(size);
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("LeagueScreen.qml"), {{"leagueId", demo.league}, {"leagueName", "Bezirksliga Nord"}}));
        QVERIFY(h.waitFor(QStringLiteral("table-row-0")));
        QVERIFY(screens::tap(h, QStringLiteral("tab-stats")));
        QVERIFY(h.waitFor(QStringLiteral("player-row-0")));
        auto *stats = h.find(QStringLiteral("league-stats"));
        QQuickItem *tabs = h.find(QStringLiteral("league-tabs"));
        // Positions are final only after the view has laid itself out, so the test waits for that
        // before it measures or scrolls.
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        // The part looked at stands a little below the view's top.
        if (seen != QLatin1String("stats-totals")) {
            // A row far down may not exist yet, so it cannot be revealed by its name; the list is
            // sent to its index instead. section('-', 2) takes "12" from "player-row-12". The
            // cards exist already and are simply scrolled into sight.
            if (seen.startsWith(QLatin1String("player-row-")))
                QMetaObject::invokeMethod(stats, "positionViewAtIndex", Q_ARG(int, seen.section('-', 2).toInt()), Q_ARG(int, 0 /* ListView.Beginning */));
            else
                screens::reveal(h, seen);
            QQuickItem *part = h.waitFor(seen);
            QVERIFY(part);
            // The distance to scroll so that the item ends 10 pixels below the view's upper edge:
            // an item now at 150 gives 140, and adding that to contentY leaves it at 10. A little
            // air above makes a shift in either direction measurable.
            const qreal below = part->mapToItem(stats, QPointF()).y() - 10;
            stats->setProperty("contentY", stats->property("contentY").toReal() + below);
            QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        }
        // Looks the item up by name each time, because the reload may have replaced it. A missing
        // item gives -1, which cannot equal the first position, as that is checked to be below the
        // tabs.
        const auto top = [&] { QQuickItem *part = h.find(seen); return part ? part->mapToScene(QPointF()).y() : -1.0; };
        const qreal before = top();
        // The item must start out in sight under the tabs. Without this a position hidden behind
        // them could stay the same and the test would prove nothing.
        QVERIFY(before >= tabs->mapToScene(QPointF(0, tabs->height())).y());

        QTRY_VERIFY(league.server().socketCount() > 0);
        maxima = maximaBefore + 1;
        league.push("league", demo.league, {{"type", "game"}});
        // The heading's new count is the sign that the reply has been applied. Measuring before
        // that would compare the old layout with itself.
        QTRY_COMPARE(h.text(QStringLiteral("highlights-heading")), QStringLiteral("Maxima (%1)").arg(maxima));
        // The extra line changes heights, and the correction of the scroll position belongs to
        // that layout, so the second measurement waits for it as well.
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QCOMPARE(top(), before);
        h.shootView(QStringLiteral("league-stats-reloaded"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The league's table at each bound of a reply and past it: the rows, a
    // long team name cut; past a bound the error; either way the back arrow is answered.
    void leagueScreenBounds_data() { bounds::addEdges(); }
    void leagueScreenBounds() {
        // The rows come from bounds::addEdges(): which bound of a reply is tried, and whether the
        // reply stays at it or goes past it.
        QFETCH(bounds::Bound, bound);
        QFETCH(bool, past);
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        // Set up after the login, so the login's own replies stay as they are. The returned JSON
        // is what the table is compared with, as its rows and names depend on the bound.
        const QJsonValue standings = bounds::serveAtBound(h, league.server(), QStringLiteral("/leagues/%1/standings").arg(demo.league), bound, past,
                                                          {}, QStringLiteral("teamName"));
        QVERIFY(bounds::showOverBase(h, QStringLiteral("LeagueScreen.qml"), {{"leagueId", demo.league}, {"leagueName", "Bezirksliga Nord"}}));

        if (past) {
            QTRY_COMPARE(h.text(QStringLiteral("loader-error-text")), bounds::messageFor(bound));
        } else {
            QVERIFY(h.waitFor(QStringLiteral("table-row-0")));
            // At the bound for texts the team's name is longer than the screen shows, so the cut
            // form is expected; in the other cases it is the name from the reply.
            QCOMPARE(screens::findIn(h.find(QStringLiteral("table-row-0")), "cell-team")->property("text").toString(),
                     bound == bounds::Bound::Text ? bounds::longTextShown() : standings.toArray().first().toObject().value("teamName").toString());
            auto *state = h.find(QStringLiteral("leagueScreen"))->findChild<LeagueScreenState *>();
            // Counts the rows in the state and not the items drawn, so the number does not depend
            // on how many rows fit the window. At the bound for entries the largest allowed number
            // must come through whole.
            QCOMPARE(state->standings().size(), bound == bounds::Bound::Entries ? ReplyBounds::maxEntries : standings.toArray().size());
        }
        // Runs in both cases: neither a reply of the largest size nor the error may leave the
        // screen unable to take the next tap.
        QVERIFY(bounds::backAnswered(h));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The leagues at each bound of a reply and past it: the groups, a long
    // league name cut; past a bound the error; either way the rail's next tap is answered.
    void leaguesPageBounds_data() { bounds::addEdges(); }
    void leaguesPageBounds() {
        QFETCH(bounds::Bound, bound);
        QFETCH(bool, past);
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        // The first league outside the association: its tile stands in "Weitere Ligen".
        QJsonArray leagues = bounds::replyOf(h, QStringLiteral("/leagues")).toArray();
        // The array hands out copies, so the object is changed on its own and then put back at its
        // place; changing the copy alone would leave the reply as it was.
        QJsonObject first = leagues.first().toObject();
        first.remove(QStringLiteral("externalId"));
        leagues[0] = first;
        // The body is built from the server's own reply, fetched before the route is replaced, so
        // apart from what the bound calls for the leagues are the usual ones.
        const QByteArray body = bounds::atBound(leagues, bound, past, {}, QStringLiteral("name"));
        bounds::serve(league.server(), QStringLiteral("/leagues"), body);
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));

        if (past) {
            QTRY_COMPARE(h.text(QStringLiteral("loader-error-text")), bounds::messageFor(bound));
        } else {
            // Reads the served bytes back, because reaching a bound can change the number of
            // leagues. The expected count is then taken from what the page really gets.
            const QJsonArray shown = QJsonDocument::fromJson(body).array();
            // Applies the same rule as the grouping: a league whose externalId is missing or does
            // not start with "hrk:" belongs to "Weitere Ligen".
            const auto others = std::count_if(shown.begin(), shown.end(), [](const QJsonValue &l) {
                return !l.toObject().value("externalId").toString().startsWith(QLatin1String("hrk:"));
            });
            QVERIFY(screens::tap(h, QStringLiteral("level-Weitere Ligen-header")));
            QCOMPARE(h.text(QStringLiteral("level-Weitere Ligen-subtitle")), others == 1 ? QStringLiteral("1 Liga") : QStringLiteral("%1 Ligen").arg(others));
            QQuickItem *tile = h.waitFor(QStringLiteral("league-%1").arg(first.value("id").toInt()));
            QVERIFY(tile);
            QCOMPARE(screens::findIn(tile, "leagueTile-name")->property("text").toString(),
                     bound == bounds::Bound::Text ? bounds::longTextShown() : first.value("name").toString());
        }
        // The tap on the rail comes after the good reply as well as after the error, and the match
        // day must appear either way.
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-matchday")));
        QVERIFY(h.waitFor(QStringLiteral("matchdayPage")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // 650 wide: the table shows won, drawn, lost and legs; the statistics
    // show no team column and stack their highlight cards.
    void leagueScreenView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        // Narrow enough for the layout with stacked cards and no team column; the window is
        // widened further down to see the other layout in the same screen.
        ViewHarness h(QSize(650, 700));
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("LeagueScreen.qml"), {{"leagueId", demo.league}, {"leagueName", "Bezirksliga Nord"}}));
        QVERIFY(h.waitFor(QStringLiteral("table-row-0")));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Bezirksliga Nord"));
        QCOMPARE(h.text(QStringLiteral("live-ticker-label")), QStringLiteral("Heute · 2. Spieltag"));
        // The tabs read as written: "Tabelle", not the style's "TABELLE".
        QCOMPARE(h.text(QStringLiteral("tab-table")), QStringLiteral("Tabelle"));
        QCOMPARE(screens::recasedTexts(h), QStringList());
        // The column's name is the failure message, so a failed run says which of the six is
        // hidden.
        for (const char *column : {"head-won", "head-drawn", "head-lost", "head-legs", "cell-won", "cell-legs"}) QVERIFY2(h.find(column)->isVisible(), column);
        QCOMPARE(h.text(QStringLiteral("cell-team")), QStringLiteral("Bulls Herrenhausen"));

        QVERIFY(screens::tap(h, QStringLiteral("tab-stats")));
        QQuickItem *cards = h.waitFor(QStringLiteral("highlights-max"));
        QQuickItem *hf = h.find(QStringLiteral("highlights-hf"));
        // Stacked means the second card lies below the first; the equal width in the next check
        // shows that both fill the same column. The wait is for the layout to settle after the tab
        // was opened.
        QTRY_VERIFY(hf->y() > cards->y());
        QCOMPARE(hf->width(), cards->width());
        QVERIFY(!h.find(QStringLiteral("col-team"))->isVisible());
        QVERIFY(h.find(QStringLiteral("col-name"))->isVisible());
        h.shootView(QStringLiteral("league-stats"));

        QVERIFY(h.resize(QSize(1280, 720)));
        // At 1280 pixels both cards have the same y, so they stand side by side. The items are
        // looked up again, as the change of layout may have built new ones.
        QTRY_COMPARE(h.find(QStringLiteral("highlights-hf"))->y(), h.find(QStringLiteral("highlights-max"))->y());
        QVERIFY(h.find(QStringLiteral("col-team"))->isVisible());

        // The fixtures tab is opened for the first time after the resize, so its content is built
        // for the wide window straight away.
        QVERIFY(screens::tap(h, QStringLiteral("tab-fixtures")));
        QVERIFY(h.waitFor(QStringLiteral("round-title")));
        QVERIFY(h.waitFor(QStringLiteral("fixtureTile")));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

// Makes the main() that creates the application object and runs the slots. The include after it is
// needed because the class with Q_OBJECT is defined in this .cpp and not in a header, so its
// generated code has to be compiled in here.
QTEST_MAIN(TestLeagues)
#include "tst_leagues.moc"
