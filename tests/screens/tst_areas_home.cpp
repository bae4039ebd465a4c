// The area pages and the league home against the fake league server: the
// cards by role and club, the compact arrangement, the match-day list with
// its fixture tiles, and the top bar's board choice, password change and
// logouts.

#include "screens_support.h"
#include "support/scripted_screen.h"

#include "scoreboard/external_display.h"
#include "screens/home/fixture_tile_state.h"
#include "screens/home/matchday_page_state.h"
#include "screens/home/open_in_browser.h"
#include "screens/home/top_bar_state.h"
#include "server/api.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/toast_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// The caller's extra members go in first and id and status are written over them, so a row cannot
// change those two through `more`. The team names are defaults: a name passed in stays. `more` is
// a copy, so the caller's object is untouched.
QJsonObject fixture(int id, const char *status, QJsonObject more = {}) {
    more["id"] = id;
    more["status"] = status;
    if (!more.contains("homeTeamName")) more["homeTeamName"] = "DC Blau-Weiß";
    if (!more.contains("awayTeamName")) more["awayTeamName"] = "SV Nord";
    return more;
}

// A user with two venues, which makes the board choice ask for the venue first. The blanks around
// "Halle Nord" are there on purpose: chooseVenueThenBoard expects the name without them. The
// counts differ so that a board such as 6 exists at the second venue and not at the first.
QJsonObject userWithVenues() {
    QJsonObject u = screens::user();
    u["teams"] = QJsonArray{QJsonObject{{"venue", " Halle Nord "}, {"boards", 4}},
                            QJsonObject{{"venue", "Vereinsheim"}, {"boards", 6}}};
    return u;
}

// Keeps the order of the list, so a comparison checks the sorting as well as the selection. A
// missing or non-numeric id reads as 0.
QList<int> idsOf(const QList<QJsonObject> &fixtures) {
    QList<int> ids;
    for (const QJsonObject &f : fixtures) ids << f.value("id").toInt();
    return ids;
}

// A card that is not there gives "?" in its place, so the comparison fails with a readable list
// instead of a null access, and the titles after it keep their positions.
QStringList cardTitles(ViewHarness &h, const QStringList &keys) {
    QStringList titles;
    for (const QString &k : keys) {
        QQuickItem *card = h.find(QStringLiteral("areaCard-") + k);
        titles.append(card ? card->property("title").toString() : QStringLiteral("?"));
    }
    return titles;
}

} // namespace

// One fake server serves the whole run, while each test builds its own ViewHarness or
// ScriptedScreen. Routes and recorded requests therefore carry over unless init() clears them, and
// each test sets the routes it needs before the step that asks for them. A slot ending in _data
// supplies the rows for the slot of the same name.
class TestAreasHome : public QObject {
    Q_OBJECT
    FakeServer server;

private slots:
    // Runs once before the tests. With this launcher in place no tap on a link starts a real
    // browser; adminLinkCopiesAndOpens swaps it for its own and puts an equal one back.
    void initTestCase() {
        setUrlLauncher([](const QUrl &) { return false; });
    }
    // Qt Test calls this before each test and again before each data row. The toast host is shared
    // by the whole process, so a toast left from the row before could otherwise be taken for the
    // one a test waits for; cleared requests let the counts start at zero.
    void init() {
        ToastHost::instance()->hide();
        server.clearRoutes();
        server.clearRequests();
    }

    // The areas page reloads the user (and renews the token) when it shows.
    void areasAfterLogin() {
        // The login runs before the requests are cleared, so whatever it sent is not counted. The
        // single GET and single POST expected below then belong to the page itself.
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        server.clearRequests();
        QVERIFY(h.show(QStringLiteral("AreaScreen.qml")));
        // Showing the page only starts the requests; they reach the server while the event loop
        // runs, hence the retrying comparisons.
        QTRY_COMPARE(server.count("GET", "/api/auth/me"), 1);
        QTRY_COMPARE(server.count("POST", "/api/auth/renew"), 1);
        QCOMPARE(h.find(QStringLiteral("pageBar-title"))->property("text").toString(), QStringLiteral("Angemeldet als Anna Berg"));
        QCOMPARE(h.text(QStringLiteral("area-club")), QStringLiteral("DC Blau-Weiß"));
        QVERIFY(h.find(QStringLiteral("area-logout"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-training")));
        QVERIFY(h.waitFor(QStringLiteral("trainingAreaScreen")));
    }

    // With `false` the user record comes without a club, which the empty area-club label confirms.
    // The training card can still be tapped, but it answers with an error toast and opens nothing.
    void trainingNeedsAClub() {
        ViewHarness h;
        QVERIFY(screens::login(h, server, screens::user(QStringLiteral("team"), false)));
        QVERIFY(h.show(QStringLiteral("AreaScreen.qml")));
        QCOMPARE(h.text(QStringLiteral("area-club")), QString());
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-training")));
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Training nur mit einem Vereinszugang"));
        QVERIFY(ToastHost::instance()->error());
        // Looked at after the toast has appeared, so the tap has been dealt with by then and a
        // missing screen means it was refused, not that it is late.
        QVERIFY(!h.find(QStringLiteral("trainingAreaScreen")));
    }

    // 800 x 480 is flat and wide: the cards stand two to a row, both of a row
    // equally wide and high, an odd last card alone at full width, and every
    // title and subtitle inside its card.
    void compactAreas_data() {
        // The column names and types have to match the QFETCH calls in compactAreas. The rows
        // cover both shapes: three cards make one pair and a lone last card, four cards make two
        // full pairs.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("areas") << "AreaScreen.qml" << QStringList{"training", "league", "tournament"};
        QTest::newRow("league area") << "LeagueAreaScreen.qml" << QStringList{"board", "admin", "club"};
        QTest::newRow("local mode") << "LocalModeScreen.qml" << QStringList{"x01", "halfit", "finish121", "bobs27"};
    }
    void compactAreas() {
        QFETCH(QString, page);
        QFETCH(QStringList, cards);
        ViewHarness h(QSize(800, 480));
        QVERIFY(screens::login(h, server));
        QVERIFY(h.show(page));
        QList<QQuickItem *> items;
        for (const QString &key : cards) {
            // Waits for each card, since the geometry checks below need them all in the order in
            // which they are laid out.
            QQuickItem *card = h.waitFor(QStringLiteral("areaCard-") + key);
            QVERIFY2(card, qPrintable(key));
            QVERIFY(card->property("compact").toBool());
            items.append(card);
        }
        // Scene coordinates make the frames comparable even where the items have different
        // parents.
        const auto rect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        // Steps through the cards in pairs and stops when no partner is left. With three cards it
        // compares 0 and 1; with four it compares 0 with 1 and 2 with 3.
        for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
            QCOMPARE(rect(items[i]).top(), rect(items[i + 1]).top());
            QCOMPARE(items[i]->width(), items[i + 1]->width());
            QCOMPARE(items[i]->height(), items[i + 1]->height());
            // Strictly less, so the two cards of a row must have a gap between them and may not
            // even touch.
            QVERIFY(rect(items[i]).right() < rect(items[i + 1]).left());
        }
        // Runs for an odd number of cards. A full row is two cards plus the gap, so the lone card
        // should come out a little over twice as wide as the first; the factor 1.9 leaves some
        // slack and still rules out a card of single width.
        if (items.size() % 2) {
            QVERIFY(rect(items.last()).top() > rect(items.first()).bottom());
            QVERIFY(items.last()->width() > items.first()->width() * 1.9);
        }
        for (QQuickItem *card : items) {
            const QRectF frame = rect(card);
            for (const char *part : {"areaCard-title", "areaCard-subtitle"}) {
                QQuickItem *text = card->findChild<QQuickItem *>(QLatin1String(part));
                QVERIFY(text);
                // The area the text really paints, not the item's box. The item may be wider than
                // its words, so the smaller width counts; the height comes from the content,
                // because text can run out below its item.
                const QRectF drawn = text->mapRectToScene(QRectF(0, 0, qMin(text->width(), text->property("contentWidth").toReal()),
                                                                   text->property("contentHeight").toReal()));
                QVERIFY2(frame.contains(drawn), qPrintable(card->objectName() + QLatin1Char(' ') + QLatin1String(part)));
                // Needed because the qMin above hides text that is wider than its item. The half
                // pixel allows for rounding in the text measurement.
                QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, qPrintable(card->objectName()));
            }
        }
        // remove() changes the string in place, so it works on a copy of the page name.
        // AreaScreen.qml gives a picture called compact-AreaScreen.
        h.shootView(QStringLiteral("compact-") + QString(page).remove(QStringLiteral(".qml")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The server no longer takes the token: the areas stop claiming the
    // login and offer "Neu anmelden"; the form comes filled in, and after
    // the login the page is as before.
    void refusedLoginOnTheAreas_data() {
        // The notice takes room above the cards, so it is tried in the flat window, where height
        // is scarce, and in a roomier one.
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 480") << QSize(800, 480);
        QTest::newRow("1280 x 720") << QSize(1280, 720);
    }
    void refusedLoginOnTheAreas() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        // The login has to succeed first. The 401 is set up after it, so the page opens with a
        // token that looked good and learns of the refusal from its own reload of the user.
        QVERIFY(screens::login(h, server));
        server.on("GET", "/api/auth/me", FakeServer::Reply::error(401, QStringLiteral("Nicht angemeldet")));
        QVERIFY(h.show(QStringLiteral("AreaScreen.qml")));
        // The pointer is used again after the second login. The test thereby relies on the area
        // page staying alive beneath the login screen rather than being built anew.
        QQuickItem *title = h.find(QStringLiteral("pageBar-title"));
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Anmeldung abgelaufen"));
        QVERIFY(h.find(QStringLiteral("area-loginRefused"))->isVisible());
        // Above the cards, in full, once the page has laid itself out around it.
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QQuickItem *notice = h.find(QStringLiteral("area-loginRefused"));
        const QRectF box = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
        // Both values are in scene coordinates: the lower edge of the notice must not pass the
        // upper edge of the first card. The next check catches a notice pushed out of the window
        // instead.
        QVERIFY2(box.bottom() <= h.find(QStringLiteral("areaCard-training"))->mapToScene(QPointF(0, 0)).y(), "under the cards");
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(box), "outside the window");
        h.shootView(QStringLiteral("areas-login-refused"));

        QVERIFY(screens::tap(h, QStringLiteral("area-loginAgain")));
        QVERIFY(h.waitFor(QStringLiteral("loginScreen")));
        QCOMPARE(h.text(QStringLiteral("login-email-input")), QStringLiteral("anna"));
        // Replaces the 401 before the form is sent. The token differs from the one of the first
        // login, so the check at the end can tell whether the session took over the new one.
        server.serveAuth(screens::user(), QStringLiteral("token-2"));
        // Typed keys go to the item with the focus. Without this wait the first letters could be
        // lost or land in the filled-in name field.
        QTRY_VERIFY(h.find(QStringLiteral("login-password-input"))->hasActiveFocus());
        h.type(QStringLiteral("geheim"));
        h.key(Keys::enter);
        QTRY_VERIFY(!h.find(QStringLiteral("loginScreen")));
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Angemeldet als Anna Berg"));
        // The notice stays in the item tree and is merely hidden, so its visibility is checked,
        // not its existence.
        QVERIFY(!h.find(QStringLiteral("area-loginRefused"))->isVisible());
        QCOMPARE(h.session()->api()->token(), std::optional<QString>(QStringLiteral("token-2")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A list whose load the server refused for the login offers "Neu
    // anmelden" in place of a retry that cannot help, and loads anew after it.
    void refusedLoginOnAList() {
        ViewHarness h;
        // Just the fixture route refuses here; the login itself works as usual. The list must
        // therefore take the 401 from its own load as a sign that the login has lapsed.
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::error(401, QStringLiteral("Nicht angemeldet")));
        QVERIFY(screens::login(h, server, screens::user("admin")));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QTRY_COMPARE(h.text(QStringLiteral("loader-error-text")), QStringLiteral("Nicht angemeldet"));
        // matchdayEmptyAndFailed shows the other case, where an error 500 keeps the retry button
        // and the retry succeeds.
        QVERIFY(!h.find(QStringLiteral("loader-retry"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("loader-login")));
        QVERIFY(h.waitFor(QStringLiteral("loginScreen")));
        // The good reply has to be in place before Enter is pressed, because the list loads again
        // by itself once the login is through.
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{fixture(2, "live")}));
        QVERIFY(screens::tap(h, QStringLiteral("login-password-input")));
        h.type(QStringLiteral("geheim"));
        h.key(Keys::enter);
        QVERIFY(h.waitFor(QStringLiteral("fixtureTile-score")));
        QTRY_VERIFY(!h.find(QStringLiteral("loginScreen")));
        // One refused load and one after the login. A higher count would mean that the list loaded
        // twice on return.
        QCOMPARE(server.count("GET", "/api/my/fixtures"), 2);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // At a width of 560 the icon takes over from the labelled button. The button still exists in
    // the tree, so the test asks whether it is visible.
    void narrowWindowLogsOutByIcon() {
        ViewHarness h(QSize(560, 800));
        QVERIFY(screens::login(h, server));
        QVERIFY(h.show(QStringLiteral("AreaScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("area-logout-icon")));
        QVERIFY(!h.find(QStringLiteral("area-logout"))->isVisible());
    }

    // A board of 0 stands for "none set" and makes the test skip setBoard. The title and subtitle
    // of the club card follow the role and whether there is a club; those of the board card follow
    // the board.
    void leagueAreaCards_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("board");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("clubSubtitle");
        QTest::newRow("club admin, board 3") << screens::user() << 3
                                             << QStringList{"Boardbereich · Board 3", "Adminbereich", "Mein Verein"}
                                             << "Mannschaften, Kader und Spieler – Spieler anlegen und bearbeiten.";
        QTest::newRow("team, no board") << screens::user("team") << 0
                                        << QStringList{"Boardbereich", "Adminbereich", "Meine Mannschaften"}
                                        << "Deine Mannschaften und ihr Kader.";
        QTest::newRow("demo without club") << screens::user("demo", false) << 0
                                           << QStringList{"Boardbereich", "Adminbereich", "Vereine"}
                                           << "Mannschaften, Kader und Spieler ansehen.";
    }
    void leagueAreaCards() {
        QFETCH(QJsonObject, record);
        QFETCH(int, board);
        QFETCH(QStringList, titles);
        QFETCH(QString, clubSubtitle);
        ViewHarness h;
        QVERIFY(screens::login(h, server, record));
        // setBoard hands back a task, which has to finish before the page is shown so that the
        // page finds the board already set.
        if (board) QVERIFY(runTask(h.session()->setBoard(board)));
        QVERIFY(h.show(QStringLiteral("LeagueAreaScreen.qml")));
        QCOMPARE(cardTitles(h, {"board", "admin", "club"}), titles);
        QCOMPARE(h.find(QStringLiteral("areaCard-club"))->property("subtitle").toString(), clubSubtitle);
        QCOMPARE(h.find(QStringLiteral("areaCard-board"))->property("subtitle").toString(),
                 board ? QStringLiteral("Dieses Gerät wartet auf Spiele für Board 3 und spielt sie der Reihe nach.")
                       : QStringLiteral("Noch kein Board eingestellt – in den Einstellungen festlegen."));
        // Both logout controls exist on this page too but stay hidden, so they are checked for
        // visibility and not for absence.
        QVERIFY(!h.find(QStringLiteral("area-logout"))->isVisible());
        QVERIFY(!h.find(QStringLiteral("area-logout-icon"))->isVisible());
        // The second screen waits with the league area's idle board.
        const std::optional<BoardState> idle = ExternalDisplay::current();
        QVERIFY(idle);
        QCOMPARE(idle->title, QStringLiteral("Liga"));
        QCOMPARE(idle->board, board ? std::optional<int>(board) : std::nullopt);
        QCOMPARE(idle->message, std::optional<QString>(board ? QStringLiteral("Warte auf das nächste Spiel …")
                                                             : QStringLiteral("Kein Board ausgewählt")));
        QCOMPARE(idle->hint, board ? std::nullopt : std::optional<QString>(QStringLiteral("Am Tablet oben auf „Board wählen“ tippen")));
        QCOMPARE(idle->dots, bool(board));
        h.back();
        // Leaving the page must withdraw its idle state, or the second screen would go on showing
        // a board nobody is waiting at.
        QTRY_VERIFY(!ExternalDisplay::current());
    }

    // The way from the gate's areas through the league area to the admin home and back.
    void wayToTheAdminHome() {
        // Uses taps all the way instead of opening a page directly, so the pages stack up as they
        // do in use. That matters for the return: the main menu entry must land on the league
        // area, and back from there on the areas.
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{fixture(1, "live")}));
        QVERIFY(screens::login(h, server));
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-league")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-admin")));
        QVERIFY(h.waitFor(QStringLiteral("fixtureTile-score")));
        QVERIFY(screens::tap(h, QStringLiteral("home-main-menu")));
        QVERIFY(h.waitFor(QStringLiteral("areaCard-board")));
        QVERIFY(screens::tap(h, QStringLiteral("pageBar-back")));
        QVERIFY(h.waitFor(QStringLiteral("areaCard-training")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The facts are joined with " · " and an absent part leaves no separator behind. The league
    // name appears when ownTap is true: the "live" row has one and omits it, the forfeit row shows
    // it. A scheduled fixture reads "vs" even when a count was sent; otherwise each missing count
    // becomes a dash, so home 2 and no away count give "2 : –".
    void tileTexts_data() {
        QTest::addColumn<QJsonObject>("fixture");
        QTest::addColumn<bool>("ownTap");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("score");
        QTest::newRow("scheduled") << fixture(1, "scheduled", {{"venue", "Vereinsheim"}, {"homeGames", 0}}) << false
                                   << "Termin offen · Vereinsheim" << "vs";
        QTest::newRow("live") << fixture(2, "live", {{"homeGames", 3}, {"awayGames", 2}, {"leagueName", "Bezirksliga"}}) << false
                              << "Termin offen" << "3 : 2";
        QTest::newRow("forfeit with league") << fixture(3, "finished", {{"forfeit", "home"}, {"leagueName", "Bezirksliga"}, {"homeGames", 0}, {"awayGames", 8}})
                                             << true << "Termin offen · Nichtantritt · Bezirksliga" << "0 : 8";
        QTest::newRow("counts missing") << fixture(4, "live", {{"homeGames", 2}}) << false << "Termin offen" << "2 : –";
        // An explicit null must count as not sent. Taking the mere presence of "forfeit" as a
        // forfeit would wrongly add "Nichtantritt" here.
        QTest::newRow("null forfeit") << fixture(5, "live", {{"forfeit", QJsonValue::Null}, {"venue", QJsonValue::Null}}) << false
                                      << "Termin offen" << "– : –";
        QTest::newRow("blank venue") << fixture(6, "scheduled", {{"venue", " "}, {"leagueName", ""}}) << true
                                     << "Termin offen" << "vs";
        // Members of another type read like ones the server did not send.
        QTest::newRow("wrong types") << fixture(7, "live", {{"forfeit", QJsonArray{}}, {"scheduledAt", QJsonArray{}}, {"venue", QJsonObject{}},
                                                            {"leagueName", true}, {"homeGames", "3"}, {"awayGames", QJsonArray{2}}})
                                     << true << "Termin offen" << "– : –";
    }
    void tileTexts() {
        // This local hides the helper function of the same name, so fixtures cannot be built
        // inside this test; the data slot does that.
        QFETCH(QJsonObject, fixture);
        QFETCH(bool, ownTap);
        QFETCH(QString, facts);
        QFETCH(QString, score);
        QCOMPARE(fixtureFacts(fixture, ownTap), facts);
        QCOMPARE(fixtureScore(fixture), score);
    }

    // Finished fixtures stay out; the title follows the role; a visit to a
    // report reloads the list.
    void matchdayList() {
        // Three fixtures are sent and one is finished, so two tiles are expected. Fixture 2 is the
        // first that stays, which is why the score read below is "3 : 2" and the frame has the
        // colour for live fixtures.
        ViewHarness h;
        server.on("GET", "/api/my/fixtures",
                  FakeServer::Reply::json(QJsonArray{fixture(1, "finished"), fixture(2, "live", {{"homeGames", 3}, {"awayGames", 2}}),
                                                     fixture(3, "scheduled", {{"leagueName", "Bezirksliga"}})}));
        QVERIFY(screens::login(h, server, screens::user("admin")));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QQuickItem *list = h.waitFor(QStringLiteral("matchday-list"));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QCOMPARE(h.find(QStringLiteral("sectionTitle-label"))->property("text").toString(), QStringLiteral("ALLE BEGEGNUNGEN"));
        QCOMPARE(h.text(QStringLiteral("fixtureTile-score")), QStringLiteral("3 : 2"));
        // The border is a grouped QML property: it arrives as an object of its own, and the colour
        // has to be read from that.
        auto *pen = h.find(QStringLiteral("fixtureTile-frame"))->property("border").value<QObject *>();
        QCOMPARE(pen->property("color").value<QColor>(), QColor::fromRgba(kLiveAmber));
        QVERIFY(!h.text(QStringLiteral("fixtureTile-facts")).contains(QStringLiteral("Bezirksliga")));
        // The starting point for the counts: 1 after opening, 2 after closing the report, 3 after
        // coming back from the leagues tab. Each step must add exactly one load.
        QCOMPARE(server.count("GET", "/api/my/fixtures"), 1);
        QVERIFY(screens::tap(h, QStringLiteral("fixtureTile-score")));
        QVERIFY(h.waitFor(QStringLiteral("fixtureScreen")));
        QVERIFY(screens::tap(h, QStringLiteral("pageBar-back")));
        QTRY_COMPARE(server.count("GET", "/api/my/fixtures"), 2);
        // Another tab and back: loaded anew.
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-leagues")));
        QVERIFY(h.waitFor(QStringLiteral("leaguesPage")));
        QVERIFY(screens::tap(h, QStringLiteral("home-rail-matchday")));
        QTRY_COMPARE(server.count("GET", "/api/my/fixtures"), 3);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Takes one page through empty, failed and filled. A list with nothing but finished fixtures
    // counts as empty. The route is exchanged before each tap, because the tap starts the load
    // that is to meet the new reply.
    void matchdayEmptyAndFailed() {
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{fixture(1, "finished")}));
        QVERIFY(screens::login(h, server, screens::user("team")));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("matchday-empty")));
        QCOMPARE(h.find(QStringLiteral("sectionTitle-label"))->property("text").toString(), QStringLiteral("MEINE HEIMSPIELE"));
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::error(500, QStringLiteral("Datenbank nicht erreichbar")));
        QVERIFY(screens::tap(h, QStringLiteral("matchday-refresh")));
        // The server's own wording is shown, not a general message.
        QTRY_COMPARE(h.text(QStringLiteral("loader-error-text")), QStringLiteral("Datenbank nicht erreichbar"));
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{fixture(2, "live")}));
        QVERIFY(screens::tap(h, QStringLiteral("loader-retry")));
        QVERIFY(h.waitFor(QStringLiteral("fixtureTile-score")));
    }

    // Without a window: a reload replaces a slow load, which then ends
    // last and changes nothing; a tile pushes the report and says when it
    // was closed.
    void matchdayNewestLoadWins() {
        // Drives the state objects directly, so the order in which the two loads end is set by the
        // gate and not by timing.
        ScriptedScreen s;
        QVERIFY(s.login(server, screens::user("admin")));
        int calls = 0;
        server.on("GET", "/api/my/fixtures", [&calls](const FakeServer::Request &) {
            // The first reply is held back until the gate "old" opens; later calls are answered at
            // once. The lambda keeps a reference to the local counter, and init() removes the
            // route before the next test begins.
            if (++calls == 1) return FakeServer::Reply::json(QJsonArray{fixture(1, "live")}).heldBy("old");
            return FakeServer::Reply::json(QJsonArray{fixture(2, "finished"), fixture(3, "scheduled"), fixture(4, "live")});
        });
        MatchdayPageState page;
        s.start(page);
        QCOMPARE(page.title(), QStringLiteral("Alle Begegnungen"));
        // The first request must have reached the server before the reload, otherwise the reload's
        // request could be the one that gets the held reply.
        QTRY_COMPARE(calls, 1);
        page.reload();
        // Becomes true through the second load while the first is still waiting at its gate. Of
        // its fixtures 2, 3 and 4 the finished 2 is dropped, leaving 3 and 4.
        QTRY_VERIFY(page.loader()->loaded());
        QCOMPARE(idsOf(page.fixtures()), QList<int>({3, 4}));
        server.openGate("old");
        // No load pending means that the old one has ended as well. Comparing before that would
        // prove nothing; had its reply been applied, the list would now hold fixture 1 alone.
        QTRY_COMPARE(page.loader()->pending(), 0);
        QCOMPARE(idsOf(page.fixtures()), QList<int>({3, 4}));

        FixtureTileState tile;
        s.start(tile);
        tile.setFixture(page.fixtureValues().first().toMap());
        QSignalSpy closed(&tile, &FixtureTileState::reportClosed);
        // The held answer keeps the pushed page open until finishPage(). This gives the test a
        // moment in which the report is open and reportClosed must not have been sent yet. It has
        // to be set before the tap that uses it.
        s.ui.answers = {UiScript::held()};
        tile.tap();
        QCOMPARE(s.ui.log, QStringList({"page FixtureScreen.qml"}));
        // The tile got the first entry of the filtered list, which is fixture 3, and must pass on
        // that id rather than a row number.
        QCOMPARE(s.ui.lastPage().properties.value("fixtureId"), QVariant(3));
        QCOMPARE(closed.count(), 0);
        s.ui.finishPage();
        QTRY_COMPARE(closed.count(), 1);
    }

    // The list is kept across reloads: the same fixtures change no tile; a
    // fixture that went live changes its own tile alone.
    void matchdayReloadKeepsTiles() {
        ScriptedScreen s;
        QVERIFY(s.login(server, screens::user("team")));
        // The route refers to this array instead of copying it, so a change to the array further
        // down alters what the next reload receives.
        QJsonArray fixtures{fixture(1, "scheduled"), fixture(2, "scheduled"), fixture(3, "scheduled")};
        server.on("GET", "/api/my/fixtures", [&fixtures](const FakeServer::Request &) { return FakeServer::Reply::json(fixtures); });
        MatchdayPageState page;
        s.start(page);
        QTRY_VERIFY(page.loader()->loaded());
        // The spies start after the first load, so the rows it inserted are not counted. From here
        // on any signal comes from a reload.
        QSignalSpy changed(page.fixtureList(), &RowList::dataChanged);
        QSignalSpy added(page.fixtureList(), &RowList::rowsInserted);
        QSignalSpy gone(page.fixtureList(), &RowList::rowsRemoved);
        page.reload();
        QTRY_COMPARE(page.loader()->pending(), 0);
        // The sum is zero just when all three counts are, as none can be negative: equal data must
        // not touch the list at all.
        QCOMPARE(changed.count() + added.count() + gone.count(), 0);

        fixtures[1] = fixture(2, "live", {{"homeGames", 1}, {"awayGames", 0}});
        page.reload();
        QTRY_COMPARE(page.loader()->pending(), 0);
        QCOMPARE(changed.count(), 1);
        // The first two arguments of dataChanged are the first and last changed index. Both being
        // row 1 means that fixture 2 alone was reported, not the whole list.
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(page.fixtureValues().at(1).toMap().value("status").toString(), QStringLiteral("live"));
        QCOMPARE(added.count() + gone.count(), 0);
    }

    // "Überall abmelden": asked first, sent only on yes, and the outcome as a toast.
    void logoutEverywhereFlow_data() {
        // `log` is the full sequence of what the user sees, so an extra or missing toast fails the
        // row. The "declined" row carries 200 although no request may be sent, which the request
        // count checks.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("log");
        const QString ask = QStringLiteral("dialog ConfirmDialog.qml: Überall abmelden?");
        QTest::newRow("declined") << false << 200 << QStringList{ask};
        QTest::newRow("done") << true << 200 << QStringList{ask, "toast Andere Geräte abgemeldet"};
        QTest::newRow("refused") << true << 500 << QStringList{ask, "error Dienst gestört"};
    }
    void logoutEverywhereFlow() {
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(QStringList, log);
        ScriptedScreen s;
        QVERIFY(s.login(server, screens::user()));
        server.on("POST", "/api/auth/logout-all",
                  status == 200 ? FakeServer::Reply::json(QJsonObject{{"token", "nur-hier"}})
                                : FakeServer::Reply::error(status, QStringLiteral("Dienst gestört")));
        HomeTopBarState bar;
        s.start(bar);
        // The one scripted answer goes to the confirm dialog. It must be there before
        // logoutEverywhere() runs.
        s.ui.answers = {yes};
        QVERIFY(runTask(bar.logoutEverywhere()));
        QCOMPARE(s.ui.log, log);
        QCOMPARE(server.count("POST", "/api/auth/logout-all"), yes ? 1 : 0);
        // The reply's token is taken over when the user agreed and the server answered 200. After
        // a refusal by either, the session must keep token-1 from the login, or this device would
        // be logged out too.
        QCOMPARE(s.session->api()->token(),
                 std::optional<QString>(yes && status == 200 ? QStringLiteral("nur-hier") : QStringLiteral("token-1")));
    }

    // The two widths sit on either side of the limit: 760 already has the rail, 759 still has the
    // bottom bar. Exactly one of the two is visible at a time.
    void railOrBottomBar_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");
        QTest::newRow("760") << 760 << true;
        QTest::newRow("759") << 759 << false;
    }
    void railOrBottomBar() {
        QFETCH(int, width);
        QFETCH(bool, rail);
        ViewHarness h(QSize(width, 700));
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{}));
        QVERIFY(screens::login(h, server));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("homeTopBar")));
        QCOMPARE(h.find(QStringLiteral("home-rail"))->isVisible(), rail);
        QCOMPARE(h.find(QStringLiteral("home-bottomBar"))->isVisible(), !rail);
    }

    // The line joins the role's label and the club with " · ". Without a club the label stands
    // alone, and a role without a label adds nothing, so "gast" without a club gives an empty
    // line.
    void topBarLines_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("admin");
        QTest::newRow("club admin") << screens::user() << "Vereinsverwaltung · DC Blau-Weiß" << true;
        QTest::newRow("league admin") << screens::user("admin") << "Ligaleitung · DC Blau-Weiß" << true;
        QTest::newRow("team without club name") << screens::user("team", false) << "Mannschaft" << false;
        QTest::newRow("other role, no club") << screens::user("gast", false) << "" << false;
    }
    void topBarLines() {
        QFETCH(QJsonObject, record);
        QFETCH(QString, details);
        QFETCH(bool, admin);
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{}));
        QVERIFY(screens::login(h, server, record));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("homeTopBar")));
        QCOMPARE(h.text(QStringLiteral("home-user")), QStringLiteral("Anna Berg"));
        QCOMPARE(h.text(QStringLiteral("home-details")), details);
        // The state object is a child of the QML item, so the menu can be read without opening it.
        // The list comparison checks the order too; "admin" comes second for both administrator
        // roles and is missing for the others.
        auto *bar = h.find(QStringLiteral("homeTopBar"))->findChild<HomeTopBarState *>();
        QStringList values;
        for (const QVariant &e : bar->menu()) values.append(e.toMap().value("value").toString());
        const QStringList expected = admin ? QStringList{"board", "admin", "pw", "logoutAll", "logout"}
                                           : QStringList{"board", "pw", "logoutAll", "logout"};
        QCOMPARE(values, expected);
    }

    // One venue: straight to the boards; choosing board 3 turns the chip green,
    // "Kein festes Board" takes it away again.
    void chooseBoardWithoutVenues() {
        // The user's default record leads straight to the board dialog, which offers boards up to
        // 8: board-8 must be there and board-9 must not.
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{}));
        QVERIFY(screens::login(h, server));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        QCOMPARE(h.text(QStringLiteral("home-board-label")), QStringLiteral("Board wählen"));
        QVERIFY(screens::tap(h, QStringLiteral("home-board-chip")));
        QQuickItem *dialog = h.waitFor(QStringLiteral("board-8"));
        QVERIFY(dialog);
        QVERIFY(!h.find(QStringLiteral("board-9")));
        QCOMPARE(screens::dialogOf(h, QStringLiteral("board-none"))->property("title").toString(),
                 QStringLiteral("An welchem Board steht dieses Gerät?"));
        QVERIFY(screens::tap(h, QStringLiteral("board-3")));
        QTRY_COMPARE(h.session()->board(), std::optional<int>(3));
        QTRY_COMPARE(h.text(QStringLiteral("home-board-label")), QStringLiteral("Board 3"));
        QVERIFY(screens::tap(h, QStringLiteral("home-board-chip")));
        QVERIFY(screens::tap(h, QStringLiteral("board-none")));
        // Taking the board away leaves no value at all rather than a 0, which is what the rest of
        // the session tests for.
        QTRY_COMPARE(h.session()->board(), std::nullopt);
    }

    // Two venues: the venue first; a new venue clears a board beyond its count.
    void chooseVenueThenBoard() {
        // Venue and board are set beforehand so that the change has something to clear: board 6 is
        // valid at Vereinsheim with its 6 boards and lies beyond the 4 of Halle Nord.
        ViewHarness h;
        QVERIFY(screens::login(h, server, userWithVenues()));
        QVERIFY(runTask(h.session()->setVenue(QStringLiteral("Vereinsheim"))));
        QVERIFY(runTask(h.session()->setBoard(6)));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        // The task is kept while the test works through the dialogs, because it goes on with each
        // answer. runTask() further down lets it finish and takes it over, hence the move.
        auto picker = chooseBoard(dialogOpener(page), h.session());
        QVERIFY(h.waitFor(QStringLiteral("venue-0")));
        QVERIFY(screens::tap(h, QStringLiteral("venue-0"))); // "Halle Nord", 4 boards
        QObject *boards = screens::dialogOf(h, QStringLiteral("board-none"));
        QVERIFY(boards);
        QCOMPARE(boards->property("title").toString(), QStringLiteral("Board am Spielort Halle Nord"));
        // The venue is stored as soon as it is chosen, without the blanks of the team record, and
        // the board is cleared in the same step, before a new one is picked.
        QCOMPARE(h.session()->venue(), std::optional<QString>(QStringLiteral("Halle Nord")));
        QCOMPARE(h.session()->board(), std::nullopt);
        QVERIFY(!h.find(QStringLiteral("board-5")));
        // Closing the board dialog keeps the new venue and leaves the board unset; the old board 6
        // must not come back.
        h.key(Keys::escape);
        QVERIFY(runTask(std::move(picker)));
        QCOMPARE(h.session()->board(), std::nullopt);
        // A dismissed venue dialog brings no board dialog.
        auto second = chooseBoard(dialogOpener(page), h.session());
        QVERIFY(h.waitFor(QStringLiteral("venue-0")));
        h.key(Keys::escape);
        QVERIFY(runTask(std::move(second)));
        QCOMPARE(openDialogCount(), 0);
    }

    // The new password goes as typed, like the login's; the reply's token is
    // taken into the Api.
    void passwordChange() {
        // The new password has a blank at either end. The JSON comparison below fails if the form
        // trims it, and the user could then not log in with what was typed.
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{}));
        QVERIFY(screens::login(h, server));
        server.on("POST", "/api/auth/password", FakeServer::Reply::json(QJsonObject{{"token", "nach-wechsel"}}));
        QVERIFY(h.show(QStringLiteral("HomeScreen.qml")));
        auto *bar = h.waitFor(QStringLiteral("homeTopBar"))->findChild<HomeTopBarState *>();
        // The call opens the form and returns a task that waits for it. The fields are filled in
        // while it waits, and runTask() then sees it through the request and the reply before
        // anything is checked.
        auto task = bar->changePassword();
        QVERIFY(screens::tap(h, QStringLiteral("form-current")));
        h.type(QStringLiteral("alt"));
        QVERIFY(screens::tap(h, QStringLiteral("form-next")));
        h.type(QStringLiteral(" neu 12345 "));
        QVERIFY(screens::tap(h, QStringLiteral("form-save")));
        QVERIFY(runTask(std::move(task)));
        const auto sent = server.requestsTo("POST", "/api/auth/password");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().toObject(), QJsonObject({{"current", "alt"}, {"next", " neu 12345 "}}));
        QCOMPARE(h.session()->api()->token(), std::optional<QString>(QStringLiteral("nach-wechsel")));
        QCOMPARE(ToastHost::instance()->text(), QStringLiteral("Passwort geändert"));
    }

    // The settings page merely lends its window here: setView() gives the separate bar state a
    // place to open its dialog. The one-letter entries reach the server, whose error text becomes
    // the toast, and the token from the login stays.
    void wrongPasswordKeepsToken() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        server.on("POST", "/api/auth/password", FakeServer::Reply::error(403, QStringLiteral("Aktuelles Passwort falsch")));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        HomeTopBarState bar;
        bar.setView(page);
        auto task = bar.changePassword();
        QVERIFY(screens::tap(h, QStringLiteral("form-current")));
        h.type(QStringLiteral("x"));
        QVERIFY(screens::tap(h, QStringLiteral("form-next")));
        h.type(QStringLiteral("y"));
        QVERIFY(screens::tap(h, QStringLiteral("form-save")));
        QVERIFY(runTask(std::move(task)));
        QCOMPARE(ToastHost::instance()->text(), QStringLiteral("Aktuelles Passwort falsch"));
        QVERIFY(ToastHost::instance()->error());
        QCOMPARE(h.session()->api()->token(), std::optional<QString>(QStringLiteral("token-1")));
    }

    // The same action as in logoutEverywhereFlow, here with the real confirm dialog: its wording,
    // the tap on OK, and a request whose body is an empty object.
    void logoutEverywhereAdoptsToken() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        server.on("POST", "/api/auth/logout-all", FakeServer::Reply::json(QJsonObject{{"token", "nur-hier"}}));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        HomeTopBarState bar;
        bar.setView(page);
        auto task = bar.logoutEverywhere();
        QCOMPARE(h.text(QStringLiteral("confirm-text")), QStringLiteral("Alle anderen Geräte mit diesem Zugang werden abgemeldet."));
        QVERIFY(screens::tap(h, QStringLiteral("confirm-ok")));
        QVERIFY(runTask(std::move(task)));
        QCOMPARE(server.requestsTo("POST", "/api/auth/logout-all").first().json().toObject(), QJsonObject());
        QCOMPARE(h.session()->api()->token(), std::optional<QString>(QStringLiteral("nur-hier")));
        QCOMPARE(ToastHost::instance()->text(), QStringLiteral("Andere Geräte abgemeldet"));
    }

    // "Abmelden" from the home lands on the start screen, logged out.
    void logoutFromHome() {
        // Goes in by taps so that there are several pages to clear away. After the logout the
        // navigator must be back at depth 0, and the start card must offer the login again.
        ViewHarness h;
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(QJsonArray{}));
        QVERIFY(screens::login(h, server));
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-league")));
        QVERIFY(screens::tap(h, QStringLiteral("areaCard-admin")));
        QVERIFY(screens::tap(h, QStringLiteral("home-menu")));
        QVERIFY(screens::tap(h, QStringLiteral("home-menu-logout")));
        QTRY_VERIFY(!h.session()->loggedIn());
        QTRY_COMPARE(h.navigator()->depth(), 0);
        QVERIFY(h.gone(QStringLiteral("homeScreen")));
        QTRY_COMPARE(h.find(QStringLiteral("start-league"))->property("title").toString(), QStringLiteral("Anmelden"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void adminLinkCopiesAndOpens() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        QList<QUrl> opened;
        // Notes the address and reports success. The list belongs to this test, so the launcher
        // must not stay in use after it; the one set further down replaces it.
        setUrlLauncher([&opened](const QUrl &u) { opened.append(u); return true; });
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        HomeTopBarState bar;
        bar.setView(page);
        // "admin" is the value of the menu entry, the same one topBarLines looks for, so this
        // takes the path of a menu choice without opening the menu.
        bar.choose(QStringLiteral("admin"));
        QVERIFY(screens::tap(h, QStringLiteral("admin-copy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), server.baseUrl() + QStringLiteral("/admin.html"));
        QCOMPARE(ToastHost::instance()->text(), QStringLiteral("Adresse kopiert"));
        QVERIFY(screens::tap(h, QStringLiteral("admin-open")));
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), QUrl(server.baseUrl() + QStringLiteral("/admin.html")));
        QVERIFY(screens::dialogOf(h, QStringLiteral("admin-link"))->property("visible").toBool()); // neither closes it
        // Now reports failure, so tapping the address itself must bring the error toast. This also
        // restores the launcher that initTestCase() set for the other tests.
        setUrlLauncher([](const QUrl &) { return false; });
        QVERIFY(screens::tap(h, QStringLiteral("admin-link")));
        QTRY_COMPARE(ToastHost::instance()->text(), QStringLiteral("Browser konnte nicht geöffnet werden"));
        h.key(Keys::escape);
        QTRY_COMPARE(openDialogCount(), 0);
    }
};

// Supplies main() and runs the private slots of the class. As the class with Q_OBJECT stands in
// this .cpp, the moc output has to be included here, after the class is complete.
QTEST_MAIN(TestAreasHome)
#include "tst_areas_home.moc"
