// The login form against the fake league server: what it sends, what it
// shows when the login fails or cannot be kept, the form opened again over a
// page whose login the server refused, and the password-reset mail. No
// keychain service answers in this program.

#include "screens_support.h"
#include "support/scripted_screen.h"

#include "core/preferences.h"
#include "screens/login/login_screen_state.h"
#include "server/update_check.h"
#include "ui/interaction.h"
#include "ui/login_again.h"
#include "ui/toast_host.h"

#include <QFile>

#include <QTest>

class TestLoginScreen : public QObject {
    Q_OBJECT
    FakeServer server;

    LoginScreenState *open(ViewHarness &h) {
        QQuickItem *page = h.show(QStringLiteral("LoginScreen.qml"));
        return page ? page->findChild<LoginScreenState *>() : nullptr;
    }

private slots:
    void initTestCase() {
        // No session bus: protected storage cannot take a token, whatever the machine runs.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    void init() {
        server.clearRoutes();
        server.clearRequests();
        ToastHost::instance()->hide();
    }

    // Without a stored address the form offers the site address; with one, that one.
    void startsFromSession() {
        ViewHarness h;
        LoginScreenState *form = open(h);
        QVERIFY(form);
        QCOMPARE(form->server(), UpdateSettings::siteUrl());
        QVERIFY(screens::login(h, server));
        QVERIFY(runTask(h.session()->logout()));
        form = open(h);
        QCOMPARE(form->server(), server.baseUrl());
        QCOMPARE(form->email(), QStringLiteral("anna"));
        QVERIFY(!h.find(QStringLiteral("login-server"))->isVisible());
    }

    // The name is trimmed, the password goes as typed; the server field is
    // used whether or not it shows.
    void submitSendsTheForm() {
        ViewHarness h;
        server.serveAuth(screens::user());
        LoginScreenState *form = open(h);
        form->setForm(QStringLiteral(" ") + server.baseUrl() + QStringLiteral(" "), QStringLiteral("  anna  "),
                      QStringLiteral(" pass wort "), true);
        QVERIFY(runTask(form->submitTask()));
        QVERIFY(h.session()->loggedIn());
        const auto sent = server.requestsTo("POST", "/api/auth/login");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().toObject(),
                 QJsonObject({{"login", "anna"}, {"email", "anna"}, {"password", " pass wort "}}));
        // The ticked box reached the login, which could not keep it here.
        QCOMPARE(ToastHost::instance()->text(), LoginScreenState::notKeptText());
        QVERIFY(!form->busy());
    }

    // The text beside the box ticks it as the box does, taps on both in turn included.
    void rememberTextTicksTheBox() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-login")));
        auto *form = h.find(QStringLiteral("loginScreen"))->findChild<LoginScreenState *>();
        form->setForm(server.baseUrl(), QStringLiteral("anna"), QString(), false);
        QQuickItem *box = h.find(QStringLiteral("login-remember"));
        // The label as a person finds it: by what it says.
        QQuickItem *text = nullptr;
        for (QQuickItem *item : h.find(QStringLiteral("loginScreen"))->findChildren<QQuickItem *>())
            if (item->isVisible() && item->property("text").toString() == QStringLiteral("Anmeldedaten speichern")) text = item;
        QVERIFY(text);
        for (QQuickItem *tapped : {text, box, text, text}) {
            const bool before = form->property("remember").toBool();
            QVERIFY(h.tap(tapped));
            QTRY_COMPARE(form->property("remember").toBool(), !before);
            QCOMPARE(box->property("checked").toBool(), !before);
        }
        VERIFY_NO_QML_WARNINGS(h);
    }

    // "Anmeldedaten speichern" without a keychain: the login works, the person
    // is told at once, nothing lands in the plain store, and the next form
    // offers the box unticked.
    void rememberWithoutKeychain() {
        ViewHarness h;
        server.serveAuth(screens::user(), QStringLiteral("secret-token-4711"));
        QVERIFY(screens::tap(h, QStringLiteral("start-league")));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-login")));
        h.find(QStringLiteral("loginScreen"))->findChild<LoginScreenState *>()->setForm(server.baseUrl(), QStringLiteral("anna"),
                                                                                        QString(), false);
        QVERIFY(screens::tap(h, QStringLiteral("login-remember")));
        QVERIFY(screens::tap(h, QStringLiteral("login-password-input")));
        h.type(QStringLiteral("geheim"));
        h.key(Keys::enter);
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-areas")));
        QVERIFY(h.session()->loggedIn());
        QTRY_COMPARE(ToastHost::instance()->text(), LoginScreenState::notKeptText());
        QVERIFY(ToastHost::instance()->error());
        QVERIFY(!h.session()->remember());
        QCOMPARE(Preferences::instance()->getBool(QStringLiteral("remember")), std::optional<bool>(false));
        QFile store(Preferences::instance()->filePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains("secret-token-4711"));

        QVERIFY(screens::tap(h, QStringLiteral("area-logout")));
        QVERIFY(h.waitFor(QStringLiteral("leagueGate-login")));
        QTRY_VERIFY(!h.find(QStringLiteral("login-remember"))->property("checked").toBool());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The form opened again over a page: server and name as the Session has
    // them, the password takes the keys, and after the login it closes and
    // says so; going back says nothing was logged in.
    void formAgainClosesAfterTheLogin() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        QVERIFY(h.show(QStringLiteral("SettingsScreen.qml")));
        ViewInteraction ui(h.root());
        auto again = LoginAgain::open(&ui);
        QVERIFY(h.waitFor(QStringLiteral("loginScreen")));
        LoginScreenState *form = h.find(QStringLiteral("loginScreen"))->findChild<LoginScreenState *>();
        QCOMPARE(form->server(), server.baseUrl());
        QCOMPARE(form->email(), QStringLiteral("anna"));
        QTRY_VERIFY(h.find(QStringLiteral("login-password-input"))->hasActiveFocus());
        h.type(QStringLiteral("geheim"));
        h.key(Keys::enter);
        QTRY_VERIFY(again.isReady());
        QVERIFY(QCoro::waitFor(std::move(again)));
        QTRY_VERIFY(!h.find(QStringLiteral("loginScreen")));
        QVERIFY(h.find(QStringLiteral("settingsScreen")));
        QCOMPARE(server.count("POST", "/api/auth/login"), 2);

        auto back = LoginAgain::open(&ui);
        QVERIFY(screens::tap(h, QStringLiteral("pageBar-back")));
        QTRY_VERIFY(back.isReady());
        QVERIFY(!QCoro::waitFor(std::move(back)));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void failuresShowInTheErrorLine_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QJsonObject>("record"); // empty: the password is refused
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password") << "" << QJsonObject() << "Benutzername oder Passwort falsch";
        QTest::newRow("no connection") << "http://127.0.0.1:1" << QJsonObject()
                                       << "Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.";
        QTest::newRow("no address") << "http://" << QJsonObject() << "Ungültige Serveradresse";
        // A user record the app cannot read is a failed login, not half of one.
        QTest::newRow("name is no text") << "" << QJsonObject{{"name", 5}, {"role", "admin"}} << "Ungültige Serveradresse";
    }
    void failuresShowInTheErrorLine() {
        QFETCH(QString, address);
        QFETCH(QJsonObject, record);
        QFETCH(QString, expected);
        ViewHarness h;
        server.serveAuth(record.isEmpty() ? screens::user() : record);
        if (record.isEmpty())
            server.on("POST", "/api/auth/login", FakeServer::Reply::error(401, QStringLiteral("Benutzername oder Passwort falsch")));
        QVERIFY(h.waitFor(QStringLiteral("start-league")));
        LoginScreenState *form = open(h);
        form->setForm(address.isEmpty() ? server.baseUrl() : address, QStringLiteral("anna"), QStringLiteral("x"), false);
        QVERIFY(screens::tap(h, QStringLiteral("login-submit")));
        QTRY_COMPARE(h.text(QStringLiteral("login-error")), expected);
        QVERIFY(!form->busy());
        QVERIFY(!h.session()->loggedIn());
        // The start screen below still offers the login.
        QCOMPARE(h.find(QStringLiteral("start-league"))->property("title").toString(), QStringLiteral("Anmelden"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A server that answers the login with a page of text: the error line
    // shows the start of it, and "Anmelden" stays in the window to try again.
    void longRefusalKeepsTheFormInTheWindow() {
        ViewHarness h(QSize(1280, 720));
        server.serveAuth(screens::user());
        QString text;
        while (text.size() < 100 * 1024) text += QStringLiteral("Anmeldung derzeit nicht möglich. ");
        server.on("POST", "/api/auth/login", FakeServer::Reply::error(401, text));
        LoginScreenState *form = open(h);
        form->setForm(server.baseUrl(), QStringLiteral("anna"), QStringLiteral("x"), false);
        QVERIFY(screens::tap(h, QStringLiteral("login-submit")));
        QTRY_VERIFY(h.text(QStringLiteral("login-error")).startsWith(QStringLiteral("Anmeldung derzeit nicht möglich.")));
        QVERIFY(h.text(QStringLiteral("login-error")).size() <= 302);
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QQuickItem *submit = h.find(QStringLiteral("login-submit"));
        const QPointF bottom = submit->mapToScene(QPointF(0, submit->height()));
        QVERIFY2(bottom.y() <= h.view()->height(), qPrintable(QString::number(bottom.y())));
        // A second try goes out at once.
        QVERIFY(screens::tap(h, QStringLiteral("login-submit")));
        QTRY_COMPARE(server.count("POST", "/api/auth/login"), 2);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Typed and tapped as a user would: the password field's Enter logs in.
    void enterInPasswordLogsIn() {
        ViewHarness h;
        server.serveAuth(screens::user());
        LoginScreenState *form = open(h);
        form->setForm(server.baseUrl(), QStringLiteral("anna"), QString(), false);
        QVERIFY(screens::tap(h, QStringLiteral("login-password-input")));
        h.type(QStringLiteral("geheim"));
        h.key(Keys::enter);
        QTRY_VERIFY(h.session()->loggedIn());
        QCOMPARE(server.requestsTo("POST", "/api/auth/login").first().json().toObject().value("password").toString(),
                 QStringLiteral("geheim"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void longPressShowsServerField() {
        ViewHarness h;
        LoginScreenState *form = open(h);
        QVERIFY(!form->showServer());
        QQuickItem *logo = h.waitFor(QStringLiteral("login-logo"));
        const QPoint centre = logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2)).toPoint();
        QTest::mousePress(h.view(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_VERIFY(form->showServer()); // the long press lands while the finger is still down
        QTest::mouseRelease(h.view(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(form->showServer());
        QVERIFY(h.waitFor(QStringLiteral("login-server")));
    }

    // The reset goes to the server field's address, with the trimmed name of
    // the dialog, and confirms whatever the server says.
    void resetMail() {
        ViewHarness h;
        server.on("POST", "/api/auth/forgot", FakeServer::Reply::empty(204));
        LoginScreenState *form = open(h);
        form->setForm(server.baseUrl(), QStringLiteral("  anna  "), QString(), false);
        auto task = form->forgotTask();
        QVERIFY(h.waitFor(QStringLiteral("forgot-email")));
        QCOMPARE(h.text(QStringLiteral("forgot-email-input")), QStringLiteral("anna"));
        QVERIFY(screens::tap(h, QStringLiteral("forgot-send")));
        QVERIFY(h.waitFor(QStringLiteral("message-ok")));
        QVERIFY(h.text(QStringLiteral("message-text")).startsWith(QStringLiteral("Wenn es zu anna einen Zugang gibt")));
        // The long text wraps in a dialog of its own width, not one across the window.
        QObject *sentDialog = screens::dialogOf(h, QStringLiteral("message-text"));
        const qreal chrome = sentDialog->property("leftPadding").toReal() + sentDialog->property("rightPadding").toReal();
        QVERIFY2(sentDialog->property("width").toReal() <= 440 + chrome + 0.5, qPrintable(sentDialog->property("width").toString()));
        QVERIFY(h.find(QStringLiteral("message-text"))->property("lineCount").toInt() > 1);
        const auto sent = server.requestsTo("POST", "/api/auth/forgot");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().toObject(), QJsonObject({{"login", "anna"}, {"email", "anna"}}));
        QVERIFY(!sent.first().hasHeader("Authorization"));
        QVERIFY(screens::tap(h, QStringLiteral("message-ok")));
        QVERIFY(runTask(std::move(task)));
        QCOMPARE(server.count("GET", "/api/health"), 0); // no health check first
    }

    // What the reset dialog answers decides what goes out; the flow runs
    // scripted, without a window.
    void resetDialogAnswers_data() {
        QTest::addColumn<QVariant>("answer"); // invalid: the dialog closed without one
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("log");
        const QString forgot = QStringLiteral("dialog ForgotPasswordDialog.qml");
        QTest::newRow("dismissed") << QVariant() << "" << QStringList{forgot};
        QTest::newRow("too short") << QVariant("an ") << "Bitte Benutzername oder E-Mail angeben" << QStringList{forgot};
        QTest::newRow("trimmed name") << QVariant("  bernd ") << ""
                                      << QStringList{forgot, "dialog MessageDialog.qml: Mail ist unterwegs"};
    }
    void resetDialogAnswers() {
        QFETCH(QVariant, answer);
        QFETCH(QString, error);
        QFETCH(QStringList, log);
        server.on("POST", "/api/auth/forgot", FakeServer::Reply::empty(204));
        ScriptedScreen s;
        LoginScreenState form;
        s.start(form);
        form.setForm(server.baseUrl(), QStringLiteral("  anna  "), QString(), false);
        s.ui.answers = {answer};
        QVERIFY(runTask(form.forgotTask()));
        QCOMPARE(s.ui.asked.first().properties.value("name").toString(), QStringLiteral("anna"));
        QCOMPARE(form.error(), error);
        QVERIFY(!form.busy());
        QCOMPARE(s.ui.log, log);
        const auto sent = server.requestsTo("POST", "/api/auth/forgot");
        QCOMPARE(sent.size(), log.size() - 1);
        if (!sent.isEmpty()) {
            QCOMPARE(sent.first().json().toObject(), QJsonObject({{"login", "bernd"}, {"email", "bernd"}}));
            QVERIFY(s.ui.asked.last().properties.value("text").toString().startsWith("Wenn es zu bernd einen Zugang gibt"));
        }
    }

    void resetFailures_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused") << true << "Zu viele Anfragen";
        QTest::newRow("unreachable") << false << "Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.";
    }
    void resetFailures() {
        QFETCH(bool, reachable);
        QFETCH(QString, expected);
        server.on("POST", "/api/auth/forgot", FakeServer::Reply::error(429, QStringLiteral("Zu viele Anfragen")));
        ScriptedScreen s;
        LoginScreenState form;
        s.start(form);
        form.setForm(reachable ? server.baseUrl() : QStringLiteral("http://127.0.0.1:1"), QStringLiteral("anna"), QString(), false);
        s.ui.answers = {QStringLiteral("anna")};
        QVERIFY(runTask(form.forgotTask()));
        QCOMPARE(form.error(), expected);
        QVERIFY(!form.busy());
        QCOMPARE(s.ui.log, QStringList{"dialog ForgotPasswordDialog.qml"}); // no "Mail ist unterwegs"
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
