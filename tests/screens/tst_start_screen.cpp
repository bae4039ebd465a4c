// The start screen: its cards follow the Session, the league gate leads to
// the login, the resume view or the areas, an update from the feed is offered
// and refused unverified, and the caller hint comes once.

#include "screens_support.h"

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "screens/start/start_screen_state.h"
#include "server/update_check.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/toast_host.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QTest>
#include <algorithm>

namespace {

StartScreenState *startState(ViewHarness &h) {
    QQuickItem *start = h.waitFor(QStringLiteral("startScreen"));
    return start ? start->findChild<StartScreenState *>() : nullptr;
}

QByteArray installerBytes(int size) {
    QByteArray b("MZ");
    b.append(QByteArray(size - 2, 'x'));
    return b;
}

} // namespace

class TestStartScreen : public QObject {
    Q_OBJECT
    FakeServer server;
    QTemporaryDir temp;

private slots:
    void initTestCase() { qputenv("TMPDIR", temp.path().toUtf8()); }
    void init() {
        ToastHost::instance()->hide();
        UpdateSettings::resetForTests();
        server.clearRoutes();
        server.clearRequests();
    }
    void cleanup() { UpdateSettings::resetForTests(); }

    void settingsSubtitle_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("logged out") << false << 0 << "total" << "Farben · Eingabe, Schnellwahl · Tastenbelegung · Computer";
        QTest::newRow("dart by dart") << false << 0 << "darts" << "Farben · Eingabe Dart für Dart · Tastenbelegung · Computer";
        QTest::newRow("no board") << true << 0 << "total" << "Board dieses Geräts · Farben · Eingabe, Schnellwahl · Tastenbelegung · Computer";
        QTest::newRow("board 3") << true << 3 << "total" << "Board 3 · Farben · Eingabe, Schnellwahl · Tastenbelegung · Computer";
    }
    void settingsSubtitle() {
        QFETCH(bool, loggedIn);
        QFETCH(int, board);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        ViewHarness h;
        if (loggedIn) QVERIFY(screens::login(h, server));
        if (board) QVERIFY(runTask(h.session()->setBoard(board)));
        QVERIFY(runTask(h.session()->setInputMode(mode)));
        QTRY_COMPARE(h.find(QStringLiteral("start-settings"))->property("subtitle").toString(), expected);
    }

    // The league card follows the login and the resume state.
    void leagueCard() {
        ViewHarness h;
        QQuickItem *card = h.waitFor(QStringLiteral("start-league"));
        QVERIFY(card);
        QCOMPARE(card->property("title").toString(), QStringLiteral("Anmelden"));
        QCOMPARE(card->property("subtitle").toString(), QStringLiteral("Spielbetrieb, Ligen und Verwaltung mit deinem Zugang."));
        QJsonObject nameless = screens::user();
        nameless.remove("name");
        QVERIFY(screens::login(h, server, nameless));
        QTRY_COMPARE(card->property("title").toString(), QStringLiteral("Liga, Turniere & Verwaltung"));
        QCOMPARE(card->property("subtitle").toString(), QStringLiteral("Angemeldet als . Boardbereich und Adminbereich."));
    }

    // Start screen → gate → login form; a login brings the areas in its place,
    // and logging out there brings the form back.
    void gateFollowsLogin() {
        ViewHarness h;
        server.serveAuth(screens::user());
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-login")));
        QQuickItem *bar = h.find(QStringLiteral("loginScreen"))->findChild<QQuickItem *>(QStringLiteral("pageBar"));
        QVERIFY(bar && bar->isVisible()); // a page lies below: the bar with its back arrow
        QVERIFY(runTask(h.session()->login(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("geheim"), false)));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-areas")));
        QVERIFY(h.waitFor(QStringLiteral("areaCard-training")));
        QVERIFY(screens::tap(h, QStringLiteral("area-logout")));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-login")));
        QVERIFY(!h.session()->loggedIn());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // An update from the feed: the dialog, "Jetzt aktualisieren", the download
    // with its progress dialog, and the refusal of a file that cannot be verified.
    void updateOfferedDownloadedAndRefused() {
        UpdateSettings::setSiteUrl(server.baseUrl());
        UpdateSettings::setOffersUpdates(true);
        server.on("GET", "/app/windows/version.json",
                  FakeServer::Reply::json(QJsonObject{{"build", 900}, {"version", "0.9.0"}, {"file", "Quillon-Setup.exe"},
                                                      {"notes", "Alles neu."}, {"size", 3000}}));
        server.on("GET", "/app/windows/Quillon-Setup.exe",
                  FakeServer::Reply::raw(200, installerBytes(3000), "application/octet-stream").inPieces(3, 150));
        ViewHarness h;
        QVERIFY(h.waitFor(QStringLiteral("update-text")));
        QCOMPARE(h.text(QStringLiteral("update-text")), QStringLiteral("Version 0.9.0 steht bereit."));
        QVERIFY(h.find(QStringLiteral("update-dot"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("update-install")));
        QVERIFY(h.waitFor(QStringLiteral("update-progress-bar")));
        QTRY_VERIFY(h.text(QStringLiteral("update-progress-text")).endsWith(QStringLiteral(" %")));
        QTRY_COMPARE(ToastHost::instance()->text(),
                     QStringLiteral("Update fehlgeschlagen: Exception: Keine gültige Installationsdatei"));
        QVERIFY(h.gone(QStringLiteral("update-progress-bar")));
        QCOMPARE(server.count("GET", "/app/windows/Quillon-Setup.exe"), 1);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // "Später" postpones the build: a second start screen of this run shows the
    // badge but no dialog.
    void laterPostponesForTheRun() {
        UpdateSettings::setSiteUrl(server.baseUrl());
        UpdateSettings::setOffersUpdates(true);
        server.on("GET", "/app/windows/version.json",
                  FakeServer::Reply::json(QJsonObject{{"build", 900}, {"version", "0.9.0"}, {"file", "Quillon-Setup.exe"}}));
        ViewHarness h;
        QVERIFY(screens::tap(h, QStringLiteral("update-later")));
        QTRY_COMPARE(openDialogCount(), 0);
        QQuickItem *second = h.show(QStringLiteral("StartScreen.qml"));
        auto *state = second->findChild<StartScreenState *>();
        QTRY_VERIFY(state->startupDone());
        QVERIFY(state->hasUpdate());
        QCOMPARE(state->infoTooltip(), QStringLiteral("Update verfügbar"));
        QCOMPARE(openDialogCount(), 0);
    }

    // An update that arrives while another page lies above the start screen
    // changes the badge and opens no dialog.
    void noDialogAboveAnotherPage() {
        UpdateSettings::setSiteUrl(server.baseUrl());
        UpdateSettings::setOffersUpdates(true);
        server.on("GET", "/app/windows/version.json",
                  FakeServer::Reply::json(QJsonObject{{"build", 900}, {"version", "0.9.0"}, {"file", "Quillon-Setup.exe"}}).heldBy("feed"));
        ViewHarness h;
        StartScreenState *state = startState(h);
        QVERIFY(state);
        QVERIFY(screens::tap(h, QStringLiteral("start-settings")));
        QVERIFY(h.waitFor(QStringLiteral("settingsScreen")));
        server.openGate("feed");
        QTRY_VERIFY(state->startupDone());
        QVERIFY(state->hasUpdate());
        QCOMPARE(openDialogCount(), 0);
    }

    // Keys stored but no "hintCaller": the hint shows once, stored before it
    // opens; "Einstellungen" leads to the input tab.
    void callerHintOnce() {
        ViewHarness h;
        Preferences *prefs = Preferences::instance();
        prefs->removeKey(PrefKeys::hintCaller);
        QVERIFY(!prefs->keys().isEmpty());
        h.show(QStringLiteral("StartScreen.qml"));
        QVERIFY(h.waitFor(QStringLiteral("callerHint-switch")));
        QCOMPARE(prefs->getBool(PrefKeys::hintCaller), std::optional<bool>(true));
        QVERIFY(screens::tap(h, QStringLiteral("callerHint-switch")));
        QTRY_VERIFY(!h.session()->caller());
        QVERIFY(screens::tap(h, QStringLiteral("callerHint-settings")));
        QVERIFY(h.waitFor(QStringLiteral("settings-body-input")));
        QCOMPARE(prefs->getBool(PrefKeys::caller), std::optional<bool>(false));
        // The next start screen of this installation asks no more.
        QQuickItem *again = h.show(QStringLiteral("StartScreen.qml"));
        auto *state = again->findChild<StartScreenState *>();
        QTRY_VERIFY(state->startupDone());
        QCOMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    void infoButtonOpensWhatsNew() {
        ViewHarness h;
        StartScreenState *state = startState(h);
        QTRY_VERIFY(state->startupDone());
        QCOMPARE(state->infoTooltip(), QStringLiteral("Was ist neu"));
        QVERIFY(screens::tap(h, QStringLiteral("app-info-button")));
        QVERIFY(h.waitFor(QStringLiteral("changelog-0.2.18")));
        QVERIFY(!h.find(QStringLiteral("update-row"))->isVisible());
        QVERIFY(screens::tap(h, QStringLiteral("changelog-0.2.18-head")));
        QTRY_COMPARE(h.find(QStringLiteral("changelog-note"))->property("text").toString(),
                     QStringLiteral("Caller: Ansagen mit Punktzahl, Rest und „Game Shot“, ohne Internet (Einstellungen → Eingabe)"));
        QCOMPARE(h.text(QStringLiteral("app-version")), QStringLiteral("Quillon 0.2.18 (Build 29)"));
        QVERIFY(screens::tap(h, QStringLiteral("appInfo-close")));
        QTRY_COMPARE(openDialogCount(), 0);
    }

    // The wordmark is asked for only once the page has been drawn (its
    // reader would hold up the window's first frame), and then fades in:
    // the theme's asset, loaded whole.
    void wordmarkAfterFirstFrame() {
        ViewHarness h;
        QVariant pushed;
        QVERIFY(QMetaObject::invokeMethod(h.root(), "pushPage", Q_RETURN_ARG(QVariant, pushed),
                                          Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Quillon/StartScreen.qml"))),
                                          Q_ARG(QVariant, QVariant(QVariantMap()))));
        auto *page = pushed.value<QQuickItem *>();
        QVERIFY(page);
        auto *mark = page->findChild<QQuickItem *>(QStringLiteral("start-wordmark"));
        QVERIFY(mark);
        QCOMPARE(mark->property("source").toUrl(), QUrl());
        QTRY_COMPARE(mark->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(mark->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Quillon/") + Theme::instance()->wordmark()));
        QCOMPARE(mark->property("sourceSize").toSize(), QSize(960, 240));
        QTRY_COMPARE(mark->property("opacity").toReal(), 1.0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Once the start screen is drawn, the pages its cards open are made
    // ready in the background, before a first tap asks for one: a page's
    // component is then ready the moment it is asked for.
    void cardPagesReadyAfterTheFirstFrame() {
        ViewHarness h;
        QVERIFY(h.waitFor(QStringLiteral("startScreen")));
        QTRY_VERIFY(h.navigator()->findChildren<QQmlComponent *>().size() >= 3);
        QTRY_VERIFY(std::ranges::none_of(h.navigator()->findChildren<QQmlComponent *>(), &QQmlComponent::isLoading));
        for (const char *file : {"LocalModeScreen.qml", "LeagueGate.qml", "SettingsScreen.qml"}) {
            QQmlComponent page(h.view()->engine(), QUrl(QStringLiteral("qrc:/Quillon/") + QLatin1String(file)), QQmlComponent::Asynchronous);
            QVERIFY2(page.isReady(), file);
        }
        QVERIFY(screens::tap(h, QStringLiteral("start-local")));
        QVERIFY(h.waitFor(QStringLiteral("localModeScreen")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Tab walks the cards, and the one it reaches draws its frame in the
    // text colour; the card it left draws its own again.
    void tabShowsTheFocusedCard() {
        ViewHarness h;
        QVERIFY(h.waitFor(QStringLiteral("startScreen")));
        const auto frame = [&](const char *card) {
            auto *background = h.find(QLatin1String(card))->property("background").value<QQuickItem *>();
            auto *border = background->property("border").value<QObject *>();
            return std::pair(border->property("color").value<QColor>(), border->property("width").toInt());
        };
        const auto own = frame("start-league");
        QTest::keyClick(h.view(), Qt::Key_Tab);
        QTRY_VERIFY(h.find(QStringLiteral("start-local"))->hasActiveFocus());
        QCOMPARE(frame("start-local"), std::pair(Theme::instance()->onSurface(), 2));
        QTest::keyClick(h.view(), Qt::Key_Tab);
        QTRY_VERIFY(h.find(QStringLiteral("start-league"))->hasActiveFocus());
        QCOMPARE(frame("start-league"), std::pair(Theme::instance()->onSurface(), 2));
        QCOMPARE(frame("start-local"), std::pair(Theme::instance()->brandGreen(), 2));
        QVERIFY(own != frame("start-league"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void localModeCards() {
        ViewHarness h;
        QVERIFY(screens::tap(h, QStringLiteral("start-local")));
        QVERIFY(h.waitFor(QStringLiteral("localModeScreen")));
        // Each card opens its setup in the dialog frame; closing it starts nothing.
        const struct {
            const char *card, *content, *heading;
        } cards[] = {{"x01", "localSetupScreen", "X01"},
                     {"halfit", "halfItSetupScreen", "Half-It / Split Score"},
                     {"finish121", "trainingSetup", "121 – Finish-Training"},
                     {"bobs27", "trainingSetup", "Bob's 27 – Doppel-Training"}};
        for (const auto &c : cards) {
            QVERIFY(screens::tap(h, QStringLiteral("areaCard-") + QLatin1String(c.card)));
            QVERIFY2(h.waitFor(QLatin1String(c.content)), c.card);
            QCOMPARE(screens::dialogOf(h, QLatin1String(c.content))->property("heading").toString(), QString::fromUtf8(c.heading));
            QVERIFY(screens::tap(h, QStringLiteral("setup-close")));
            QTRY_COMPARE(openDialogCount(), 0);
            QCOMPARE(h.navigator()->depth(), 1);
        }
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestStartScreen)
#include "tst_start_screen.moc"
