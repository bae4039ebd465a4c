// Club administration against the fake league: the entry and its title, the
// clubs list with search and new clubs, a club's teams, rosters, captains,
// boards and players as each role sees them, what the server refuses, the
// roster dialog; then the views as a person sees and uses them.

#include "screens/league/league_session.h"

#include "screens/bound_replies.h"

#include "screens/admin/club/club_body_state.h"
#include "screens/admin/club/club_screen_state.h"
#include "screens/admin/club/clubs_tab_state.h"
#include "screens/admin/club/player_search.h"
#include "screens/admin/club/roster_dialog_state.h"
#include "screens/screens_support.h"
#include "support/league/league_world.h"
#include "ui/toast_host.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

QJsonObject player(const char *first, const char *last, QJsonValue nickname = {}, QJsonValue passNo = {}) {
    QJsonObject p{{"id", 1}, {"firstName", first}, {"lastName", last}};
    if (!nickname.isUndefined()) p["nickname"] = nickname;
    if (!passNo.isUndefined()) p["passNo"] = passNo;
    return p;
}

QStringList field(const QVariantList &items, const char *key) {
    QStringList out;
    for (const QVariant &i : items) out << i.toMap().value(key).toString();
    return out;
}

QVariantMap cardOf(const ClubBodyState &body, const QString &name) {
    for (const QVariant &c : body.teamCards())
        if (c.toMap().value("name").toString() == name) return c.toMap();
    return {};
}

// The last request of that method and path, its JSON body.
QJsonObject lastBody(const FakeLeague &league, const QByteArray &method, const QString &path) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(path));
    for (auto it = league.calls().crbegin(); it != league.calls().crend(); ++it)
        if (it->method == method && re.match(it->path().mid(4)).hasMatch()) return it->json().toObject();
    return {};
}

// What a list model tells its view, from the spy's start.
struct ModelSpy {
    QSignalSpy changed, inserted, removed, reset;
    explicit ModelSpy(QAbstractItemModel *m)
        : changed(m, &QAbstractItemModel::dataChanged), inserted(m, &QAbstractItemModel::rowsInserted),
          removed(m, &QAbstractItemModel::rowsRemoved), reset(m, &QAbstractItemModel::modelReset) {}
    // The rows told as changed, each once.
    QList<int> changedRows() const {
        QList<int> rows;
        for (const QList<QVariant> &args : changed)
            for (int r = args.at(0).toModelIndex().row(); r <= args.at(1).toModelIndex().row(); ++r) rows.append(r);
        return rows;
    }
    bool quiet() const { return changed.isEmpty() && inserted.isEmpty() && removed.isEmpty() && reset.isEmpty(); }
    void clear() {
        changed.clear();
        inserted.clear();
        removed.clear();
        reset.clear();
    }
};

// The club's body started for the session's user, its first load done.
bool started(LeagueSession &s, ClubBodyState &body, int club, bool manage) {
    body.setClubId(club);
    body.setManage(manage);
    s.start(body);
    return s.loaded(body) && body.loader()->loaded();
}

// The demo league with active players "Gast Nummer000" and on in the home
// club, and a view harness of that size.
struct GuestsView {
    FakeLeague league;
    DemoLeague demo;
    QList<int> guests;
    ViewHarness h;
    GuestsView(int count, QSize size) : demo(seedDemoLeague(league.data())), h(size) {
        for (int i = 0; i < count; ++i)
            guests.append(league.data().addPlayer(demo.nordstadt, QStringLiteral("Gast"), QStringLiteral("Nummer%1").arg(i, 3, 10, QLatin1Char('0'))));
    }
};

// The club administration's page, for the user logged in.
bool showClubScreen(ViewHarness &h, const FakeLeague &league, int userId) {
    const league::User &u = league.data().users[userId];
    return settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok() && h.show(QStringLiteral("ClubScreen.qml"));
}

// How many items below `item` bear the name: those made.
int namedIn(QQuickItem *item, const QString &name) {
    int n = item->objectName() == name ? 1 : 0;
    for (QQuickItem *child : item->childItems()) n += namedIn(child, name);
    return n;
}

// The headers of the team cards below `item`.
void collectHeaders(QQuickItem *item, QList<QQuickItem *> &out) {
    static const QRegularExpression name(QStringLiteral("^team-\\d+-header$"));
    if (name.match(item->objectName()).hasMatch()) out.append(item);
    for (QQuickItem *child : item->childItems()) collectHeaders(child, out);
}

QVariantMap form(std::initializer_list<std::pair<const char *, const char *>> values) {
    QVariantMap m;
    for (const auto &[k, v] : values) m[k] = QString::fromUtf8(v);
    return m;
}

} // namespace

class TestClubs : public QObject {
    Q_OBJECT

private slots:
    void init() { ToastHost::instance()->hide(); }

    // ---- Search and names ----------------------------------------------

    void matches_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("match");
        const QJsonObject tom = player("Tom", "Muster", {}, "0123");
        QTest::newRow("words anywhere") << tom << " Muster  12 " << true;
        QTest::newRow("every word must occur") << player("Tom", "Meier") << " Muster  12 " << false;
        QTest::newRow("no words") << player("Tom", "Meier") << "   " << true;
        QTest::newRow("nickname alone") << player("Marco", "Schulte", "Shorty") << "shorty" << true;
        QTest::newRow("pass number as a number") << player("Ömer", "Yilmaz", QJsonValue(), 4711) << "ömer 47" << true;
        QTest::newRow("upper case query") << player("Lena", "Vogt") << "LENA" << true;
    }
    void matches() {
        QFETCH(QJsonObject, player);
        QFETCH(QString, query);
        QFETCH(bool, match);
        QCOMPARE(matchesPlayer(player, query), match);
    }

    void badgesAndInitials() {
        QCOMPARE(clubBadge({{"name", "Stadtverein"}}), QStringLiteral("Sta"));
        QCOMPARE(clubBadge({{"name", "Stadtverein"}, {"shortName", ""}}), QString());
        QCOMPARE(clubBadge({{"name", "x"}, {"shortName", "Ü\u0308ber"}}), QStringLiteral("Ü\u0308be")); // one letter of two code points
        QCOMPARE(clubBadge({{"name", "DC"}}), QStringLiteral("DC"));
        QCOMPARE(clubBadge({{"name", "Stadtverein"}, {"shortName", QJsonArray{"X"}}}), QStringLiteral("Sta")); // no text: as none
        QCOMPARE(playerInitials(player("lena", "vogt")), QStringLiteral("LV"));
        QCOMPARE(playerInitials(QJsonObject{{"firstName", "Lena"}}), QStringLiteral("L"));
    }

    void titles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QVariant>("clubId");
        QTest::addColumn<QString>("clubName");
        QTest::addColumn<QString>("title");
        QTest::newRow("no club") << "admin" << QVariant() << "" << "Vereine";
        QTest::newRow("team user") << "team" << QVariant(3) << "DC Nordstadt" << "Meine Mannschaften";
        QTest::newRow("club admin") << "club_admin" << QVariant(3) << "DC Nordstadt" << "DC Nordstadt";
        QTest::newRow("club without a name") << "club_admin" << QVariant(3) << "" << "Mein Verein";
        QTest::newRow("club of another type") << "club_admin" << QVariant(3) << "\x01" << "Mein Verein";
    }
    void titles() {
        QFETCH(QString, role);
        QFETCH(QVariant, clubId);
        QFETCH(QString, clubName);
        QFETCH(QString, title);
        FakeServer server;
        ScriptedScreen s;
        QJsonObject u{{"name", "Anna"}, {"role", role}};
        if (clubId.isValid()) u["clubId"] = clubId.toInt();
        // "\x01": a club member that is no object at all
        if (clubName == QLatin1String("\x01")) u["club"] = 5;
        else u["club"] = QJsonObject{{"name", clubName}};
        QVERIFY(s.login(server, u));
        ClubScreenState screen;
        s.start(screen);
        QCOMPARE(screen.title(), title);
        QCOMPARE(screen.ownClub(), clubId.isValid());
    }

    // ---- Clubs tab -----------------------------------------------------

    void clubsSearch() {
        LeagueSession s([](const DemoLeague &d) { return d.admin; });
        seedLeagueWorld(s.league.data(), s.demo);
        ClubsTabState tab;
        s.start(tab);
        QVERIFY(s.loaded(tab));
        QCOMPARE(tab.clubTiles().size(), 12);
        QCOMPARE(tab.countLine(), QString());

        tab.setSearch("  nord  stadt ");
        QCOMPARE(field(tab.clubTiles(), "name"), QStringList({"DC Nordstadt"}));
        QCOMPARE(tab.countLine(), QStringLiteral("1 von 12 Vereinen"));
        tab.setSearch("heim");
        QCOMPARE(field(tab.clubTiles(), "name"), QStringList({"Dartfreunde Nordheim"}));
        tab.setSearch("   ");
        QCOMPARE(tab.countLine(), QString());
        QCOMPARE(tab.clubTiles().size(), 12);
        tab.setSearch("xyz");
        QCOMPARE(tab.countLine(), QStringLiteral("Kein Verein gefunden"));

        tab.setSearch("Seelze");
        QCOMPARE(field(tab.clubTiles(), "subtitle"), QStringList({"5 Spieler"}));
        tab.setSearch("Wunstorf");
        QCOMPARE(field(tab.clubTiles(), "badge"), QStringList({"Dou"}));
        QCOMPARE(field(tab.clubTiles(), "subtitle"), QStringList({"Wunstorf · 5 Spieler"}));

        // The club's page, and the list again once it is closed; the search stays.
        s.ui.answers = {UiScript::held()};
        tab.openClub(0);
        QCOMPARE(s.ui.lastPage().file, QStringLiteral("ClubPage.qml"));
        QCOMPARE(s.ui.lastPage().properties.value("clubName").toString(), QStringLiteral("Double Top Wunstorf"));
        const int calls = s.league.callCount("GET", "/clubs");
        ModelSpy spy(tab.clubList());
        s.ui.finishPage();
        QTRY_COMPARE(s.league.callCount("GET", "/clubs"), calls + 1);
        QVERIFY(s.loaded(tab));
        QCOMPARE(tab.search(), QStringLiteral("Wunstorf"));
        QVERIFY(spy.quiet()); // the same clubs again: the view is told nothing
    }

    // A new club sends only what was filled in; the list reloads either way.
    void addClub() {
        LeagueSession s([](const DemoLeague &d) { return d.admin; });
        ClubsTabState tab;
        s.start(tab);
        QVERIFY(s.loaded(tab));
        s.ui.answers = {form({{"name", "SV Kleefeld"}, {"shortName", ""}, {"city", "Hannover"}})};
        QVERIFY(runTask(tab.addClubTask()));
        QCOMPARE(lastBody(s.league, "POST", "/clubs"), QJsonObject({{"name", "SV Kleefeld"}, {"city", "Hannover"}}));
        QCOMPARE(s.ui.toasts(), QStringList({"toast Verein angelegt"}));
        QVERIFY(s.loaded(tab));
        QVERIFY(field(tab.clubTiles(), "name").contains("SV Kleefeld"));

        // The same name again: the server's refusal, and the list still reloads.
        s.ui.log.clear();
        s.ui.answers = {form({{"name", "SV Kleefeld"}, {"shortName", "SVK"}, {"city", ""}})};
        const int loads = s.league.callCount("GET", "/clubs");
        QVERIFY(runTask(tab.addClubTask()));
        QCOMPARE(lastBody(s.league, "POST", "/clubs"), QJsonObject({{"name", "SV Kleefeld"}, {"shortName", "SVK"}}));
        QCOMPARE(s.ui.toasts(), QStringList({"error Einen Verein dieses Namens gibt es schon."}));
        QTRY_COMPARE(s.league.callCount("GET", "/clubs"), loads + 1);

        // Cancelled: nothing is sent.
        s.ui.answers = {QVariant()};
        const int posts = s.league.callCount("POST", "/clubs");
        QVERIFY(runTask(tab.addClubTask()));
        QCOMPARE(s.league.callCount("POST", "/clubs"), posts);
    }

    // Whoever has no club sees every management control; the server says no.
    void refusedWithoutTheRight() {
        LeagueSession s;
        const int guest = s.league.data().addUser("gast@testliga.de", "darts", "team", "Gast");
        QVERIFY(s.as(guest));
        ClubsTabState tab;
        s.start(tab);
        QVERIFY(s.loaded(tab));
        s.ui.answers = {form({{"name", "Mein eigener Verein"}, {"shortName", ""}, {"city", ""}})};
        QVERIFY(runTask(tab.addClubTask()));
        QCOMPARE(s.ui.toasts(), QStringList({"error Vereine legt nur die Ligaleitung an."}));
        QCOMPARE(s.league.data().clubs.size(), 3);

        // The club opened from the list, for management.
        s.ui.log.clear();
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(cardOf(body, "DC Nordstadt 1").value("rosterButton").toBool());
        QVERIFY(!cardOf(body, "DC Nordstadt 1").value("boardsButton").toBool()); // boards follow the role, not the flag
        s.ui.answers = {form({{"firstName", "Neu"}, {"lastName", "Ling"}, {"nickname", ""}, {"passNo", ""}})};
        QVERIFY(runTask(body.editPlayerTask(std::nullopt)));
        QVERIFY(runTask(body.setCaptainTask(s.demo.homeTeam, s.demo.homePlayers[2])));
        QCOMPARE(s.ui.toasts(), QStringList({"error Spieler legt nur die Vereinsverwaltung an und bearbeitet sie.",
                                             "error Diese Mannschaft darfst du nicht bearbeiten."}));
        QCOMPARE(s.league.data().team(s.demo.homeTeam)->captainPlayerId, s.demo.homePlayers[0]);
        QCOMPARE(s.league.data().players.size(), 16);
    }

    // Ids from the server reach a path only as whole numbers.
    void idsInPaths() {
        LeagueSession s([](const DemoLeague &d) { return d.admin; });
        s.league.server().on("GET", "/api/clubs", FakeServer::Reply::json(QJsonArray{
            QJsonObject{{"id", "1/../../auth/me"}, {"name", "Schief"}, {"playerCount", 0}},
            QJsonObject{{"id", 2.9}, {"name", "Linden"}, {"playerCount", 6}}}));
        ClubsTabState tab;
        s.start(tab);
        QVERIFY(s.loaded(tab));
        QVERIFY(runTask(tab.openClubTask(0)));
        QCOMPARE(s.ui.log, QStringList({"error Dieser Verein lässt sich nicht öffnen: ungültige Kennung vom Server."}));
        QVERIFY(runTask(tab.openClubTask(1)));
        QCOMPARE(s.ui.lastPage().properties.value("clubId"), QVariant(2));

        // A team whose id is a fraction, a player whose id is a text.
        QJsonObject team = s.league.data().teamJson(*s.league.data().team(s.demo.homeTeam));
        team["id"] = 1.5;
        QJsonObject odd = s.league.data().playerJson(s.league.data().players[s.demo.homePlayers[0]]);
        odd["id"] = "1?x=";
        s.league.server().on("GET", "/api/clubs/1/teams", FakeServer::Reply::json(QJsonArray{team}));
        s.league.server().on("GET", "/api/clubs/1/players", FakeServer::Reply::json(QJsonArray{odd}));
        ClubBodyState body;
        body.setClubId(1);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QCOMPARE(body.teamCards().first().toMap().value("id"), QVariant(1));
        QCOMPARE(body.playerTiles().first().toMap().value("id"), QVariant());
        s.ui.answers = {QVariantList{s.demo.homePlayers[1]}};
        QVERIFY(runTask(body.editRosterTask(1)));
        QCOMPARE(s.league.callCount("PUT", "/teams/1/players"), 1);
        QCOMPARE(s.league.data().team(s.demo.homeTeam)->playerIds, QList<int>({s.demo.homePlayers[1]}));
    }

    // ---- Club body -----------------------------------------------------

    void clubAdminSeesEverything() {
        LeagueSession s;
        seedLeagueWorld(s.league.data(), s.demo);
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(!body.teamView());
        QCOMPARE(body.teamsHeading(), QStringLiteral("Mannschaften (2)"));
        const QVariantMap first = cardOf(body, "DC Nordstadt 1");
        QCOMPARE(first.value("subtitle").toString(),
                 QStringLiteral("Bezirksliga Nord · 6 Spieler im Kader\nKapitän: Jonas Behrens\nVereinsheim Nordstadt · 4 Boards"));
        const QVariantList roster = first.value("roster").toList();
        QCOMPARE(roster.first().toMap().value("name").toString(), QStringLiteral("Jonas Behrens „Joe“"));
        QCOMPARE(field(roster, "captainButton"), QStringList({"false", "true", "true", "true", "true", "true"}));
        QVERIFY(first.value("boardsButton").toBool());
        QVERIFY(first.value("rosterButton").toBool());
        // A venue of blanks is no venue; no captain, no captain line.
        QCOMPARE(cardOf(body, "DC Nordstadt 2").value("subtitle").toString(), QStringLiteral("Kreisliga 2 · 3 Spieler im Kader\n2 Boards"));

        // Players: active ones counted and listed; the switch adds the inactive ones, muted and marked.
        QCOMPARE(body.playersHeading(), QStringLiteral("Spieler (8 aktiv)"));
        QCOMPARE(body.playerTiles().size(), 8);
        body.setShowInactive(true);
        QCOMPARE(body.playerTiles().size(), 11);
        QCOMPARE(body.playersHeading(), QStringLiteral("Spieler (8 aktiv)"));
        const QStringList subtitles = field(body.playerTiles(), "subtitle");
        QVERIFY(subtitles.contains("Pass P-0024 · inaktiv"));
        QVERIFY(subtitles.contains("inaktiv")); // no pass number
        body.setSearch("zzz");
        QCOMPARE(body.playersEmpty(), QStringLiteral("Kein Spieler gefunden."));
        body.setSearch("lenny");
        QCOMPARE(field(body.playerTiles(), "name"), QStringList({"Lena Vogt „Lenny“"}));

        // A reload keeps the search and the switch.
        body.reload();
        QVERIFY(s.loaded(body));
        QCOMPARE(body.search(), QStringLiteral("lenny"));
        QVERIFY(body.showInactive());
    }

    // Members of another type read like ones the server did not send: no
    // city, no pass number, no captain line.
    void membersOfAnotherType() {
        LeagueSession s;
        seedLeagueWorld(s.league.data(), s.demo);
        league::LeagueData &data = s.league.data();
        for (league::Club &c : data.clubs)
            if (c.city == QLatin1String("Wunstorf")) c.extra.insert(QStringLiteral("city"), QJsonArray{"Wunstorf"});
        for (league::Team &t : data.teams)
            if (t.name == QLatin1String("DC Nordstadt 1")) t.extra.insert(QStringLiteral("captainName"), QJsonObject{{"name", "Jonas"}});
        for (league::Player &p : data.players)
            if (p.passNo == QLatin1String("P-0024")) p.extra.insert(QStringLiteral("passNo"), QJsonArray{});
        ClubsTabState tab;
        s.start(tab);
        QVERIFY(s.loaded(tab));
        tab.setSearch("Double Top");
        QCOMPARE(field(tab.clubTiles(), "subtitle"), QStringList({"5 Spieler"}));
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QCOMPARE(cardOf(body, "DC Nordstadt 1").value("subtitle").toString(),
                 QStringLiteral("Bezirksliga Nord · 6 Spieler im Kader\nVereinsheim Nordstadt · 4 Boards"));
        body.setShowInactive(true);
        const QStringList subtitles = field(body.playerTiles(), "subtitle");
        QVERIFY(!subtitles.contains("Pass P-0024 · inaktiv"));
        QCOMPARE(subtitles.filter(QStringLiteral("Pass")), subtitles.filter(QStringLiteral("Pass P-"))); // no "Pass []"
        QCOMPARE(subtitles.count(QStringLiteral("inaktiv")), 2); // the one without a number, and this one
    }

    void teamUserSeesOwnTeams() {
        LeagueSession s([](const DemoLeague &d) { return d.homeCaptain; });
        seedLeagueWorld(s.league.data(), s.demo);
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(false);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(body.teamView());
        QCOMPARE(field(body.teamCards(), "name"), QStringList({"DC Nordstadt 1"}));
        const QVariantMap card = body.teamCards().first().toMap();
        QVERIFY(card.value("rosterButton").toBool());
        QVERIFY(!card.value("boardsButton").toBool());
        QVERIFY(card.value("roster").toList().at(1).toMap().value("captainButton").toBool());

        QVERIFY(runTask(body.setCaptainTask(s.demo.homeTeam, s.demo.homePlayers[1])));
        QCOMPARE(s.ui.toasts(), QStringList({"toast Miriam Kowalski ist jetzt Kapitän"}));
        QVERIFY(s.loaded(body));
        QCOMPARE(body.teamCards().first().toMap().value("subtitle").toString().section('\n', 1, 1),
                 QStringLiteral("Kapitän: Miriam Kowalski"));

        // Another club's page without the manage flag: no roster controls at all.
        ClubBodyState other;
        other.setClubId(s.demo.linden);
        s.start(other);
        QVERIFY(s.loaded(other));
        QVERIFY(!other.teamView());
        QVERIFY(!other.teamCards().first().toMap().value("rosterButton").toBool());
        QCOMPARE(field(other.teamCards().first().toMap().value("roster").toList(), "captainButton").count("true"), 0);
    }

    void emptyClub() {
        LeagueSession s([](const DemoLeague &d) { return d.admin; });
        const int club = s.league.data().addClub("Neu gegründet");
        ClubBodyState body;
        body.setClubId(club);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QCOMPARE(body.teamsHeading(), QStringLiteral("Mannschaften (0)"));
        QCOMPARE(body.playersEmpty(), QStringLiteral("Noch keine Spieler."));
        QCOMPARE(body.playersHeading(), QStringLiteral("Spieler (0 aktiv)"));
    }

    void loadFails() {
        LeagueSession s;
        s.league.addFault({FakeLeague::Fault::Drop, 1, "GET", "/clubs/\\d+/teams"});
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(body.loader()->failed());
        QCOMPARE(body.loader()->errorText(), QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."));
        body.loader()->retry();
        QVERIFY(s.loaded(body));
        QVERIFY(body.loader()->loaded());
    }

    // Editing a player sends all four fields; an emptied nickname goes as null.
    void playerForms() {
        LeagueSession s;
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));

        const int jonas = s.demo.homePlayers[0];
        s.ui.answers = {form({{"firstName", "Jonas"}, {"lastName", "Behrens"}, {"nickname", ""}, {"passNo", "P-0001"}})};
        QVERIFY(runTask(body.editPlayerTask(jonas)));
        QCOMPARE(s.ui.asked.last().properties.value("title").toString(), QStringLiteral("Spieler bearbeiten"));
        QCOMPARE(lastBody(s.league, "PATCH", "/players/\\d+"),
                 QJsonObject({{"firstName", "Jonas"}, {"lastName", "Behrens"}, {"nickname", QJsonValue::Null}, {"passNo", "P-0001"}}));
        QCOMPARE(s.league.data().players[jonas].nickname, QString());
        QCOMPARE(s.ui.toasts(), QStringList({"toast Spieler gespeichert"}));

        s.ui.log.clear();
        s.ui.answers = {form({{"firstName", "Greta"}, {"lastName", "Neu"}, {"nickname", "Gigi"}, {"passNo", ""}})};
        QVERIFY(runTask(body.editPlayerTask(std::nullopt)));
        QCOMPARE(s.ui.asked.last().properties.value("title").toString(), QStringLiteral("Spieler anlegen"));
        QCOMPARE(lastBody(s.league, "POST", "/clubs/\\d+/players"),
                 QJsonObject({{"firstName", "Greta"}, {"lastName", "Neu"}, {"nickname", "Gigi"}, {"passNo", QJsonValue::Null}}));
        QCOMPARE(s.ui.toasts(), QStringList({"toast Spieler angelegt"}));
        QVERIFY(s.loaded(body));
        QVERIFY(field(body.playerTiles(), "name").contains("Greta Neu „Gigi“"));

        // Deactivated: gone from the list until the switch is on.
        const int sven = s.demo.homePlayers[4];
        QVERIFY(runTask(body.toggleActiveTask(sven)));
        QCOMPARE(lastBody(s.league, "PATCH", "/players/\\d+"), QJsonObject({{"active", false}}));
        QVERIFY(s.loaded(body));
        QVERIFY(!field(body.playerTiles(), "name").contains("Sven Albers"));
        QCOMPARE(body.playersHeading(), QStringLiteral("Spieler (6 aktiv)"));
    }

    // The roster goes in the dialog's order; inactive roster players stay.
    void rosterFromTheDialog() {
        LeagueSession s;
        league::LeagueData &d = s.league.data();
        const QList<int> h = s.demo.homePlayers;
        d.players[h[5]].active = false;
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));

        s.ui.answers = {QVariantList{h[0], h[2], h[5], h[3]}};
        QVERIFY(runTask(body.editRosterTask(s.demo.homeTeam)));
        const UiScript::Asked asked = s.ui.asked.last();
        QCOMPARE(asked.file, QStringLiteral("RosterDialog.qml"));
        QCOMPARE(asked.properties.value("title").toString(), QStringLiteral("Kader DC Nordstadt 1"));
        QCOMPARE(asked.properties.value("selected").toList().size(), 6);
        QVERIFY(!field(asked.properties.value("players").toList(), "id").contains(QString::number(h[5])));
        QCOMPARE(lastBody(s.league, "PUT", "/teams/\\d+/players"), QJsonObject({{"playerIds", QJsonArray{h[0], h[2], h[5], h[3]}}}));
        QCOMPARE(d.team(s.demo.homeTeam)->playerIds, QList<int>({h[0], h[2], h[5], h[3]}));
        QCOMPARE(s.ui.toasts(), QStringList({"toast Kader gespeichert"}));

        // Cancelled: nothing is sent.
        s.ui.answers = {QVariant()};
        QVERIFY(runTask(body.editRosterTask(s.demo.homeTeam)));
        QCOMPARE(s.league.callCount("PUT", "/teams/\\d+/players"), 1);
    }

    void rosterDialogSelection() {
        RosterDialogState dialog;
        QVariantList players;
        for (int id = 1; id <= 4; ++id)
            players << QVariantMap{{"id", id}, {"firstName", QStringLiteral("Spieler")}, {"lastName", QString::number(id)}};
        dialog.setPlayers(players);
        dialog.setSelected({3, 9}); // 9: an inactive roster player, not on offer
        QCOMPARE(dialog.acceptText(), QStringLiteral("2 übernehmen"));
        dialog.toggle(1);
        dialog.toggle(3);
        dialog.toggle(2);
        dialog.toggle(3);
        QCOMPARE(dialog.selection(), QList<int>({9, 1, 2, 3}));
        dialog.setQuery("4");
        QCOMPARE(field(dialog.rows(), "name"), QStringList({"Spieler 4"}));
        QCOMPARE(dialog.acceptText(), QStringLiteral("4 übernehmen")); // the hidden ones stay selected
        dialog.setQuery("nobody");
        QVERIFY(dialog.rows().isEmpty());

        // A tick tells the view its own row only.
        dialog.setQuery("");
        ModelSpy spy(dialog.rowList());
        dialog.toggle(2);
        QCOMPARE(spy.changedRows(), QList<int>({1}));
        QVERIFY(spy.inserted.isEmpty() && spy.removed.isEmpty() && spy.reset.isEmpty());
        QCOMPARE(field(dialog.rows(), "checked"), QStringList({"true", "false", "true", "false"}));
        QCOMPARE(dialog.selection(), QList<int>({9, 1, 3}));
    }

    // Boards: a team without a count starts at 2; a venue of blanks sends false;
    // the own club's user record is read again, another club's is not.
    void boards() {
        LeagueSession s;
        QJsonObject team = s.league.data().teamJson(*s.league.data().team(s.demo.homeTeam));
        team.remove("boards");
        team["venue"] = "   ";
        s.league.server().on("GET", QStringLiteral("/api/clubs/%1/teams").arg(s.demo.nordstadt), FakeServer::Reply::json(QJsonArray{team}));
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(cardOf(body, "DC Nordstadt 1").value("subtitle").toString().endsWith("\n2 Boards"));

        s.ui.answers = {QVariantMap{{"boards", 5}, {"forVenue", true}}};
        QVERIFY(runTask(body.editBoardsTask(s.demo.homeTeam)));
        const QVariantMap asked = s.ui.asked.last().properties;
        QCOMPARE(asked.value("title").toString(), QStringLiteral("Boards DC Nordstadt 1"));
        QCOMPARE(asked.value("boards"), QVariant(2));
        QCOMPARE(asked.value("venue").toString(), QString());
        QCOMPARE(lastBody(s.league, "PATCH", "/teams/\\d+"), QJsonObject({{"boards", 5}, {"boardsForVenue", false}}));
        QCOMPARE(s.ui.toasts(), QStringList({"toast Boards gespeichert"}));
        QTRY_COMPARE(s.league.callCount("GET", "/auth/me"), 1);
        QCOMPARE(s.session->myTeams().first().value("boards").toInt(), 5);

        // A refusal changes nothing and reloads nothing.
        s.ui.log.clear();
        const int loads = s.league.callCount("GET", "/clubs/\\d+/teams");
        s.ui.answers = {QVariantMap{{"boards", 51}, {"forVenue", false}}};
        s.league.addFault({FakeLeague::Fault::ServerError, 1, "PATCH", "/teams/\\d+"});
        QVERIFY(runTask(body.editBoardsTask(s.demo.homeTeam)));
        QCOMPARE(s.ui.toasts(), QStringList({"error Fehler 500"}));
        QCOMPARE(s.league.callCount("GET", "/clubs/\\d+/teams"), loads);
        QCOMPARE(lastBody(s.league, "PATCH", "/teams/\\d+").value("boards").toInt(), 50);

        // Dismissed: nothing is sent.
        s.ui.answers = {QVariant()};
        QVERIFY(runTask(body.editBoardsTask(s.demo.homeTeam)));
        QCOMPARE(s.league.callCount("PATCH", "/teams/\\d+"), 2);
    }

    // The whole venue at once, for a club opened by the league's administration.
    void boardsForTheVenue() {
        LeagueSession s([](const DemoLeague &d) { return d.admin; });
        league::LeagueData &d = s.league.data();
        const int second = d.addTeam(s.demo.nordstadt, "DC Nordstadt 2", s.demo.venue, {});
        d.team(second)->leagueId = s.demo.league;
        ClubBodyState body;
        body.setClubId(s.demo.nordstadt);
        body.setManage(true);
        s.start(body);
        QVERIFY(s.loaded(body));
        QVERIFY(cardOf(body, "DC Nordstadt 2").value("boardsButton").toBool());
        s.ui.answers = {QVariantMap{{"boards", 6}, {"forVenue", true}}};
        QVERIFY(runTask(body.editBoardsTask(s.demo.homeTeam)));
        QCOMPARE(s.ui.asked.last().properties.value("venue").toString(), s.demo.venue);
        QCOMPARE(d.team(second)->boards, 6);
        QCOMPARE(d.team(s.demo.awayTeam)->boards, 2);
        QVERIFY(s.loaded(body));
        QCOMPARE(s.league.callCount("GET", "/auth/me"), 0); // not the admin's own club
    }

    // The teams, then the listed players; in team view the teams and no players.
    void rowsOfThePage() {
        LeagueSession s;
        seedLeagueWorld(s.league.data(), s.demo);
        ClubBodyState body;
        QVERIFY(started(s, body, s.demo.nordstadt, true));
        QCOMPARE(body.teamList()->count(), 2);
        QCOMPARE(body.playerList()->count(), 8);
        QCOMPARE(body.playerList()->rows(), body.playerTiles());
        body.setShowInactive(true);
        QCOMPARE(body.playerList()->count(), 11);

        QVERIFY(s.as(s.demo.homeCaptain));
        ClubBodyState team;
        QVERIFY(started(s, team, s.demo.nordstadt, false));
        QCOMPARE(team.teamList()->count(), 1);
        QVERIFY(team.playerList()->isEmpty());
    }

    // A reload tells the view only the rows that differ; a search takes and
    // gives back player rows and leaves the teams alone.
    void rowsKeptAcrossReloadsAndSearches() {
        LeagueSession s;
        ClubBodyState body;
        QVERIFY(started(s, body, s.demo.nordstadt, true));
        ModelSpy teams(body.teamList()), players(body.playerList());
        body.reload();
        QVERIFY(s.loaded(body));
        QVERIFY(teams.quiet() && players.quiet());

        // A new pass number: the player's tile; the roster line that shows
        // the player reads the same, so the team's card is not told.
        const int jonas = s.demo.homePlayers[0];
        s.league.data().players[jonas].passNo = QStringLiteral("P-9999");
        body.reload();
        QVERIFY(s.loaded(body));
        const QVariantList &rows = body.playerTiles();
        qsizetype at = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].toMap().value("id") == jonas) at = i;
        QCOMPARE(players.changedRows(), QList<int>({int(at)}));
        QCOMPARE(rows[at].toMap().value("subtitle").toString(), QStringLiteral("Pass P-9999"));
        QVERIFY(players.inserted.isEmpty() && players.removed.isEmpty() && players.reset.isEmpty());
        QVERIFY(teams.quiet());

        for (const char *query : {"o", "ow", "o"}) {
            players.clear();
            body.setSearch(query);
            QVERIFY2(players.reset.isEmpty(), query);
            QVERIFY2(!players.quiet(), query);
            QVERIFY2(teams.quiet(), query);
        }
        QCOMPARE(field(body.playerTiles(), "name"), QStringList({"Jonas Behrens „Joe“", "Tobias Hartmann", "Miriam Kowalski", "Lena Vogt „Lenny“"}));
        players.clear();
        body.setSearch("o  ");
        QVERIFY(players.quiet()); // the same words
    }

    // ---- Views ---------------------------------------------------------

    // The page asks for the clubs list only for a user without a club: a
    // server may refuse that list to a team user.
    void clubsListOnlyWithoutClub_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("clubRequests");
        QTest::newRow("club admin") << "clubAdmin" << "team-1-header" << 0;
        QTest::newRow("team user") << "homeCaptain" << "team-note" << 0;
        QTest::newRow("no club") << "admin" << "club-0" << 1;
    }
    void clubsListOnlyWithoutClub() {
        QFETCH(QString, who);
        QFETCH(QString, shown);
        QFETCH(int, clubRequests);
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        const int userId = who == "clubAdmin" ? demo.clubAdmin : who == "homeCaptain" ? demo.homeCaptain : demo.admin;
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[userId];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        league.clearCalls();
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QVERIFY(h.waitFor(shown));
        // A request the page started first has reached the server before the
        // shown content's own loads were answered.
        QCOMPARE(league.callCount("GET", "/clubs"), clubRequests);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A club administrator at 800 x 480: the own club's page, a team's roster
    // opens, the boards counter stops at its ends and saves.
    void clubScreenView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        league.data().team(demo.homeTeam)->boards = 49;
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("DC Nordstadt"));
        QVERIFY(h.waitFor(QStringLiteral("team-1-header")));
        QVERIFY(!h.find(QStringLiteral("team-1-roster"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("team-1-header")));
        QTRY_VERIFY(h.find(QStringLiteral("team-1-roster"))->isVisible());
        QVERIFY(!h.find(QStringLiteral("captain-1"))->isVisible());
        QVERIFY(h.find(QStringLiteral("captain-2"))->isVisible());
        h.shootView(QStringLiteral("club"));

        screens::reveal(h, QStringLiteral("boards-1"));
        QVERIFY(screens::tap(h, QStringLiteral("boards-1")));
        QVERIFY(h.waitFor(QStringLiteral("boards-count")));
        QCOMPARE(h.text(QStringLiteral("boards-count")), QStringLiteral("49"));
        QVERIFY(h.find(QStringLiteral("boards-for-venue"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("boards-plus")));
        QTRY_COMPARE(h.text(QStringLiteral("boards-count")), QStringLiteral("50"));
        QVERIFY(!h.find(QStringLiteral("boards-plus"))->isEnabled());
        QVERIFY(h.find(QStringLiteral("boards-minus"))->isEnabled());
        h.shootView(QStringLiteral("boards-dialog"));
        QVERIFY(screens::tap(h, QStringLiteral("boards-save")));
        QTRY_COMPARE(league.data().team(demo.homeTeam)->boards, 50);
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Boards gespeichert"));
        QTRY_VERIFY(h.text(QStringLiteral("team-subtitle")).endsWith("50 Boards"));
        // The card stays open across the reload.
        QVERIFY(h.find(QStringLiteral("team-1-roster"))->isVisible());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A team card stays under the finger as it opens and closes, at the top
    // of the page and with the page scrolled so that the card stands first.
    void teamCardStaysWhereTapped() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        ViewHarness h(QSize(800, 480));
        QVERIFY(showClubScreen(h, league, demo.clubAdmin));
        QQuickItem *header = h.waitFor(QStringLiteral("team-1-header"));
        QVERIFY(header);
        // The club's other team, below the first.
        QList<QQuickItem *> headers;
        collectHeaders(h.view()->contentItem(), headers);
        QCOMPARE(headers.size(), 2);
        QQuickItem *second = headers.first() == header ? headers.last() : headers.first();
        const QString secondRoster = second->objectName().chopped(int(strlen("-header"))) + QStringLiteral("-roster");
        const auto sceneY = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).y(); };
        // The list lays its header out anew in the next polish.
        const auto settled = [&] { QVERIFY(QQuickTest::qWaitForPolish(h.view())); };

        const qreal top = sceneY(header);
        QVERIFY(h.tap(header));
        QTRY_VERIFY(h.find(QStringLiteral("team-1-roster"))->isVisible());
        settled();
        QCOMPARE(sceneY(header), top);
        QVERIFY(h.tap(header));
        QTRY_VERIFY(!h.find(QStringLiteral("team-1-roster"))->isVisible());
        settled();
        QCOMPARE(sceneY(header), top);

        // Scrolled down a little by the wheel: the first card partly out of sight.
        QQuickItem *list = h.find(QStringLiteral("club-list"));
        for (int i = 0; i < 2; ++i) h.wheel(list, -120);
        QTRY_VERIFY(sceneY(header) < top);
        QTRY_VERIFY(!list->property("moving").toBool());
        QVERIFY(sceneY(second) > top);
        const qreal first = sceneY(second);
        QVERIFY(h.tap(second));
        QTRY_VERIFY(h.find(secondRoster)->isVisible());
        settled();
        QCOMPARE(sceneY(second), first);
        QVERIFY(h.tap(second));
        QTRY_VERIFY(!h.find(secondRoster)->isVisible());
        settled();
        QCOMPARE(sceneY(second), first);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A server that sends null where it has no value: the new team without a
    // league reads "–" for it, and nothing on the club page or in the list
    // of clubs reads "null".
    void nullMembersView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        const int team = seedNullMembers(league.data(), demo);
        league.data().clubs[demo.linden].city.clear();
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QQuickItem *card = h.waitFor(QStringLiteral("team-%1").arg(team));
        QVERIFY(card);
        QCOMPARE(screens::findIn(card, "team-subtitle")->property("text").toString(), QStringLiteral("– · 0 Spieler im Kader\n2 Boards"));
        QVERIFY(screens::tap(h, QStringLiteral("team-%1-header").arg(team)));
        QTRY_VERIFY(screens::findIn(card, QStringLiteral("team-%1-roster").arg(team))->isVisible());
        QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());
        h.shootView(QStringLiteral("club-nulls"));

        h.back();
        const league::User &admin = league.data().users[demo.admin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), admin.login, admin.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("club-0")));
        QCOMPARE(screens::shownTextsWith(h, "null"), QStringList());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // In a low, wide window five players stand in three rows, two to a row;
    // a search hides players, the count of chosen ones stays.
    void rosterDialogView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        league.data().players[demo.homePlayers[5]].active = false;
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.homeCaptain];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Meine Mannschaften"));
        QVERIFY(h.waitFor(QStringLiteral("team-note")));
        const QQuickItem *players = h.find(QStringLiteral("players-section"));
        QVERIFY(!players || !players->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("team-1-header")));
        QVERIFY(!h.find(QStringLiteral("boards-1"))->isVisible());
        screens::reveal(h, QStringLiteral("roster-edit-1"));
        QVERIFY(screens::tap(h, QStringLiteral("roster-edit-1")));

        // The club's order (by last name), filled pairwise: 2, 2 and 1 to a row, the last one on the left.
        QMap<qreal, QList<qreal>> rows; // y -> x of the players in that row
        QTRY_COMPARE(h.waitFor(QStringLiteral("roster-check-%1").arg(demo.homePlayers[4]))->y(),
                     h.waitFor(QStringLiteral("roster-check-%1").arg(demo.homePlayers[0]))->y()); // Albers, Behrens
        for (int id : demo.homePlayers.mid(0, 5)) {
            QQuickItem *row = h.waitFor(QStringLiteral("roster-check-%1").arg(id));
            rows[row->y()].append(row->x());
        }
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.first().size(), 2);
        QCOMPARE(rows.last(), QList<qreal>({*std::min_element(rows.first().begin(), rows.first().end())}));
        QCOMPARE(h.find(QStringLiteral("roster-check-%1").arg(demo.homePlayers[3]))->y(), rows.lastKey()); // Vogt
        QCOMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("6 übernehmen"));
        h.shootView(QStringLiteral("roster-dialog"));

        // The search holds the keys from the start.
        QTRY_VERIFY(h.find(QStringLiteral("roster-search"))->hasActiveFocus());
        h.type(QStringLiteral("lenny"));
        QTRY_VERIFY(!h.find(QStringLiteral("roster-check-%1").arg(demo.homePlayers[0])));
        QVERIFY(screens::tap(h, QStringLiteral("roster-check-%1").arg(demo.homePlayers[3])));
        QTRY_COMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("5 übernehmen"));
        QVERIFY(screens::tap(h, QStringLiteral("roster-accept")));
        QTRY_COMPARE(league.data().team(demo.homeTeam)->playerIds.size(), 5);
        QVERIFY(!league.data().team(demo.homeTeam)->playerIds.contains(demo.homePlayers[3]));
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Kader gespeichert"));
        const QString away = screens::toastAwayFromTheBottom(h);
        QVERIFY2(away.isEmpty(), qPrintable(away));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A new player's message stands at the bottom like every other, not
    // over the heading of the players just changed.
    void newPlayerMessageAtTheBottom() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        ViewHarness h(QSize(800, 480));
        QVERIFY(showClubScreen(h, league, demo.clubAdmin));
        screens::reveal(h, QStringLiteral("player-add"));
        QVERIFY(screens::tap(h, QStringLiteral("player-add")));
        QVERIFY(h.waitFor(QStringLiteral("form-firstName")));
        QTRY_VERIFY(h.find(QStringLiteral("form-firstName"))->hasActiveFocus());
        h.type(QStringLiteral("Karl"));
        QVERIFY(screens::tap(h, QStringLiteral("form-lastName")));
        h.type(QStringLiteral("Neumann"));
        h.key(Keys::enter);
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Spieler angelegt"));
        const QString away = screens::toastAwayFromTheBottom(h);
        QVERIFY2(away.isEmpty(), qPrintable(away));
        QQuickItem *heading = h.find(QStringLiteral("players-heading"));
        QQuickItem *toast = h.find(QStringLiteral("toast"));
        QVERIFY(!toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height())).intersects(heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()))));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A club of many players at 800 x 480: only the rows in sight are made,
    // the list scrolls to its last player, a typed search shows its hit, and
    // a tap on the hit edits that very player.
    void longClubView() {
        GuestsView v(150, QSize(800, 480));
        auto &[league, demo, extra, h] = v;
        QVERIFY(showClubScreen(h, league, demo.clubAdmin));
        QVERIFY(h.waitFor(QStringLiteral("players-heading")));
        auto *body = h.find(QStringLiteral("clubBody"))->findChild<ClubBodyState *>();
        QCOMPARE(body->playerTiles().size(), 156);
        QVERIFY2(namedIn(h.view()->contentItem(), QStringLiteral("player-name")) < 30, "every tile was made");

        QQuickItem *list = h.find(QStringLiteral("club-list"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(h.waitFor(QStringLiteral("player-%1").arg(body->playerTiles().last().toMap().value("id").toInt())));
        h.shootView(QStringLiteral("club-long"));

        // The search field keeps the keys while the hits are scrolled far below it.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QVERIFY(screens::tap(h, QStringLiteral("player-search-field")));
        h.type(QStringLiteral("nummer1"));
        QTRY_COMPARE(body->playerTiles().size(), 50);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(h.waitFor(QStringLiteral("player-%1").arg(extra[149])));
        h.type(QStringLiteral("49"));
        QTRY_COMPARE(body->playerTiles().size(), 1);
        QVERIFY(screens::tap(h, QStringLiteral("player-%1").arg(extra[149])));
        QVERIFY(h.waitFor(QStringLiteral("form-lastName")));
        QCOMPARE(h.text(QStringLiteral("form-lastName")), QStringLiteral("Nummer149"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The club's teams at each bound of a reply and past it: the cards (made
    // as they come into sight, however many), a long name cut; past a bound
    // the error and "Erneut versuchen"; either way the back arrow is answered.
    void boundsView_data() { bounds::addEdges(); }
    void boundsView() {
        QFETCH(bounds::Bound, bound);
        QFETCH(bool, past);
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        ViewHarness h(QSize(800, 480));
        const league::User &u = league.data().users[demo.clubAdmin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        const QJsonValue teams = bounds::serveAtBound(h, league.server(), QStringLiteral("/clubs/%1/teams").arg(demo.nordstadt), bound, past, {},
                                                      QStringLiteral("name"));
        QVERIFY(bounds::showOverBase(h, QStringLiteral("ClubScreen.qml")));

        if (past) {
            QTRY_COMPARE(h.text(QStringLiteral("loader-error-text")), bounds::messageFor(bound));
            QVERIFY(h.find(QStringLiteral("loader-retry"))->isVisible());
        } else {
            const int first = teams.toArray().first().toObject().value("id").toInt();
            QQuickItem *card = h.waitFor(QStringLiteral("team-%1").arg(first));
            QVERIFY(card);
            const QString name = screens::findIn(card, "team-name")->property("text").toString();
            QCOMPARE(name, bound == bounds::Bound::Text ? bounds::longTextShown() : teams.toArray().first().toObject().value("name").toString());
            auto *body = h.find(QStringLiteral("clubBody"))->findChild<ClubBodyState *>();
            QCOMPARE(body->teamCards().size(), bound == bounds::Bound::Entries ? ReplyBounds::maxEntries : teams.toArray().size());
            QVERIFY2(namedIn(h.view()->contentItem(), QStringLiteral("team-name")) < 30, "every card was made");
        }
        QVERIFY(bounds::backAnswered(h));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A long roster dialog: a box ticked; a player found by the search and
    // ticked; the search cleared: both still ticked, and a tap takes the
    // first off again. The roster is saved in the order of the ticks.
    void rosterDialogSearchAndTicks() {
        GuestsView v(30, QSize(1280, 720));
        auto &[league, demo, extra, h] = v;
        QVERIFY(showClubScreen(h, league, demo.clubAdmin));
        QVERIFY(screens::tap(h, QStringLiteral("team-1-header")));
        screens::reveal(h, QStringLiteral("roster-edit-1"));
        QVERIFY(screens::tap(h, QStringLiteral("roster-edit-1")));
        QVERIFY(h.waitFor(QStringLiteral("roster-accept")));
        QCOMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("6 übernehmen"));

        const QString first = QStringLiteral("roster-check-%1").arg(extra[0]);
        QVERIFY(screens::tap(h, first));
        QTRY_COMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("7 übernehmen"));
        QVERIFY(h.find(first)->property("checked").toBool());
        QVERIFY(screens::tap(h, QStringLiteral("roster-search")));
        h.type(QStringLiteral("nummer029"));
        QVERIFY(h.gone(first));
        QVERIFY(screens::tap(h, QStringLiteral("roster-check-%1").arg(extra[29])));
        QTRY_COMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("8 übernehmen"));

        QVERIFY(screens::tap(h, QStringLiteral("player-search-clear")));
        QTRY_VERIFY(h.waitFor(first)->property("checked").toBool());
        QVERIFY(screens::tap(h, first));
        QTRY_COMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("7 übernehmen"));
        QVERIFY(!h.find(first)->property("checked").toBool());
        QVERIFY(screens::tap(h, QStringLiteral("roster-accept")));
        QTRY_COMPARE(league.data().team(demo.homeTeam)->playerIds, demo.homePlayers + QList<int>({extra[29]}));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A box ticked with the mouse leaves the keys with the search: what is
    // typed next narrows the rows, the tick stays and the dialog keeps its
    // size. Tab still reaches the boxes.
    void typingAfterATickSearches() {
        GuestsView v(30, QSize(800, 480));
        auto &[league, demo, extra, h] = v;
        QVERIFY(showClubScreen(h, league, demo.clubAdmin));
        QVERIFY(screens::tap(h, QStringLiteral("team-1-header")));
        screens::reveal(h, QStringLiteral("roster-edit-1"));
        QVERIFY(screens::tap(h, QStringLiteral("roster-edit-1")));
        QVERIFY(h.waitFor(QStringLiteral("roster-accept")));
        const QString first = QStringLiteral("roster-check-%1").arg(extra[0]);
        QVERIFY(screens::tap(h, first));
        QTRY_COMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("7 übernehmen"));
        QQuickItem *accept = h.find(QStringLiteral("roster-accept"));
        const QPointF acceptAt = accept->mapToScene(QPointF(0, 0));
        h.type(QStringLiteral("nummer029"));
        QTRY_COMPARE(h.find(QStringLiteral("roster-rows"))->property("count").toInt(), 1);
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QCOMPARE(accept->mapToScene(QPointF(0, 0)), acceptAt); // the buttons stay under the mouse
        QVERIFY(h.waitFor(QStringLiteral("roster-check-%1").arg(extra[29])));
        QCOMPARE(h.text(QStringLiteral("roster-accept")), QStringLiteral("7 übernehmen"));
        QTest::keyClick(h.view(), Qt::Key_Tab); // the search's clear button
        QTRY_VERIFY(h.find(QStringLiteral("player-search-clear"))->hasActiveFocus());
        QTest::keyClick(h.view(), Qt::Key_Tab);
        QTRY_VERIFY(h.find(QStringLiteral("roster-check-%1").arg(extra[29]))->hasActiveFocus());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Without a club: the list of every club; a new club from the button;
    // a club's page opens with the clubs' own tinted bar.
    void clubsTabView() {
        FakeLeague league;
        const DemoLeague demo = seedDemoLeague(league.data());
        seedLeagueWorld(league.data(), demo);
        ViewHarness h(QSize(1280, 720));
        const league::User &u = league.data().users[demo.admin];
        QVERIFY(settle(h.session()->login(league.baseUrl(), u.login, u.password, false)).ok());
        QVERIFY(h.show(QStringLiteral("ClubScreen.qml")));
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Vereine"));
        QVERIFY(h.waitFor(QStringLiteral("club-0")));
        QVERIFY(screens::tap(h, QStringLiteral("club-search")));
        h.type(QStringLiteral("nord"));
        QTRY_COMPARE(h.text(QStringLiteral("club-count")), QStringLiteral("2 von 12 Vereinen"));
        QVERIFY(h.find(QStringLiteral("club-search-clear"))->isVisible());
        h.shootView(QStringLiteral("clubs"));

        QVERIFY(screens::tap(h, QStringLiteral("club-add")));
        QVERIFY(h.waitFor(QStringLiteral("form-name")));
        QVERIFY(screens::tap(h, QStringLiteral("form-save")));
        QTRY_COMPARE(h.text(QStringLiteral("form-error-name")), QStringLiteral("Pflichtfeld"));
        QVERIFY(screens::tap(h, QStringLiteral("form-name")));
        h.type(QStringLiteral("Nordlichter Misburg"));
        QVERIFY(screens::tap(h, QStringLiteral("form-save")));
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Verein angelegt"));
        QTRY_COMPARE(h.text(QStringLiteral("club-count")), QStringLiteral("3 von 13 Vereinen"));

        // The tap opens the club of the row tapped, among the search's hits.
        const QString tapped = screens::findIn(h.find(QStringLiteral("club-0")), QStringLiteral("club-name"))->property("text").toString();
        QVERIFY(screens::tap(h, QStringLiteral("club-0")));
        QVERIFY(h.waitFor(QStringLiteral("clubPage")));
        QTRY_COMPARE(h.text(QStringLiteral("pageBar-title")), tapped);
        QVERIFY(h.waitFor(QStringLiteral("player-add")));
        QVERIFY(h.find(QStringLiteral("players-section"))->isVisible());
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestClubs)
#include "tst_clubs.moc"
