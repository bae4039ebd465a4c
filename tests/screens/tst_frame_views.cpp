// Every page and dialog of the way from the start screen to the settings
// loads in the real app shell without a QML warning, in all three palettes,
// in the normal and in the flat window. With QUILLON_SHOTS set to a folder,
// each one is saved there as a picture.

#include "screens_support.h"

#include "screens/app_info/app_info.h"
#include "screens/halfit_screen/local_mode_screen_state.h"
#include "screens/home/top_bar_state.h"
#include "screens/login/login_screen_state.h"
#include "screens/settings/key_capture.h"
#include "screens/scorer/visit_queue.h"
#include "server/installer_download.h"
#include "core/tasks.h"
#include "session/session_scope.h"
#include "ui/dialogs.h"
#include "ui/player_search_dialog_state.h"
#include "ui/theme.h"
#include "ui/toast_host.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

namespace {

// One row of the page table: pages() loads the QML file with these properties, waits for the probe
// item, and uses the name only for the picture's file name.
struct PageCase {
    const char *name;
    const char *file;
    // Initial values handed to the page. The same file can appear several times this way:
    // SettingsScreen.qml with "current" at 2, 3 or 4 gives three different rows.
    QVariantMap properties;
    // Decides whether pages() logs in before it shows the page. Rows with false show the
    // logged-out state, for some pages an error item as the probe.
    bool loggedIn;
    const char *probe; // an item that the page shows
};

// Built once on first use and kept for the whole run, so a reference into it stays valid. The
// "which" column is an index into this list, so a row's position decides its test name: "page 4"
// is settings-palette.
const QList<PageCase> &pageCases() {
    static const QList<PageCase> cases{
        {"gate-login", "LeagueGate.qml", {}, false, "login-submit"},
        {"resume", "ResumeScreen.qml", {{"message", "Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen."}}, false, "resume-retry"},
        {"resuming", "ResumeScreen.qml", {{"resuming", true}}, false, "resume-spinner"},
        {"local-mode", "LocalModeScreen.qml", {}, false, "areaCard-bobs27"},
        {"settings-palette", "SettingsScreen.qml", {}, false, "palette-blue"},
        {"settings-input", "SettingsScreen.qml", {{"openInputTab", true}}, false, "caller-switch"},
        {"settings-device", "SettingsScreen.qml", {}, true, "board-chip-none"},
        {"settings-quick", "SettingsScreen.qml", {{"current", 2}}, false, "quick-10"},
        {"settings-keys", "SettingsScreen.qml", {{"current", 3}}, false, "action-undo-key"},
        {"settings-bot", "SettingsScreen.qml", {{"current", 4}}, false, "bot-delay"},
        {"areas", "AreaScreen.qml", {}, true, "areaCard-tournament"},
        {"league-area", "LeagueAreaScreen.qml", {}, true, "areaCard-club"},
        {"home", "HomeScreen.qml", {}, true, "fixtureTile-score"},
        {"board-no-board", "BoardScreen.qml", {}, false, "board-settings"},
        {"club", "ClubScreen.qml", {}, true, "team-4-header"},
        {"tournaments-logged-out", "TournamentListScreen.qml", {}, false, "tournamentList-error"},
        {"fixture-logged-out", "FixtureScreen.qml", {{"fixtureId", 12}}, false, "loader-error-text"},
        {"training-logged-out", "TrainingAreaScreen.qml", {}, false, "training-error"},
    };
    return cases;
}

using Opener = std::function<void(QObject *context)>;

// One row of the dialog table. Unlike a page, a dialog needs code to open it, so the row carries a
// function that dialogs() calls with the page it has just shown.
struct DialogCase {
    const char *name;
    // An item inside the dialog. It shows that the dialog is up, and dialogs() also uses it to
    // find the dialog object whose frame it measures.
    const char *probe;
    Opener open;
    const char *close; // the button that closes it; none: Esc
};

// Update data shared by the app info, update and progress dialogs. The address is port 1 on the
// local machine, so the tests depend on no outside server for it.
AppUpdate sampleUpdate() {
    AppUpdate u;
    u.version = QStringLiteral("0.3.0");
    u.build = 30;
    u.notes = QStringLiteral("Neue Statistik im Ligabereich und schnellere Anmeldung.");
    u.url = QStringLiteral("http://127.0.0.1:1/app/windows/Quillon-Setup.exe");
    return u;
}

// The openers detach their tasks instead of waiting for them: a dialog's task ends when the dialog
// closes, and the test must go on while it is open. As with the pages, "which" indexes this list.
const QList<DialogCase> &dialogCases() {
    static const QList<DialogCase> cases{
        {"app-info", "changelog-0.2.18", [](QObject *c) { detach(showAppInfo(new ViewInteraction(c, c), sampleUpdate())); }, "appInfo-close"},
        {"update", "update-install", [](QObject *c) { detach(showUpdateDialog(new ViewInteraction(c, c), sampleUpdate())); }, "update-later"},
        {"caller-hint", "callerHint-switch", [](QObject *c) { detach(openDialog(c, QStringLiteral("CallerHintDialog.qml"), {})); }, "callerHint-ok"},
        {"forgot", "forgot-send", [](QObject *c) { detach(openDialog(c, QStringLiteral("ForgotPasswordDialog.qml"), {{"name", "anna"}})); }, "forgot-cancel"},
        {"mail-sent", "message-ok",
         [](QObject *c) { detach(openDialog(c, QStringLiteral("MessageDialog.qml"), LoginScreenState::mailSentProperties(QStringLiteral("anna")))); },
         "message-ok"},
        {"key-capture", "keyCapture-message", [](QObject *c) { detach(captureKey(dialogOpener(c), SessionScope::read(c), ScorerAction::undo)); }, nullptr},
        {"quick-score", "quick-input", [](QObject *c) { detach(editQuickScore(dialogOpener(c), 26)); }, "quick-cancel"},
        {"admin-link", "admin-link", [](QObject *c) { detach(openDialog(c, QStringLiteral("AdminLinkDialog.qml"), {{"url", "https://liga.example/admin.html"}})); }, nullptr},
        {"venue", "venue-1", [](QObject *c) { detach(openDialog(c, QStringLiteral("VenueDialog.qml"), {{"venues", QStringList{"Halle Nord", "Vereinsheim"}}, {"current", "Vereinsheim"}})); }, nullptr},
        {"update-progress", "update-progress-bar",
         [](QObject *c) {
             // The dialog receives the pointer and not a copy, so the download has to live as long
             // as the dialog shows it. It is created with the page as its second argument.
             auto *download = new InstallerDownload(sampleUpdate(), c);
             detach(openDialog(c, QStringLiteral("UpdateProgressDialog.qml"), {{"download", QVariant::fromValue(download)}}));
         },
         "update-cancel"},
        {"x01-setup", "localSetupScreen",
         [](QObject *c) { detach(showSetup(dialogOpener(c), QStringLiteral("X01"), QStringLiteral("LocalSetupScreen.qml"), true)); },
         "setup-close"},
        // The dialogs that hold a list: each closes by a click on one of its rows.
        {"fixture-choice", "choice-1",
         [](QObject *c) { detach(openDialog(c, QStringLiteral("FixtureChoiceDialog.qml"), {{"title", "Wer wirft zuerst an?"}, {"choices", QStringList{"DC Nordstadt 1 – Jonas B.", "Steel Linden – Dennis K."}}})); },
         "choice-1"},
        {"bot-level", "bot-kreisliga", [](QObject *c) { detach(openDialog(c, QStringLiteral("BotLevelDialog.qml"), {})); }, "bot-kreisliga"},
        {"checkout-darts", "darts-2", [](QObject *c) { detach(openDialog(c, QStringLiteral("CheckoutDartsDialog.qml"), {{"minimum", 2}})); }, "darts-2"},
        {"thrower", "thrower-2",
         [](QObject *c) {
             // The current thrower is 1 while the test taps "thrower-2", so the click picks a row
             // other than the one already chosen.
             const QVariantList players{QVariantMap{{"id", 1}, {"name", "Jonas Behrens „Joe“"}}, QVariantMap{{"id", 2}, {"name", "Miriam Kowalski"}}};
             detach(openDialog(c, QStringLiteral("ThrowerDialog.qml"), {{"title", "High Finish 120 – wer hat gecheckt?"}, {"players", players}, {"current", 1}}));
         },
         "thrower-2"},
        {"remembered-players", "pick-unnamed",
         [](QObject *c) { detach(openDialog(c, QStringLiteral("PlayerListSheet.qml"), {{"unnamed", "Spieler 2"}})); }, "pick-unnamed"},
        {"training-picker", "picker-player-1",
         [](QObject *c) {
             const QVariantList players{QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}, {"teamName", "DC Nordstadt 1"}},
                                        QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}, {"teamName", "DC Nordstadt 1"}}};
             detach(openDialog(c, QStringLiteral("TrainingPlayerPicker.qml"), {{"players", players}}));
         },
         "picker-player-1"},
        // Message dialogs with their real, long texts: as wide as the wrapped text needs.
        {"loss", "scorerMessage-text-lost",
         [](QObject *c) {
             // The text comes from VisitQueue::lossText for three visits of 60, 100 and 41, so the
             // dialog is measured with the wording the app itself produces.
             const QList<QJsonObject> visits{{{"score", 60}}, {{"score", 100}}, {{"score", 41}}};
             detach(openDialog(c, QStringLiteral("ScorerMessageDialog.qml"), {{"title", "Aufnahmen nicht übertragen"}, {"text", VisitQueue::lossText(visits)}, {"name", "lost"}}));
         },
         "scorerMessage-ok-lost"},
        {"confirm", "confirm-text",
         [](QObject *c) {
             detach(openDialog(c, QStringLiteral("ConfirmDialog.qml"), {{"title", "Aufstellung leeren?"},
                 {"text", "Alle eingetragenen Spieler der noch nicht gestarteten Spiele werden entfernt. Laufende und beendete Spiele bleiben unverändert."}}));
         },
         "confirm-cancel"},
        {"board", "board-none", [](QObject *c) { detach(openDialog(c, QStringLiteral("BoardDialog.qml"), {{"title", "An welchem Board steht dieses Gerät?"}, {"boards", 8}, {"current", 3}})); }, nullptr},
        {"player-search", "player-2",
         [](QObject *c) { detach(searchPlayer(c, {{1, QStringLiteral("Anna Berg")}, {2, QStringLiteral("Jörg Müller")}}, 2)); }, "player-cancel"},
        {"roster", "roster-check-2",
         [](QObject *c) {
             // Only the second player has a nickname and only id 2 is selected, so the picture
             // shows a row with and a row without each of them.
             const QVariantList players{QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}},
                                        QVariantMap{{"id", 2}, {"firstName", "Miriam"}, {"lastName", "Kowalski"}, {"nickname", "Mimi"}}};
             detach(openDialog(c, QStringLiteral("RosterDialog.qml"), {{"title", "Kader DC Nordstadt 1"}, {"players", players}, {"selected", QVariantList{2}}}));
         },
         "roster-cancel"},
    };
    return cases;
}

// One fixture for each of three states: live with a score, scheduled without venue or score, and
// finished without a date. The differing sets of keys let the pages meet absent values.
QJsonArray sampleFixtures() {
    return {QJsonObject{{"id", 11}, {"status", "live"}, {"scheduledAt", "2026-11-20T19:30:00"}, {"venue", "Vereinsheim"},
                        {"homeTeamName", "DC Blau-Weiß 1"}, {"awayTeamName", "SV Nord"}, {"homeGames", 3}, {"awayGames", 2}},
            QJsonObject{{"id", 12}, {"status", "scheduled"}, {"scheduledAt", "2026-11-27T20:00:00"},
                        {"homeTeamName", "DC Blau-Weiß 2"}, {"awayTeamName", "Dartfreunde Süd"}},
            QJsonObject{{"id", 13}, {"status", "finished"}, {"homeTeamName", "Alt"}, {"awayTeamName", "Vorbei"}}};
}

// What a person sees amiss in a dialog's frame, read from the window's
// picture: a corner filled with the dialog's colour where the rounded frame
// leaves the page behind it, or a rim that breaks off along a side (the
// style's title and button plates lay over it).
QStringList frameFaults(ViewHarness &h, QObject *dialog) {
    // A null dialog ends here as "no frame", so callers may pass the result of a lookup without
    // checking it first.
    auto *frame = dialog ? dialog->property("background").value<QQuickItem *>() : nullptr;
    if (!frame) return {QStringLiteral("no frame")};
    // Once it has grown to its full size.
    if (!QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }, 5000)) return {QStringLiteral("never opened")};
    // The picture is taken only after the wait: while the dialog still grows, the frame's
    // rectangle and the pixels would not belong to the same moment.
    const QImage shot = h.grab();
    const qreal dpr = shot.width() / h.view()->width();
    // Scene coordinates, because the picture covers the whole window and the frame sits somewhere
    // inside it.
    const QRectF r = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
    // Rounded inwards, so that the outermost pixels looked at lie wholly inside the frame. At
    // scale 1, a left edge at 100.4 gives column 101, and a right edge at 500.6 gives column 499.
    const int left = qCeil(r.left() * dpr), top = qCeil(r.top() * dpr);
    const int right = qFloor(r.right() * dpr) - 1, bottom = qFloor(r.bottom() * dpr) - 1;
    // The height of the rounded part in picture pixels. The side rims are straight only between
    // this distance from the top and the same distance from the bottom.
    const int arc = qCeil(frame->property("radius").toReal() * dpr);
    const QColor fill = frame->property("color").value<QColor>();
    // Allows a difference of 6 in each colour channel and ignores alpha, so slight blending does
    // not count: 40 and 46 match, 40 and 47 do not.
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
    };
    QStringList faults;
    // This check gives the corner checks their meaning. If the fill colour were not what is really
    // drawn, no corner would match it and square corners would pass unnoticed.
    if (!near(shot.pixelColor((left + right) / 2, bottom - 2), fill)) faults << QStringLiteral("no fill along the bottom");
    // One pixel in from both edges still lies outside a rounded corner. With a radius of 12, that
    // pixel's centre is about 14.8 from the arc's centre, so the page should show there and not
    // the fill.
    const QList<std::pair<const char *, QPoint>> corners{
        {"top left", {left + 1, top + 1}}, {"top right", {right - 1, top + 1}},
        {"bottom left", {left + 1, bottom - 1}}, {"bottom right", {right - 1, bottom - 1}}};
    for (const auto &[name, at] : corners)
        if (near(shot.pixelColor(at), fill)) faults << QStringLiteral("the %1 corner square").arg(QLatin1String(name));
    for (const auto &[name, x] : {std::pair{"left", left}, std::pair{"right", right}}) {
        // The rim's own colour just below the top arc is the reference for the side. No palette
        // value is needed, and a rim of any colour passes as long as it keeps that colour.
        const QColor rim = shot.pixelColor(x, top + arc);
        for (int y = top + arc; y <= bottom - arc; ++y)
            if (!near(shot.pixelColor(x, y), rim)) {
                // The distance is counted from the frame's top: with the top at 100 and a break at
                // 160 it reads 60 px. Only the first break of a side is reported, and the other
                // side is still checked.
                faults << QStringLiteral("the %1 rim breaks off %2 px down").arg(QLatin1String(name)).arg(y - top);
                break;
            }
    }
    return faults;
}

} // namespace

// Drives the app shell through ViewHarness, with a new harness in each test so that no page or
// login carries over from the row before. The fake server is shared by all of them and keeps the
// replies set at the start.
class TestFrameViews : public QObject {
    Q_OBJECT
    FakeServer server;

    // Adds one row for each combination of case index and look, where the looks come from the
    // harness for the two window sizes. The column names and types must match the QFETCH lines of
    // the tests that use it.
    static void matrix(const char *what, int count) {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QSize>("size");
        for (int i = 0; i < count; ++i)
            for (const auto &[palette, size] : ViewHarness::looks({QSize(1280, 720), QSize(800, 480)}))
                QTest::addRow("%s %d %s %dx%d", what, i, qPrintable(palette), size.width(), size.height())
                    << i << palette << size;
    }
    // Joins view, palette and size into a picture name such as "start", the palette, then
    // "1280x720". All three go in because the same view is shot once per look and the pictures
    // would otherwise overwrite each other.
    static QString tag(const char *view, const QString &palette, QSize size) {
        return QStringLiteral("%1-%2-%3x%4").arg(QLatin1String(view), palette).arg(size.width()).arg(size.height());
    }

private slots:
    // Runs once before the first test, so these replies are in place before any login or page asks
    // for them.
    void initTestCase() {
        server.on("GET", "/api/my/fixtures", FakeServer::Reply::json(sampleFixtures()));
        // The own club of the logged-in club administrator.
        server.on("GET", "/api/clubs/7/teams", FakeServer::Reply::json(QJsonArray{QJsonObject{
            {"id", 4}, {"name", "DC Blau-Weiß 1"}, {"leagueName", "Kreisliga 2"}, {"venue", "Vereinsheim"}, {"boards", 8},
            {"players", QJsonArray{QJsonObject{{"id", 1}, {"firstName", "Anna"}, {"lastName", "Berg"}, {"active", true}}}}}}));
        server.on("GET", "/api/clubs/7/players", FakeServer::Reply::json(QJsonArray{
            QJsonObject{{"id", 1}, {"firstName", "Anna"}, {"lastName", "Berg"}, {"passNo", "P-0001"}, {"active", true}}}));
    }
    // Runs before each test row. The toast host is a single instance that outlives a harness, so a
    // toast left by one row could otherwise show up in the next picture.
    void init() { ToastHost::instance()->hide(); }

    // There is only one start screen, so the index column stays 0 and the test does not fetch it.
    void startScreen_data() { matrix("start", 1); }
    void startScreen() {
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        ViewHarness h(size, palette);
        // Waits for an item of the start screen, so that the first picture does not show a
        // half-loaded window.
        QVERIFY(h.waitFor(QStringLiteral("start-settings")));
        screens::shoot(h, tag("start", palette, size));
        QVERIFY(screens::login(h, server));
        // The title is polled because it may change a little after the login. Waiting for it also
        // makes sure that the second picture shows the logged-in state.
        QTRY_COMPARE(h.find(QStringLiteral("start-league"))->property("title").toString(), QStringLiteral("Liga, Turniere & Verwaltung"));
        screens::shoot(h, tag("start-logged-in", palette, size));
        VERIFY_NO_QML_WARNINGS(h);
    }

    void pages_data() { matrix("page", int(pageCases().size())); }
    void pages() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        const PageCase &c = pageCases()[which];
        ViewHarness h(size, palette);
        // The login comes before the page is shown, so the page already finds the session when it
        // loads.
        if (c.loggedIn) QVERIFY(screens::login(h, server));
        QVERIFY2(h.show(QString::fromLatin1(c.file), c.properties), c.file);
        QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
        screens::shoot(h, tag(c.name, palette, size));
        QCOMPARE(screens::stretchingLists(h), QStringList());
        // Checked last, so that warnings raised while the page loaded, settled and was shot all
        // count.
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The icons that stand in front of these buttons' labels.
    void buttonIcons() {
        ViewHarness h;
        QVERIFY(screens::login(h, server));
        QQuickItem *page = h.show(QStringLiteral("ResumeScreen.qml"), {{"message", "Keine Verbindung."}});
        QVERIFY(page);
        QQuickItem *refresh = h.waitFor(QStringLiteral("resume-retry-icon"));
        QVERIFY(refresh);
        QCOMPARE(refresh->property("name").toString(), QStringLiteral("refresh"));
        // Opened over the page that is already showing, so one harness serves both icon checks.
        detach(openDialog(page, QStringLiteral("AdminLinkDialog.qml"), {{"url", "https://liga.example/admin.html"}}));
        QQuickItem *open = h.waitFor(QStringLiteral("admin-open-icon"));
        QVERIFY(open);
        QCOMPARE(open->property("name").toString(), QStringLiteral("open_in_new"));
        h.key(Keys::escape);
        QTRY_COMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    void dialogs_data() { matrix("dialog", int(dialogCases().size())); }
    void dialogs() {
        QFETCH(int, which);
        QFETCH(QString, palette);
        QFETCH(QSize, size);
        const DialogCase &c = dialogCases()[which];
        ViewHarness h(size, palette);
        QVERIFY(screens::login(h, server));
        // The settings page is just the backdrop here. It also serves as the context from which
        // the openers find the shell and its session.
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        QVERIFY(page);
        // Returns before the dialog is ready, which is why the probe is awaited on the next line
        // before anything is measured.
        c.open(page);
        QVERIFY2(h.waitFor(QString::fromLatin1(c.probe)), c.probe);
        screens::shoot(h, tag(c.name, palette, size));
        QCOMPARE(screens::stretchingLists(h), QStringList());
        // Found through the probe, so both the size check and the frame check look at the very
        // dialog this row opened.
        QObject *dialog = screens::dialogOf(h, QString::fromLatin1(c.probe));
        const QStringList misfits = screens::dialogMisfits(dialog);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
        const QStringList faults = frameFaults(h, dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Closes the dialog the way its row says. Key capture, admin link, venue and board name no
        // button and go by Esc.
        if (c.close)
            QVERIFY(screens::tap(h, QString::fromLatin1(c.close)));
        else
            h.key(Keys::escape);
        // Closing may take a moment, so the count is polled. It must reach 0 before the harness
        // goes, which also proves that the button or key really closed the dialog.
        QTRY_COMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The guest dialog, opened from the training picker over it, has the
    // same whole frame; Esc closes it and leaves the picker open.
    void guestDialog_data() {
        // Two sizes only; the palette stays at the harness's default because this test is about
        // the frame and about which dialog Esc reaches.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("800x480") << QSize(800, 480);
    }
    void guestDialog() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(screens::login(h, server));
        QQuickItem *page = h.show(QStringLiteral("SettingsScreen.qml"));
        QVERIFY(page);
        const QVariantList players{QVariantMap{{"id", 1}, {"firstName", "Jonas"}, {"lastName", "Behrens"}, {"teamName", "DC Nordstadt 1"}}};
        detach(openDialog(page, QStringLiteral("TrainingPlayerPicker.qml"), {{"players", players}}));
        QVERIFY(h.waitFor(QStringLiteral("picker-guest")));
        QVERIFY(screens::tap(h, QStringLiteral("picker-guest")));
        // Two dialogs are open now. Looking for the name field, which belongs to the guest dialog,
        // avoids measuring the picker by mistake.
        QObject *guest = screens::dialogOf(h, QStringLiteral("picker-guestName"));
        QVERIFY(guest);
        QCOMPARE(guest->property("title").toString(), QStringLiteral("Gast"));
        const QStringList faults = frameFaults(h, guest);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        h.key(Keys::escape);
        // Waits for the guest dialog itself to vanish before counting. The count of 1 right after
        // it then shows that the same key press did not close the picker too.
        QTRY_VERIFY(!guest->property("visible").toBool());
        QCOMPARE(openDialogCount(), 1);
        // The second Esc goes to the picker, now the topmost dialog, and leaves none open.
        h.key(Keys::escape);
        QTRY_COMPARE(openDialogCount(), 0);
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestFrameViews)
#include "tst_frame_views.moc"
