// The league server client against the fake server: addresses, headers,
// replies and their errors, the two time-outs, transport failures, the
// health check, and the JSON helpers.

#include "core/clock.h"
#include "server/api.h"
#include "server/reply_bounds.h"
#include "support/await.h"
#include "support/fake_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

// What the user reads for transport failures, which carry status 0. The tests compare the whole
// text, so a change of wording in the client has to be made here too.
const QString kNoConnection = QStringLiteral("Keine Verbindung. Bitte Internetverbindung prüfen und erneut versuchen.");
// Used by the health check only, for a server that answers but not as expected.
const QString kNoLeagueServer = QStringLiteral("Unter dieser Adresse ist kein Quillon-Server erreichbar.");

// The three ways a reply can end in replies(): a value, an error with a status and a message, or a
// body that is no JSON although the status is a success.
enum class Expect { Value, ApiError, FormatError };

} // namespace

// Lets the test table carry the type in a column. The macro must stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(FakeServer::Reply::Fault)

class TestApi : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> server;
    // Declared after the server, so it is also destroyed before it. cleanup() keeps the same
    // order.
    std::unique_ptr<Api> api;

private slots:
    void initTestCase() {
        // Set before the first test, so that local times are worked out for one fixed zone on
        // every machine. The times expected in formatDate_data() depend on it.
        qputenv("TZ", "Europe/Berlin");
    }

    // Runs before each row of each test. The list of requests therefore starts empty, and tests
    // may count requests and read them by index from 0.
    void init() {
        server = std::make_unique<FakeServer>();
        api = std::make_unique<Api>(server->baseUrl());
    }

    void cleanup() {
        // The client goes first, while the server it may still be connected to exists. After
        // apiGoneWithRequestInFlight() the pointer is already empty, and the reset does nothing.
        api.reset();
        server.reset();
    }

    void normalize_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        // A name without dots counts as a machine in the home network: it gets plain http and port
        // 8080. The addresses and local names in the next rows are treated alike.
        QTest::newRow("single word") << "dartpc" << "http://dartpc:8080";
        QTest::newRow("ipv4") << " 192.168.178.20 " << "http://192.168.178.20:8080";
        QTest::newRow("mdns") << "dartpc.local" << "http://dartpc.local:8080";
        QTest::newRow("loopback") << "localhost" << "http://localhost:8080";
        QTest::newRow("home router") << "dartpc.fritz.box/" << "http://dartpc.fritz.box:8080";
        // A typed port is kept. The host also gets http here, while the same kind of host without
        // a port gets https in the next row.
        QTest::newRow("typed port kept") << "liga.example.org:9000" << "http://liga.example.org:9000";
        QTest::newRow("public host") << "liga.example.org//" << "https://liga.example.org";
        QTest::newRow("https keeps default port") << "https://liga.example.org/" << "https://liga.example.org";
        // A typed http scheme is respected for a public host too, and the missing port becomes
        // 8080. With https no port is added.
        QTest::newRow("http without port") << "http://liga.example.org" << "http://liga.example.org:8080";
        QTest::newRow("scheme in capitals") << "HTTPS://league.example.com" << "https://league.example.com";
        QTest::newRow("scheme in mixed case") << "Http://dartpc/" << "http://dartpc:8080";
        // The port belongs between the host and the path. Appending 8080 to the end of the typed
        // text would give an address ending in "/liga:8080".
        QTest::newRow("port goes behind the host") << "192.168.178.20/liga/" << "http://192.168.178.20:8080/liga";
    }
    void normalize() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(Api::normalize(typed), expected);
    }

    void normalizeRejectsWhatIsNoAddress() {
        // A blank inside the address is refused, whereas blanks around it are cut off, as the row
        // "ipv4" shows. The second case has a scheme but no host.
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, Api::normalize(QStringLiteral("liga server.de")));
        QVERIFY_THROWS_EXCEPTION(ApiFormatError, Api::normalize(QStringLiteral("http://")));
    }

    void requestsCarryUniformHeadersAndBodies() {
        // One route per method that takes any path under /api/, so the six calls below succeed and
        // only what was sent matters.
        server->onPrefix("POST", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });
        server->onPrefix("GET", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });
        server->onPrefix("PUT", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });
        server->onPrefix("PATCH", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });
        server->onPrefix("DELETE", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });

        // Sent before the token is set: it is the one request that must carry no Authorization
        // header.
        QVERIFY(settle(api->get("/a")).ok());
        api->setToken(QStringLiteral("tok-9"));
        // The order of the members is part of the check. A QJsonObject would sort them as email,
        // login, password, while the expected body begins with login.
        OrderedJson login = OrderedJson::object();
        login.set("login", "anna").set("email", "anna").set("password", "geheim");
        QVERIFY(settle(api->post("/auth/login", login)).ok());
        // A post without a body still sends an empty object, "{}", whereas get and del send
        // nothing.
        QVERIFY(settle(api->post("/b")).ok());
        QVERIFY(settle(api->put("/c", QJsonObject{{"n", 1}})).ok());
        QVERIFY(settle(api->patch("/d", QJsonArray{1, 2})).ok());
        QVERIFY(settle(api->del("/e")).ok());

        const auto &r = server->requests();
        QCOMPARE(r.size(), 6);
        const QList<QByteArray> methods{"GET", "POST", "POST", "PUT", "PATCH", "DELETE"};
        const QStringList targets{"/api/a", "/api/auth/login", "/api/b", "/api/c", "/api/d", "/api/e"};
        const QList<QByteArray> bodies{"", R"({"login":"anna","email":"anna","password":"geheim"})", "{}", R"({"n":1})", "[1,2]", ""};
        for (int i = 0; i < r.size(); ++i) {
            QCOMPARE(r[i].method, methods[i]);
            QCOMPARE(r[i].target, targets[i]);
            QCOMPARE(r[i].body, bodies[i]);
            // Expected of GET and DELETE as well, although they have no body.
            QCOMPARE(r[i].header("Content-Type"), QByteArray("application/json"));
            // True from the second request on, because the token was set after the first.
            QCOMPARE(r[i].hasHeader("Authorization"), i > 0);
            if (i > 0) QCOMPARE(r[i].header("Authorization"), QByteArray("Bearer tok-9"));
        }
    }

    void pathsFromDataArePercentEncoded() {
        server->onPrefix("GET", "/api/", [](const auto &) { return FakeServer::Reply::empty(); });
        // A slash in a segment becomes %2F, so it cannot split the segment in two. The two dots
        // become %252E%252E, with the percent sign itself encoded: as plain dots, or as %2E, they
        // could be resolved as a step up to the parent path.
        const QString path = Api::pathOf({"clubs", "a/b c", ".."}, {{"q", "Müller & Co"}, {"page", "2"}});
        QCOMPARE(path, QStringLiteral("/clubs/a%2Fb%20c/%252E%252E?q=M%C3%BCller%20%26%20Co&page=2"));
        QVERIFY(settle(api->get(path)).ok());
        // What the server received, so the encoding went through QUrl and the network layer
        // without being changed or applied a second time.
        QCOMPARE(server->requests().value(0).target, QStringLiteral("/api/clubs/a%2Fb%20c/%252E%252E?q=M%C3%BCller%20%26%20Co&page=2"));
        QCOMPARE(server->requests().value(0).query().queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("Müller & Co"));
    }

    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<int>("errorStatus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("value"); // the decoded value as compact JSON inside a list

        // An empty body gives an undefined value, not null. In the wrapped form that is an empty
        // list, "[]".
        QTest::newRow("empty body is none") << 200 << QByteArray() << Expect::Value << 0 << "" << QByteArray("[]");
        QTest::newRow("object") << 201 << QByteArray(R"({"id": 7})") << Expect::Value << 0 << "" << QByteArray(R"([{"id":7}])");
        QTest::newRow("scalar") << 200 << QByteArray(" 42 ") << Expect::Value << 0 << "" << QByteArray("[42]");
        QTest::newRow("text") << 200 << QByteArray(R"("ok")") << Expect::Value << 0 << "" << QByteArray(R"(["ok"])");
        // Text that is no JSON is a format error only under a success status. Under an error
        // status, as in the rows for 404 and 502, the status decides and the body is passed over.
        QTest::newRow("no json under 200") << 200 << QByteArray("<html>") << Expect::FormatError << 0 << "" << QByteArray();
        QTest::newRow("two values") << 200 << QByteArray("1,2") << Expect::FormatError << 0 << "" << QByteArray();
        // Bytes that are no valid UTF-8 are reported like a lost connection, with status 0, and
        // not as a format error.
        QTest::newRow("invalid utf-8") << 200 << QByteArray("\"\xff\xfe\"") << Expect::ApiError << 0 << kNoConnection << QByteArray();
        // Only the first detail is used: its path and its message with the outer blanks removed
        // are put behind the error text. The second detail does not show up.
        QTest::newRow("error and detail") << 422 << QByteArray(R"({"error":"Ungültig","details":[{"path":"name","message":" zu kurz "},{"path":"x","message":"y"}]})")
                                          << Expect::ApiError << 422 << "Ungültig: name zu kurz" << QByteArray();
        // Without a path its place stays empty, which leaves two blanks after the colon.
        QTest::newRow("detail without path") << 422 << QByteArray(R"({"error":"Ungültig","details":[{"message":"zu kurz"}]})")
                                             << Expect::ApiError << 422 << "Ungültig:  zu kurz" << QByteArray();
        // A detail whose message is null adds nothing, not even its path or the colon.
        QTest::newRow("detail without message") << 422 << QByteArray(R"({"error":"Ungültig","details":[{"path":"a","message":null}]})")
                                                << Expect::ApiError << 422 << "Ungültig" << QByteArray();
        QTest::newRow("detail no object") << 400 << QByteArray(R"({"error":"Falsch","details":["x"]})") << Expect::ApiError << 400 << "Falsch" << QByteArray();
        // A number as the error is shown as text. Null, a list or a missing body lead to "Fehler"
        // and the status, as the next rows show.
        QTest::newRow("error number") << 409 << QByteArray(R"({"error":17})") << Expect::ApiError << 409 << "17" << QByteArray();
        QTest::newRow("empty 500") << 500 << QByteArray() << Expect::ApiError << 500 << "Fehler 500" << QByteArray();
        QTest::newRow("null error") << 500 << QByteArray(R"({"error":null})") << Expect::ApiError << 500 << "Fehler 500" << QByteArray();
        QTest::newRow("error a list") << 500 << QByteArray(R"({"error":[]})") << Expect::ApiError << 500 << "Fehler 500" << QByteArray();
        QTest::newRow("detail of objects") << 422 << QByteArray(R"({"error":"Ungültig","details":[{"path":[],"message":{}}]})")
                                           << Expect::ApiError << 422 << "Ungültig" << QByteArray();
        // Valid JSON that is not an object has no error member, so the message is the fallback
        // with the status.
        QTest::newRow("list under 403") << 403 << QByteArray(R"(["error"])") << Expect::ApiError << 403 << "Fehler 403" << QByteArray();
        QTest::newRow("plain text 404") << 404 << QByteArray("Not Found") << Expect::ApiError << 404 << "Fehler 404" << QByteArray();
        QTest::newRow("proxy page 502") << 502 << QByteArray("<html><body>Bad Gateway</body></html>") << Expect::ApiError << 502 << "Fehler 502" << QByteArray();
        QTest::newRow("401") << 401 << QByteArray(R"({"error":"Nicht angemeldet"})") << Expect::ApiError << 401 << "Nicht angemeldet" << QByteArray();

        // Long bodies are decoded away from the UI thread, to the same outcomes.
        QByteArray bigList = "[" + QByteArray(R"({"n":1,"pad":"0123456789"},)").repeated(4000);
        // The repeated items end with a comma, and the closing bracket takes its place. With 27
        // bytes for each of 4000 items the list is about 108 KB long.
        bigList.back() = ']';
        const QByteArray padding = QByteArray("x").repeated(70000);
        // Eight texts of 9000 letters give about 72 KB in all, while each one stays below the
        // 10,000 letters that replyBounds() allows for a single text.
        const QByteArray text = "\"" + QByteArray("x").repeated(9000) + "\"";
        QByteArray texts = "[" + (text + ",").repeated(8);
        texts.back() = ']';
        // The expected value is the body itself in one more pair of brackets. That works only
        // because the body has no blanks and its members are in alphabetical order, the way
        // compact output writes them.
        QTest::newRow("long list") << 200 << bigList << Expect::Value << 0 << "" << "[" + bigList + "]";
        QTest::newRow("long texts") << 200 << texts << Expect::Value << 0 << "" << "[" + texts + "]";
        QTest::newRow("long page under 200") << 200 << "<html>" + padding << Expect::FormatError << 0 << "" << QByteArray();
        QTest::newRow("long page 502") << 502 << "<html>" + padding << Expect::ApiError << 502 << "Fehler 502" << QByteArray();
        QTest::newRow("long error") << 422 << "{\"error\":\"Ungültig\",\"pad\":\"" + padding + "\"}" << Expect::ApiError << 422 << "Ungültig" << QByteArray();
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Expect, expect);
        QFETCH(int, errorStatus);
        QFETCH(QString, message);
        QFETCH(QByteArray, value);
        server->on("GET", "/api/x", FakeServer::Reply::raw(status, body, "application/json"));

        // Waits for the call and keeps its value or its exception, so the branches below can look
        // at either without a try block.
        const auto result = settle(api->get("/x"));
        QVERIFY(result.done);
        switch (expect) {
        case Expect::Value: {
            QVERIFY(result.ok());
            QJsonArray wrapped;
            // Appending an undefined value would put null into the list, and an empty body could
            // then not be told from a body that says null.
            if (!result.value->isUndefined()) wrapped.append(*result.value);
            QCOMPARE(QJsonDocument(wrapped).toJson(QJsonDocument::Compact), value);
            break;
        }
        case Expect::ApiError: {
            const auto e = result.errorAs<ApiException>();
            QVERIFY(e);
            QCOMPARE(e->status(), errorStatus);
            QCOMPARE(e->message(), message);
            break;
        }
        case Expect::FormatError:
            QVERIFY(result.errorAs<ApiFormatError>());
            // Checks that the two error types are separate, so code that handles an ApiException
            // does not also take in a body that is no JSON.
            QVERIFY(!result.errorAs<ApiException>());
            break;
        }
    }

    // What the app takes of a reply, at each bound and just past it; short
    // bodies are decoded on the UI thread, long ones aside, to the same outcome.
    void replyBounds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Without the length the client cannot refuse the body from its head and has to notice the
        // bound while the bytes come in.
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<int>("errorStatus"); // -1: the value arrives
        QTest::addColumn<QString>("message");

        // The bounds come from the client's own constants, so the sizes follow a change of them.
        // The messages below spell the numbers out and do not.
        const qsizetype maxBody = ReplyBounds::maxBodyBytes;
        const int entries = int(ReplyBounds::maxEntries), text = int(ReplyBounds::maxTextLength);
        // Fills the body up with blanks behind the JSON. They are allowed there, so the size can
        // be set to the byte while the value stays the same.
        const auto padded = [](QByteArray json, qsizetype size) { return json + QByteArray(size - json.size(), ' '); };
        const auto list = [](int n, const QByteArray &item) { return "[" + QList<QByteArray>(n, item).join(',') + "]"; };
        // The names m0, m1, m2 and so on are distinct, since members of the same name would fall
        // together and the count would come out too low.
        const auto object = [](int n) {
            QList<QByteArray> members;
            for (int i = 0; i < n; ++i) members.append("\"m" + QByteArray::number(i) + "\":0");
            return "{" + members.join(',') + "}";
        };
        const auto named = [](int length) { return "[{\"id\":1,\"name\":\"" + QByteArray(length, 'x') + "\"}]"; };
        const QString tooBig = QStringLiteral("Antwort des Servers zu groß (mehr als 8 MB).");
        const QString tooMany = QStringLiteral("Antwort des Servers zu groß: eine Liste mit mehr als 5.000 Einträgen.");
        const QString tooLong = QStringLiteral("Antwort des Servers zu groß: ein Text mit mehr als 10.000 Zeichen.");
        // 38 bytes per item. With one item more than the bound allows, the list is about 195 KB
        // long and takes the path for long bodies, whereas the same number of zeros needs only
        // about 10 KB.
        const QByteArray bulky = "{\"id\":1,\"name\":\"" + QByteArray(20, 'n') + "\"}";

        QTest::newRow("body at the bound") << 200 << padded("[1]", maxBody) << true << -1 << "";
        // One byte more than the row before. Status 0 marks a reply the client itself refused,
        // although the server had sent 200.
        QTest::newRow("body past the bound") << 200 << padded("[1]", maxBody + 1) << true << 0 << tooBig;
        QTest::newRow("body past the bound, no length") << 200 << padded("[1]", maxBody + 1) << false << 0 << tooBig;
        // An error reply that is too large keeps its own status. Its text is not used, so the
        // message is the fallback "Fehler 500" and not the "x" in the body.
        QTest::newRow("error past the bound") << 500 << padded(R"({"error":"x"})", maxBody + 1) << true << 500 << "Fehler 500";
        QTest::newRow("list at the bound") << 200 << list(entries, "0") << true << -1 << "";
        QTest::newRow("list past the bound") << 200 << list(entries + 1, "0") << true << 0 << tooMany;
        QTest::newRow("long list past the bound") << 200 << list(entries + 1, bulky) << true << 0 << tooMany;
        // The long list lies two levels down, so the count has to be taken for inner lists too and
        // not only for the outermost value.
        QTest::newRow("nested list past the bound") << 200 << "{\"a\":[{\"b\":" + list(entries + 1, "0") + "}]}" << true << 0 << tooMany;
        // The bound for list entries holds for the members of an object as well, with the same
        // message.
        QTest::newRow("members at the bound") << 200 << object(entries) << true << -1 << "";
        QTest::newRow("members past the bound") << 200 << object(entries + 1) << true << 0 << tooMany;
        QTest::newRow("text at the bound") << 200 << named(text) << true << -1 << "";
        QTest::newRow("text past the bound") << 200 << named(text + 1) << true << 0 << tooLong;
        QTest::newRow("long text past the bound") << 200 << named(100 * 1024) << true << 0 << tooLong;
        // The bounds for entries do not replace a server's error: the status and the text still
        // arrive, even though the body holds a list that is too long.
        QTest::newRow("error with a long list") << 422 << "{\"error\":\"Ungültig\",\"x\":" + list(entries + 1, "0") + "}" << true << 422 << "Ungültig";
    }
    void replyBounds() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, withLength);
        QFETCH(int, errorStatus);
        QFETCH(QString, message);
        FakeServer::Reply reply = FakeServer::Reply::raw(status, body, "application/json");
        if (!withLength) reply.withoutLength();
        server->on("GET", "/api/x", reply);

        const auto result = settle(api->get("/x"));
        QVERIFY(result.done);
        if (errorStatus < 0) {
            QVERIFY(result.ok());
            // Both sides are parsed and written out again, so the filling blanks of the body do
            // not matter. The bodies in this table are lists or objects, and the value is wrapped
            // accordingly.
            QCOMPARE(QJsonDocument::fromJson(body).toJson(), QJsonDocument(result.value->isArray() ? QJsonDocument(result.value->toArray()) : QJsonDocument(result.value->toObject())).toJson());
            return;
        }
        const auto e = result.errorAs<ApiException>();
        QVERIFY(e);
        QCOMPARE(e->status(), errorStatus);
        QCOMPARE(e->message(), message);
    }

    void objAndListCheckTheShape() {
        server->on("GET", "/api/empty", FakeServer::Reply::empty());
        server->on("GET", "/api/list", FakeServer::Reply::raw(200, R"([{"id":1},3])"));
        server->on("GET", "/api/object", FakeServer::Reply::raw(200, R"({"id":1})"));

        // An empty body is no object, so obj() refuses it, although a plain get() takes it as a
        // value.
        QVERIFY(settle(api->obj("/empty")).errorAs<ApiTypeError>());
        QVERIFY(settle(api->obj("/list")).errorAs<ApiTypeError>());
        QVERIFY(settle(api->list("/object")).errorAs<ApiTypeError>());
        QCOMPARE(settle(api->obj("/object")).value->value("id").toInt(), 1);

        const auto list = settle(api->list("/list"));
        QVERIFY(list.ok());
        // The 3 counts as an entry although it is no object. The shape of an entry is checked when
        // it is read, so a list with one bad entry can still be used for the others.
        QCOMPARE(list.value->size(), 2);
        QCOMPARE(list.value->at(0).value("id").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(ApiTypeError, list.value->at(1)); // only when that item is read
    }

    // Whether the head of the call in flight has reached the client.
    bool headArrived() const {
        // The replies are children of the client's network manager, which is how they are found
        // from outside. The status attribute becomes valid once the head has been read.
        for (const QNetworkReply *r : api->client()->findChildren<QNetworkReply *>())
            if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return true;
        return false;
    }

    // The body gets its own limit after the head: up to twice the time-out in
    // all. The head comes 200 ms into a 300 ms limit; the call still stands
    // at 499 ms and fails at 500. Without a head it fails at 300.
    void headAndBodyHaveSeparateTimeouts() {
        // Puts the time-outs on a clock that moves only through advance(), so the test can stand
        // one millisecond before a limit without really waiting.
        ManualClock clock;
        // Two things are combined: the gate holds the head back until it is opened, and the fault
        // then leaves out the body.
        server->on("POST", "/api/body-late", FakeServer::Reply::failing(FakeServer::Reply::Fault::NoBody).heldBy("head"));
        server->on("POST", "/api/head-late", FakeServer::Reply::failing(FakeServer::Reply::Fault::NoHead));

        QCoro::Task<QJsonValue> late = api->post("/body-late", OrderedJson::object(), 300);
        // The request must have reached the server before the clock is moved, so that the call and
        // its limit are under way.
        QTRY_COMPARE(server->requests().size(), 1);
        clock.advance(200);
        server->openGate("head");
        // The client must have seen the head before the clock goes on. Otherwise the next 299 ms
        // would still count against the first limit, and 200 + 299 is past 300.
        QTRY_VERIFY(headArrived());
        clock.advance(299);
        // Gives expired timers and waiting coroutines the chance to act. Without it the call would
        // look unfinished simply because nothing had run yet.
        runQueuedSteps();
        QVERIFY(!late.isReady());
        // Now 300 ms have passed since the head and 500 in all, which is the last moment the call
        // may stand.
        clock.advance(1);
        auto failed = settle(std::move(late), 3000);
        QCOMPARE(failed.errorAs<ApiException>()->status(), 0);
        QCOMPARE(failed.errorAs<ApiException>()->message(), kNoConnection);

        late = api->post("/head-late", OrderedJson::object(), 300);
        // The server still has the first call in its list, so the second one makes it two.
        QTRY_COMPARE(server->requests().size(), 2);
        clock.advance(299);
        runQueuedSteps();
        QVERIFY(!late.isReady());
        clock.advance(1);
        QCOMPARE(settle(std::move(late), 3000).errorAs<ApiException>()->status(), 0);
    }

    // A broken answer fails at once; a missing one fails on the clock: the
    // head after the time-out, a stalled body after the time-out once more
    // (the head restarts it), never before.
    void transportFailuresEndInTime_data() {
        QTest::addColumn<FakeServer::Reply::Fault>("fault");
        // Zero stands for faults that the client notices by itself, without the clock being moved.
        QTest::addColumn<int>("silentMs"); // how long the call may wait without an answer
        QTest::newRow("never answers") << FakeServer::Reply::Fault::NoHead << Api::defaultTimeoutMs;
        QTest::newRow("stalls the body") << FakeServer::Reply::Fault::NoBody << 2 * Api::defaultTimeoutMs;
        QTest::newRow("resets mid-body") << FakeServer::Reply::Fault::ResetMidBody << 0;
        QTest::newRow("garbage") << FakeServer::Reply::Fault::Garbage << 0;
        QTest::newRow("closes") << FakeServer::Reply::Fault::Close << 0;
    }
    void transportFailuresEndInTime() {
        QFETCH(FakeServer::Reply::Fault, fault);
        QFETCH(int, silentMs);
        ManualClock clock;
        server->on("GET", "/api/x", FakeServer::Reply::failing(fault));
        QCoro::Task<QJsonValue> call = api->get("/x");
        if (silentMs > 0) {
            QTRY_COMPARE(server->requests().size(), 1);
            // One millisecond short of the first limit. Neither a missing head nor a missing body
            // may have ended the call by now.
            clock.advance(Api::defaultTimeoutMs - 1);
            runQueuedSteps();
            QVERIFY(!call.isReady());
            // Adds what is left to silentMs. For a missing head that is 1 ms, which makes the full
            // time-out; for a stalled body it is the time-out plus 1 ms, which makes twice the
            // time-out.
            clock.advance(silentMs - Api::defaultTimeoutMs + 1);
        }
        // These 3000 ms are real time and only a limit for the test itself. The failure is due at
        // once, since the clock is already past it.
        const auto result = settle(std::move(call), 3000);
        QVERIFY(result.done);
        const auto e = result.errorAs<ApiException>();
        QVERIFY(e);
        QCOMPARE(e->status(), 0);
        QCOMPARE(e->message(), kNoConnection);
    }

    void noServerAtAll_data() {
        QTest::addColumn<QString>("base");
        QTest::newRow("nothing listens") << QStringLiteral("http://127.0.0.1:%1").arg(FakeServer::unusedPort());
        // An empty address and an unknown scheme end like an unreachable server, so callers need
        // no separate case for a server that is not set up.
        QTest::newRow("empty address") << QString();
        QTest::newRow("unknown scheme") << QStringLiteral("gopher://127.0.0.1");
    }
    void noServerAtAll() {
        QFETCH(QString, base);
        // A client of its own with the row's address. The one made by init() points at the running
        // fake server.
        Api nobody(base);
        const auto result = settle(nobody.get("/x"), 3000);
        QVERIFY(result.done);
        QCOMPARE(result.errorAs<ApiException>()->status(), 0);
        QCOMPARE(result.errorAs<ApiException>()->message(), kNoConnection);
    }

    // The fake server itself: pattern routes, the latest route first, reply
    // headers, and answers in order on one kept-alive connection.
    void fakeServerRoutes() {
        server->onMatch("GET", QRegularExpression("/api/games/[0-9]+"), [](const FakeServer::Request &r) {
            return FakeServer::Reply::json(QJsonObject{{"path", r.path()}}).header("X-Seq", "3");
        });
        // The pattern above also matches this path. The route added last wins, so 7 gets its own
        // answer and 12 the general one.
        server->on("GET", "/api/games/7", FakeServer::Reply::json(QJsonObject{{"seven", true}}).delayHead(50));
        // A plain network client, so that the routes and headers of the fake server are tested
        // without the app's own client in between.
        QNetworkAccessManager client;
        QNetworkReply *slow = client.get(QNetworkRequest(QUrl(server->baseUrl() + "/api/games/7")));
        // The second request is sent only after the first has ended, so it can use the same
        // connection, and it is the one at index 1.
        QTRY_VERIFY(slow->isFinished());
        QNetworkReply *other = client.get(QNetworkRequest(QUrl(server->baseUrl() + "/api/games/12?x=1")));
        QTRY_VERIFY(other->isFinished());
        QCOMPARE(slow->readAll(), QByteArray(R"({"seven":true})"));
        QCOMPARE(other->readAll(), QByteArray(R"({"path":"/api/games/12"})"));
        QCOMPARE(other->rawHeader("X-Seq"), QByteArray("3"));
        QCOMPARE(server->requests().value(1).query().queryItemValue("x"), QStringLiteral("1"));
        QCOMPARE(settle(api->get("/games/12a")).errorAs<ApiException>()->status(), 404); // a pattern matches whole paths
        delete slow;
        delete other;
    }

    // The reply keeps the token it was sent with; later requests carry the new one.
    void replacedTokenAppliesToLaterRequests() {
        // The gate keeps this reply back while the token is replaced, so that the two requests
        // overlap.
        server->on("GET", "/api/slow", FakeServer::Reply::empty().heldBy("slow"));
        server->on("GET", "/api/fast", FakeServer::Reply::empty());
        api->setToken(QStringLiteral("old"));
        auto state = std::make_shared<bool>(false);
        // The coroutine gets the client and the flag as parameters, not as captures. Parameters
        // are copied into its frame, while captures would go with the lambda, which is gone after
        // this statement although the coroutine still waits.
        [](Api *a, std::shared_ptr<bool> done) -> QCoro::Task<> {
            co_await a->get("/slow");
            *done = true;
        }(api.get(), state);
        // The slow request must have arrived with the old token before the new one is set.
        // Otherwise it could be sent with the new one.
        QTRY_COMPARE(server->count("GET", "/api/slow"), 1);
        api->setToken(QStringLiteral("new"));
        QVERIFY(settle(api->get("/fast")).ok());
        server->openGate("slow");
        QTRY_VERIFY(*state);
        QCOMPARE(server->requestsTo("GET", "/api/slow").value(0).header("Authorization"), QByteArray("Bearer old"));
        QCOMPARE(server->requestsTo("GET", "/api/fast").value(0).header("Authorization"), QByteArray("Bearer new"));
    }

    // A redirect is followed within the server's own origin only: neither a
    // login's password nor the bearer token reaches another host.
    void redirectsStayWithTheServer_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("elsewhere");
        // Status 307 asks the client to repeat the same method with the same body, so following it
        // would carry the password along.
        QTest::newRow("login to another port") << QByteArray("POST") << "/auth/login" << 307 << true;
        QTest::newRow("visit to another port") << QByteArray("POST") << "/games/5/visits" << 307 << true;
        QTest::newRow("list moved elsewhere") << QByteArray("GET") << "/my/fixtures" << 301 << true;
        QTest::newRow("same server, new path") << QByteArray("POST") << "/games/5/visits" << 307 << false;
    }
    void redirectsStayWithTheServer() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, elsewhere);
        // A second server on another port. The same host with a different port is a different
        // origin, which is all this test needs to stand for another place.
        FakeServer other;
        // It would answer properly, so a redirect that was followed after all ends as a success
        // and is noticed, not hidden behind some other failure.
        other.onPrefix("GET", "/", [](const FakeServer::Request &) { return FakeServer::Reply::json(QJsonObject{{"moved", true}}); });
        other.onPrefix("POST", "/", [](const FakeServer::Request &) { return FakeServer::Reply::json(QJsonObject{{"moved", true}}); });
        server->onPrefix(method, "/api/moved", [](const FakeServer::Request &) { return FakeServer::Reply::json(QJsonObject{{"moved", true}}); });
        const QString target = (elsewhere ? other.baseUrl() : server->baseUrl()) + QStringLiteral("/api/moved");
        // Added after the prefix routes and for the row's own path. The target is a full address,
        // also when it points back to the same server.
        server->on(method, "/api" + path, FakeServer::Reply::empty(status).header("Location", target.toUtf8()));
        api->setToken(QStringLiteral("secret-token"));

        const OrderedJson body = OrderedJson::fromJsonValue(QJsonObject{{"email", "anna"}, {"password", "geheim"}});
        const Settled<QJsonValue> r = method == "GET" ? settle(api->get(path)) : settle(api->post(path, body));
        if (!elsewhere) {
            QVERIFY(r.ok());
            QCOMPARE(r.value->toObject().value("moved"), QJsonValue(true));
            // Within the same origin the token goes along, since the moved address needs it as
            // much as the first one did.
            QCOMPARE(server->requestsTo(method, "/api/moved").value(0).header("Authorization"), QByteArray("Bearer secret-token"));
            return;
        }
        QVERIFY2(r.errorAs<ApiException>(), r.ok() ? qPrintable(QJsonDocument(r.value->toObject()).toJson()) : "other error");
        // The error carries the status of the redirect itself, 307 or 301, and not 0 as for a lost
        // connection.
        QCOMPARE(r.errorAs<ApiException>()->status(), status);
        QCOMPARE(r.errorAs<ApiException>()->message(),
                 QStringLiteral("Der Server leitet die Anfrage an eine andere Adresse weiter (%1). "
                                "Aus Sicherheitsgründen wurde nichts dorthin gesendet.").arg(other.baseUrl()));
        QTest::qWait(50); // anything on its way to the other host would have arrived
        QCOMPARE(other.requests().size(), 0);
    }

    // A server's message is cut to what a person reads before anything shows it.
    void longServerMessagesAreCut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("length");
        // Blanks and escaped line breaks included, the body stays below the bound of 8 MB. The
        // text is therefore read and then cut, and not replaced by the fallback message.
        QTest::newRow("500, 7 MB") << 500 << 7 * 1024 * 1024;
        QTest::newRow("401, 1 MB") << 401 << 1024 * 1024;
        QTest::newRow("400, 100 KB of words") << 400 << 100 * 1024;
        QTest::newRow("403, short") << 403 << 40;
    }
    void longServerMessagesAreCut() {
        QFETCH(int, status);
        QFETCH(int, length);
        QString text;
        text.reserve(length);
        while (text.size() < length) text += QStringLiteral("Zugriff verweigert\n ");
        // The loop adds whole phrases of 20 characters and may overshoot, so the text is cut back
        // to the exact length.
        text.truncate(length);
        server->on("GET", "/api/my/fixtures", FakeServer::Reply::error(status, text));
        const Settled<QJsonValue> r = settle(api->get("/my/fixtures"));
        const std::optional<ApiException> e = r.errorAs<ApiException>();
        QVERIFY(e);
        QCOMPARE(e->status(), status);
        // 300 characters of text and two for the blank and the ellipsis that mark the cut.
        QVERIFY2(e->message().size() <= 302, qPrintable(QString::number(e->message().size())));
        QVERIFY(e->message().startsWith(QStringLiteral("Zugriff verweigert")));
        // A text of 40 characters stays whole and gets no ellipsis, while the longer ones must
        // show that something is missing.
        QCOMPARE(e->message().endsWith(QStringLiteral(" …")), length > 300);
        // The phrases are joined by line breaks, which must be gone so that the message can stand
        // on one line.
        QVERIFY(!e->message().contains(QLatin1Char('\n')));
        // what() has to give the same text in UTF-8, so a log and the screen agree, the ellipsis
        // included.
        QCOMPARE(QString::fromUtf8(e->what()), e->message());
    }

    // A logout drops the Api with a request still out: the caller hears "no connection".
    void apiGoneWithRequestInFlight() {
        // No test step opens this gate, so the request stays open until the client itself goes
        // away.
        server->on("GET", "/api/slow", FakeServer::Reply::empty().heldBy("never"));
        // Shared by the test and the coroutine, so the result has a place to go whichever of the
        // two ends first.
        auto state = std::make_shared<Settled<QJsonValue>>();
        [](Api *a, std::shared_ptr<Settled<QJsonValue>> s) -> QCoro::Task<> {
            try {
                s->value = co_await a->get("/slow");
            } catch (...) {
                s->error = std::current_exception();
            }
            // Set after both outcomes, so the wait below also ends if the call should return a
            // value. The check of the error then tells the two apart.
            s->done = true;
        }(api.get(), state);
        QTRY_COMPARE(server->count("GET", "/api/slow"), 1);
        // Destroys the client while the coroutine is suspended in its call. The coroutine has to
        // be resumed with an error and not left waiting.
        api.reset();
        QTRY_VERIFY(state->done);
        QCOMPARE(state->errorAs<ApiException>()->status(), 0);
    }

    void health_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("version"); // empty: fails
        QTest::addColumn<int>("errorStatus");
        QTest::addColumn<QString>("message");
        QTest::newRow("ok") << 200 << QByteArray(R"({"ok":true,"version":"2.1.0"})") << "2.1.0" << 0 << "";
        // A version given as a number is turned into text. If it is missing, a question mark takes
        // its place, as the next row shows, and the check still succeeds.
        QTest::newRow("numeric version") << 200 << QByteArray(R"({"ok":true,"version":3})") << "3" << 0 << "";
        QTest::newRow("no version") << 200 << QByteArray(R"({"ok":true})") << "?" << 0 << "";
        // Only a real JSON true counts. The text "true" is refused like false or an empty body.
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"true"})") << "" << 0 << kNoLeagueServer;
        QTest::newRow("not ok") << 200 << QByteArray(R"({"ok":false})") << "" << 0 << kNoLeagueServer;
        QTest::newRow("empty") << 200 << QByteArray() << "" << 0 << kNoLeagueServer;
        // A page that is no JSON would be a format error in get(). Here it becomes the message
        // that no such server answers, which is what a wrong address looks like to the user.
        QTest::newRow("web page") << 200 << QByteArray("<html>Willkommen</html>") << "" << 0 << kNoLeagueServer;
        // A real error status is not reworded: its status and the server's own text reach the
        // caller.
        QTest::newRow("404 passes through") << 404 << QByteArray(R"({"error":"Nicht gefunden"})") << "" << 404 << "Nicht gefunden";
    }
    void health() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, version);
        QFETCH(int, errorStatus);
        QFETCH(QString, message);
        server->on("GET", "/api/health", FakeServer::Reply::raw(status, body, "application/json"));
        const auto result = settle(api->health());
        QVERIFY(result.done);
        // An empty version in the table marks the rows that have to fail, so a reply without a
        // version expects "?" and not an empty text.
        if (!version.isEmpty()) {
            QCOMPARE(*result.value, version);
        } else {
            const auto e = result.errorAs<ApiException>();
            QVERIFY(e);
            QCOMPARE(e->status(), errorStatus);
            QCOMPARE(e->message(), message);
        }
        QCOMPARE(server->requests().value(0).method, QByteArray("GET"));
    }

    void healthHasItsOwnShorterTimeout() {
        ManualClock clock;
        server->on("GET", "/api/health", FakeServer::Reply::failing(FakeServer::Reply::Fault::NoHead));
        QCoro::Task<QString> call = api->health();
        QTRY_COMPARE(server->requests().size(), 1);
        // Uses the limit of the health check in place of the default one: the call stands one
        // millisecond before it and has failed when it is reached.
        clock.advance(Api::healthTimeoutMs - 1);
        runQueuedSteps();
        QVERIFY(!call.isReady());
        clock.advance(1);
        QCOMPARE(settle(std::move(call), 3000).errorAs<ApiException>()->status(), 0);
    }

    void intList() {
        // The leading colons pick the global function, since this test has the same name and would
        // hide it. Null and undefined both count as an empty list.
        QCOMPARE(::intList(QJsonValue()), QList<int>());
        QCOMPARE(::intList(QJsonValue(QJsonValue::Undefined)), QList<int>());
        // Fractions are cut off towards zero, not rounded: 2.9 becomes 2 and -3.7 becomes -3.
        QCOMPARE(::intList(QJsonArray{1, 2.9, -3.7}), (QList<int>{1, 2, -3}));
        QVERIFY_THROWS_EXCEPTION(ApiTypeError, ::intList(QJsonValue("1,2")));
        // One entry of the wrong type spoils the whole list, unlike Api::list(), which complains
        // only when the entry is read.
        QVERIFY_THROWS_EXCEPTION(ApiTypeError, ::intList(QJsonArray{1, "2"}));
    }

    void names_data() {
        QTest::addColumn<QJsonValue>("player");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("brief");
        // A missing player is shown as a dash in both forms, so a table cell is not left empty.
        QTest::newRow("none") << QJsonValue() << "–" << "–";
        QTest::newRow("plain") << QJsonValue(QJsonObject{{"firstName", "Anna"}, {"lastName", "Berg"}}) << "Anna Berg" << "Anna B.";
        QTest::newRow("empty nickname") << QJsonValue(QJsonObject{{"firstName", "Anna"}, {"lastName", "Berg"}, {"nickname", ""}}) << "Anna Berg" << "Anna B.";
        // The nickname goes into the full name only. The short form takes the first letter of the
        // last name, and the umlaut has to survive as one letter.
        QTest::newRow("nickname") << QJsonValue(QJsonObject{{"firstName", "Jo"}, {"lastName", "Öz"}, {"nickname", "Pfeil"}}) << "Jo Öz „Pfeil“" << "Jo Ö.";
        // An empty last name leaves the blank behind the first name, and the short form adds no
        // full stop.
        QTest::newRow("no last name") << QJsonValue(QJsonObject{{"firstName", "Kai"}, {"lastName", ""}}) << "Kai " << "Kai ";
        // Of another type: read like none.
        QTest::newRow("a list") << QJsonValue(QJsonArray{}) << "–" << "–";
        // Members that are no text are read as empty, so the result is the same as in the row
        // without a last name.
        QTest::newRow("members of another type")
            << QJsonValue(QJsonObject{{"firstName", "Kai"}, {"lastName", QJsonArray{"B"}}, {"nickname", QJsonObject{}}}) << "Kai " << "Kai ";
    }
    void names() {
        QFETCH(QJsonValue, player);
        QFETCH(QString, full);
        QFETCH(QString, brief);
        QCOMPARE(playerName(player), full);
        QCOMPARE(shortName(player), brief);
    }

    void formatDate_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");
        // A time without a zone is taken as local and shown unchanged.
        QTest::newRow("local time") << QJsonValue("2025-03-04T19:30:00") << "Di 04.03.2025 19:30";
        // Berlin is one hour ahead of UTC in March, so 18:30 becomes 19:30. The July row below
        // gets two hours for summer time: 10:05 becomes 12:05.
        QTest::newRow("utc to local") << QJsonValue("2025-03-04T18:30:00.000Z") << "Di 04.03.2025 19:30";
        QTest::newRow("offset") << QJsonValue("2025-07-06T10:05:00+00:00") << "So 06.07.2025 12:05";
        QTest::newRow("none") << QJsonValue() << "Termin offen";
        // Text that is no date and values that are no text are shown like a missing date, without
        // an exception.
        QTest::newRow("garbage") << QJsonValue("nächsten Freitag") << "Termin offen";
        QTest::newRow("number") << QJsonValue(17) << "Termin offen";
    }
    void formatDate() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);
        QCOMPARE(::formatDate(value), expected);
    }
};

// Runs with an event loop but without a user interface, so these tests need no display.
QTEST_GUILESS_MAIN(TestApi)
#include "tst_api.moc"
