// The tournament list, the tournament board and the shoot-out as a person
// sees them, against the fake league, at 800 x 480 and large: the cards,
// the heat and its play button, the bull-off of a match, and the shoot-out's
// table with the typed visit and the result panel.

#include "screens/bound_replies.h"
#include "screens/screens_support.h"

#include "screens/shootout_screen/shootout_send.h"
#include "screens/tournament/venue_fixture.h"
#include "screens/tournament_board/tournament_list_screen_state.h"
#include "ui/toast_host.h"

#include "core/hotkeys.h"
#include "core/memory_release.h"
#include "ui/shown_text.h"

#include <QJsonDocument>

#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <qcoro/qcorosignal.h>

class TestTournamentViews : public QObject, VenueLeague {
    Q_OBJECT

    bool login(ViewHarness &h, std::optional<int> board) { return venue::logIn(h, *league, board); }
    static ShootoutTask threePlayers() {
        ShootoutTask task;
        task.phaseId = 1;
        task.round = 2;
        task.attempt = 2;
        task.need = 1;
        task.players = {{1, "Anna Lang"}, {2, "Bert Kurz"}, {3, "Cem Mittel"}};
        return task;
    }
    // Pushed as the tournament board pushes it, so that it can close itself with its result.
    static std::shared_ptr<Settled<QString>> pushShootout(ViewHarness &h, const ShootoutTask &task, ShootoutSend send) {
        auto closed = std::make_shared<Settled<QString>>();
        settleInto(h.navigator()->pushPage(QStringLiteral("ShootoutScreen.qml"),
                                           {{"task", QVariant::fromValue(task)},
                                            {"tournamentName", "Winter-Cup"},
                                            {"resultCall", QVariant::fromValue(send)}}),
                   closed);
        return closed;
    }
    static void enterVisits(ViewHarness &h, std::initializer_list<const char *> visits) {
        for (const char *v : visits) {
            h.type(QString::fromLatin1(v));
            h.key(0x10000000d);
        }
    }

private slots:
    // The allocator as the app sets it up, so that memory given back is measured as a device meets it.
    void initTestCase() { MemoryRelease::init(); }
    void init() { seedLeague(); }
    void cleanup() { league.reset(); }

    void sizes_data() { venue::addSizes(); }

    // The list on a device without a board: the settings card first, then the
    // tournaments; a tap on one only warns.
    void listWithoutBoard() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, std::nullopt));
        QVERIFY(h.show(QStringLiteral("TournamentListScreen.qml")));
        QQuickItem *card = h.waitFor(QStringLiteral("tournamentList-card-0"));
        QVERIFY(h.find(QStringLiteral("tournamentList-noBoard"))->isVisible());
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Turnier"));
        QVERIFY(venue::sceneRect(h.find(QStringLiteral("tournamentList-noBoard"))).bottom() < venue::sceneRect(card).top());
        QVERIFY(screens::tap(h, QStringLiteral("tournamentList-card-0")));
        QTRY_VERIFY(ToastHost::instance()->shown());
        QCOMPARE(ToastHost::instance()->text(), QStringLiteral("Erst in den Einstellungen ein Board festlegen"));
        QVERIFY(!h.find(QStringLiteral("tournamentBoardScreen")));
        QVERIFY(h.find(QStringLiteral("tournamentList-card-0"))->isVisible());
        QVERIFY(screens::stretchingLists(h).isEmpty());
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The tournaments at each bound of a reply and past it: the cards, a long
    // name cut; past a bound "Turniere nicht geladen" with the reason; either
    // way the back arrow is answered.
    void listBounds_data() { bounds::addEdges(); }
    void listBounds() {
        QFETCH(bounds::Bound, bound);
        QFETCH(bool, past);
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        const QJsonValue tournaments =
            bounds::serveAtBound(h, league->server(), QStringLiteral("/board/tournaments"), bound, past, {}, QStringLiteral("name"));
        QVERIFY(bounds::showOverBase(h, QStringLiteral("TournamentListScreen.qml")));

        if (past) {
            QVERIFY(h.waitFor(QStringLiteral("tournamentList-error")));
            QCOMPARE(h.find(QStringLiteral("tournamentList-error"))->property("text").toString(), bounds::messageFor(bound));
        } else {
            QQuickItem *card = h.waitFor(QStringLiteral("tournamentList-card-0"));
            QVERIFY(card);
            QCOMPARE(card->property("title").toString(),
                     bound == bounds::Bound::Text ? bounds::longTextShown() : tournaments.toArray().first().toObject().value("name").toString());
            auto *state = h.find(QStringLiteral("tournamentListScreen"))->findChild<TournamentListScreenState *>();
            QCOMPARE(state->cards().size(), bound == bounds::Bound::Entries ? ReplyBounds::maxEntries : tournaments.toArray().size());
        }
        QVERIFY(bounds::backAnswered(h));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // Board 1: the list, a tap opens the cup's board with its heat, whose
    // players are listed in throwing order and whose button is in the window.
    void listToHeat() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentListScreen.qml")));
        h.waitFor(QStringLiteral("tournamentList-card-1"));
        QVERIFY(!h.find(QStringLiteral("tournamentList-noBoard"))->isVisible());
        QCOMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Turnier · Board 1"));
        h.shootView(QStringLiteral("tournament-list"));
        QVERIFY(screens::tap(h, QStringLiteral("tournamentList-card-0")));
        QQuickItem *play = h.waitFor(QStringLiteral("tournamentBoard-play"));
        QTRY_VERIFY(venue::inside(play, size));
        QTRY_COMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Nordstadt Winter-Cup · Board 1"));
        h.shootView(QStringLiteral("tournament-heat"));
        QVERIFY(screens::stretchingLists(h).isEmpty());
        VERIFY_NO_QML_WARNINGS(h);
    }
    void listToHeat_data() { sizes_data(); }

    // A long list makes only the cards in sight and scrolls: the card a poll
    // brings at its end is there once the list is scrolled down, and a tap on
    // it opens that tournament's board.
    void longListShowsWhatAPollBrings() {
        QFETCH(QSize, size);
        league::LeagueData &d = league->data();
        for (int i = 3; i <= 40; ++i)
            league::addTournament(d, QStringLiteral("Turnier %1").arg(i), QStringLiteral("ko"), QStringLiteral("planned"));
        ManualClock clock;
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentListScreen.qml")));
        QVERIFY(h.waitFor(QStringLiteral("tournamentList-card-0")));
        QVERIFY(!h.find(QStringLiteral("tournamentList-card-39"))); // far below: not made

        league::addTournament(d, QStringLiteral("Nachzügler-Cup"), QStringLiteral("kratzer"), QStringLiteral("live"));
        clock.advance(TournamentListScreenState::pollMs);
        QQuickItem *list = h.find(QStringLiteral("tournamentList-list"));
        QTRY_COMPARE(list->property("count").toInt(), 41);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *card = h.waitFor(QStringLiteral("tournamentList-card-40"));
        QTRY_VERIFY(venue::inside(card, size));
        QCOMPARE(screens::shownTextsWith(h, QStringLiteral("Nachzügler-Cup")).size(), 1);
        h.shootView(QStringLiteral("tournament-list-long"));
        QVERIFY(h.tap(card));
        QVERIFY(h.waitFor(QStringLiteral("tournamentBoardScreen")));
        QTRY_COMPARE(h.text(QStringLiteral("pageBar-title")), QStringLiteral("Nachzügler-Cup · Board 1"));
        VERIFY_NO_QML_WARNINGS(h);
    }
    void longListShowsWhatAPollBrings_data() { sizes_data(); }

    // A heat of many players scrolls: the last player and "Leg starten" come
    // into sight, and the button starts the heat in the local scorer.
    void longHeatScrolls() {
        league::LeagueData &d = league->data();
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
        QList<int> players;
        for (int i = 1; i <= 30; ++i) players << d.addPlayer(ids.nordstadt, QStringLiteral("Werfer"), QStringLiteral("Nummer %1").arg(i));
        league::addHeatTask(d, evening.cup, 1, 2, players);
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        QQuickItem *list = h.waitFor(QStringLiteral("tournamentBoard-taskList"));
        QTRY_COMPARE(list->property("count").toInt(), 30);
        QVERIFY(screens::shownTextsWith(h, QStringLiteral("Nummer 30")).isEmpty());
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *play = h.find(QStringLiteral("tournamentBoard-play"));
        QTRY_VERIFY(venue::inside(play, QSize(800, 480)));
        QTRY_COMPARE(screens::shownTextsWith(h, QStringLiteral("Nummer 30")).size(), 1);
        h.shootView(QStringLiteral("tournament-heat-long"));
        QVERIFY(h.tap(play));
        QVERIFY(h.waitFor(QStringLiteral("localScorerScreen")));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A match with its bull-off: both names on equal buttons; the key 2 starts it for the away side.
    void matchBullOff() {
        QFETCH(QSize, size);
        league::LeagueData &d = league->data();
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
        const int game = league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        QQuickItem *home = h.waitFor(QStringLiteral("bull-1"));
        QQuickItem *away = h.waitFor(QStringLiteral("bull-2"));
        QTRY_COMPARE(home->width(), away->width());
        QCOMPARE(home->y(), away->y());
        QVERIFY(venue::inside(away, size));
        QCOMPARE(h.text(QStringLiteral("tournamentBoard-home")), QStringLiteral("Jonas Behrens"));
        h.shootView(QStringLiteral("tournament-match"));
        VERIFY_NO_QML_WARNINGS(h);
        h.key(0x32); // "2"
        QTRY_COMPARE(league->data().games[game].firstStarter, std::optional<QString>("away"));
    }
    void matchBullOff_data() { sizes_data(); }

    // A match whose texts stand at the bound of what a reply may hold: each
    // is cut, the names to two lines each, so that "vs", the bull-off's
    // question and its buttons stay in the window; and what the screen took
    // goes back once it is left.
    void matchTextsAtTheBound() {
        QFETCH(QSize, size);
        league::LeagueData &d = league->data();
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
        league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        const QString path = QStringLiteral("/tournaments/%1/board/1").arg(evening.cup);
        const QJsonObject reply = bounds::replyOf(h, path).toObject();
        // Once with the league's own reply, so that what a first opening loads for good is not counted.
        const QVariantMap board{{"tournamentId", evening.cup}, {"tournamentName", "Cup"}};
        QVERIFY(bounds::showOverBase(h, QStringLiteral("TournamentBoardScreen.qml"), board));
        QVERIFY(h.waitFor(QStringLiteral("bull-2")));
        QVERIFY(bounds::backAnswered(h));
        QTRY_VERIFY(!MemoryRelease::pending());
        const double before = venue::residentMb();

        const QString words = QStringLiteral("Hans-Jürgen Müller ").repeated(ReplyBounds::maxTextLength).left(ReplyBounds::maxTextLength);
        QJsonObject match = reply.value("match").toObject();
        for (const char *member : {"phase", "label", "writer"}) match[member] = words;
        for (const char *side : {"home", "away"}) {
            QJsonObject o = match.value(side).toObject();
            o["name"] = words;
            match[side] = o;
        }
        QJsonObject atBound = reply;
        atBound["match"] = match;
        QJsonObject tournament = atBound.value("tournament").toObject();
        tournament["name"] = words;
        atBound["tournament"] = tournament;
        bounds::serve(league->server(), path, QJsonDocument(atBound).toJson(QJsonDocument::Compact));

        QVERIFY(bounds::showOverBase(h, QStringLiteral("TournamentBoardScreen.qml"), board));
        QVERIFY(h.waitFor(QStringLiteral("bull-2")));
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        QCOMPARE(h.text(QStringLiteral("tournamentBoard-home")), shownText(words));
        QCOMPARE(h.text(QStringLiteral("tournamentBoard-away")), shownText(words));
        QVERIFY(h.text(QStringLiteral("pageBar-title")).size() <= shownTextLength + QStringLiteral(" · Board 1").size());
        for (const char *name : {"tournamentBoard-home", "matchup-vs", "tournamentBoard-away", "tournamentBoard-bullQuestion", "bull-1", "bull-2"})
            QVERIFY2(venue::inside(h.find(QString::fromLatin1(name)), size), name);
        QQuickItem *home = h.find(QStringLiteral("tournamentBoard-home"));
        QVERIFY(home->property("lineCount").toInt() <= 2 && home->property("truncated").toBool());
        h.shootView(QStringLiteral("tournament-match-at-bound"));
        VERIFY_NO_QML_WARNINGS(h);

        QVERIFY(bounds::backAnswered(h));
        QTRY_VERIFY(!MemoryRelease::pending());
        const double kept = venue::residentMb() - before;
        QVERIFY2(kept < 3, qPrintable(QStringLiteral("%1 MB kept after the screen was left").arg(kept)));
    }
    void matchTextsAtTheBound_data() { sizes_data(); }

    // The heat panel and the match panel stand in the middle of the page's room.
    void panelsCentred_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 480), QSize(1280, 720)})
            for (const char *panel : {"task", "match"})
                QTest::addRow("%s %dx%d", panel, size.width(), size.height()) << QString::fromLatin1(panel) << size;
    }
    void panelsCentred() {
        QFETCH(QString, panel);
        QFETCH(QSize, size);
        if (panel == QLatin1String("match")) {
            league::LeagueData &d = league->data();
            d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
            league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
        }
        ViewHarness h(size);
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        // The heat's panel is a list: its head above the players, its foot with the button below them.
        const bool task = panel == QLatin1String("task");
        QQuickItem *first = h.waitFor(task ? QStringLiteral("tournamentBoard-taskHead") : QStringLiteral("tournamentBoard-matchPanel"));
        QQuickItem *last = h.waitFor(task ? QStringLiteral("tournamentBoard-taskFoot") : QStringLiteral("tournamentBoard-matchPanel"));
        QQuickItem *room = h.waitFor(QStringLiteral("tournamentBoard-") + panel);
        QVERIFY(first && last && room);
        QVERIFY(QQuickTest::qWaitForPolish(h.view()));
        const qreal top = first->mapToItem(room, QPointF(0, 0)).y();
        const qreal height = last->mapToItem(room, QPointF(0, last->height())).y() - top;
        const qreal bottom = room->height() - top - height;
        if (height + 48 <= room->height())
            QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(top).arg(bottom)));
        else
            QCOMPARE(top, 24.0);
    }

    // A tap on "Aktualisieren" leaves the keys with the bull-off: 1 still starts the match.
    void bullOffKeysAfterRefresh() {
        league::LeagueData &d = league->data();
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
        const int game = league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        const int loads = league->callCount("GET", QStringLiteral("/tournaments/\\d+/board/\\d+"));
        QVERIFY(screens::tap(h, QStringLiteral("tournamentBoard-refresh")));
        QTRY_VERIFY(league->callCount("GET", QStringLiteral("/tournaments/\\d+/board/\\d+")) > loads);
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        h.key(0x31); // "1"
        QTRY_COMPARE(league->data().games[game].firstStarter, std::optional<QString>("home"));
    }

    // The bull-off taken by its key and the first visit typed at once, while
    // the start is still on its way: every key reaches the scorer, and the
    // visit is booked for the home side.
    void firstVisitTypedAtOnceAfterTheBullOff() {
        league::LeagueData &d = league->data();
        d.table("tournaments")[evening.cup]["boards"] = QJsonObject();
        const int game = league::addMatchTask(d, evening.cup, 1, "Finale", "F", ids.homePlayers[0], ids.homePlayers[1], 3, "Lena Vogt");
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.cup}, {"tournamentName", "Cup"}}));
        QVERIFY(h.waitFor(QStringLiteral("bull-1")));
        FakeLeague::FaultRule stall{FakeLeague::Fault::Stall, 1, "POST", QStringLiteral("/games/\\d+/start")};
        stall.gate = QStringLiteral("start");
        league->addFault(stall);
        h.queueKeys({KeyId('1'), KeyId('6'), KeyId('0'), Keys::enter});
        QTRY_VERIFY(league->callCount("POST", QStringLiteral("/games/\\d+/start")) > 0);
        league->server().openGate(QStringLiteral("start"));
        QTRY_COMPARE(league->data().games[game].visits.size(), 1);
        QCOMPARE(league->data().games[game].visits[0].score, 60);
        QCOMPARE(league->data().games[game].visits[0].side, QStringLiteral("home"));
        VERIFY_NO_QML_WARNINGS(h);
    }

    // The shoot-out: digits typed show in the cell of the player on turn; after
    // the last visit the result panel with its send button shows.
    void shootoutTable() {
        QFETCH(QSize, size);
        ViewHarness h(size);
        auto sent = std::make_shared<QList<QByteArray>>();
        ShootoutSend send{[sent](OrderedJson body) -> QCoro::Task<std::optional<QString>> {
            sent->append(body.toJson());
            co_return std::nullopt;
        }};
        const auto closed = pushShootout(h, threePlayers(), send);
        h.waitFor(QStringLiteral("shootout-row-2"));
        QCOMPARE(h.text(QStringLiteral("shootout-status")), QStringLiteral("Anna Lang wirft · Aufnahme 1 von 3"));
        h.type(QStringLiteral("60"));
        QTRY_COMPARE(h.text(QStringLiteral("shootout-status")), QStringLiteral("Anna Lang wirft · Aufnahme 1 von 3"));
        h.key(0x10000000d);
        QTRY_COMPARE(h.text(QStringLiteral("shootout-status")), QStringLiteral("Bert Kurz wirft · Aufnahme 1 von 3"));
        h.shootView(QStringLiteral("shootout-entering"));
        enterVisits(h, {"45", "100", "26", "81", "140", "60", "60", "60"});
        QQuickItem *sendButton = h.waitFor(QStringLiteral("shootout-send"));
        QTRY_VERIFY(venue::inside(sendButton, size));
        QTRY_VERIFY(h.text(QStringLiteral("shootout-status")).startsWith(QStringLiteral("Weiter: ")));
        h.shootView(QStringLiteral("shootout-done"));
        VERIFY_NO_QML_WARNINGS(h);
        QVERIFY(screens::tap(h, QStringLiteral("shootout-send")));
        QTRY_COMPARE(sent->size(), 1);
        QTRY_VERIFY(closed->done);
        QCOMPARE(closed->value, std::optional<QString>(QStringLiteral("true")));
        QVERIFY(h.gone(QStringLiteral("shootoutScreen")));
    }
    void shootoutTable_data() { sizes_data(); }

    // While the result is on its way the back arrow is dimmed and does
    // nothing; once the send failed it is bright and asks again.
    void backWaitsForTheSend() {
        ViewHarness h(QSize(800, 480));
        auto gate = std::make_shared<QObject>();
        ShootoutSend send{[gate](OrderedJson) -> QCoro::Task<std::optional<QString>> {
            co_await qCoro(gate.get(), &QObject::objectNameChanged);
            co_return QStringLiteral("Keine Verbindung zum Server.");
        }};
        const auto closed = pushShootout(h, threePlayers(), send);
        h.waitFor(QStringLiteral("shootout-row-2"));
        enterVisits(h, {"60", "45", "100", "26", "81", "140", "60", "60", "60"});
        QQuickItem *back = h.find(QStringLiteral("shootout-back"));
        QQuickItem *icon = h.find(QStringLiteral("shootout-back-icon"));
        QVERIFY(back && icon);
        const QColor bright = icon->property("color").value<QColor>();
        QVERIFY(screens::tap(h, QStringLiteral("shootout-send")));
        QTRY_VERIFY(!back->isEnabled());
        QVERIFY(icon->property("color").value<QColor>().alphaF() < bright.alphaF());
        h.tap(back);
        QCoreApplication::processEvents();
        QVERIFY(!h.find(QStringLiteral("confirm-text")));
        QVERIFY(!closed->done);
        gate->setObjectName(QStringLiteral("answered"));
        QTRY_COMPARE(h.text(QStringLiteral("shootout-error")), QStringLiteral("Keine Verbindung zum Server."));
        QTRY_VERIFY(back->isEnabled());
        QCOMPARE(icon->property("color").value<QColor>(), bright);
        QVERIFY(!closed->done);
        VERIFY_NO_QML_WARNINGS(h);
    }

    // A planned tournament with nothing drawn yet waits for its release.
    void plannedTournamentWaits() {
        ViewHarness h(QSize(800, 480));
        QVERIFY(login(h, 1));
        QVERIFY(h.show(QStringLiteral("TournamentBoardScreen.qml"), {{"tournamentId", evening.planned}, {"tournamentName", "Frühjahrs-Open"}}));
        QVERIFY(h.waitFor(QStringLiteral("tournamentBoard-waiting")));
        QTRY_COMPARE(h.text(QStringLiteral("boardMessage-title")), QStringLiteral("Warte auf die Freigabe …"));
        VERIFY_NO_QML_WARNINGS(h);
    }
};

QTEST_MAIN(TestTournamentViews)
#include "tst_tournament_views.moc"
