// The engine layer: the standard codec, the messenger and method channels.

#include "engine/codec.h"
#include "engine/method_channel.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace engine;

// Runs the codec, the method envelopes and the channels against each other within one process. The
// codec tests go from value to bytes and back, compare a few exact encodings, and feed in damaged
// bytes that must give an empty optional. The channel tests put a Host and an App channel of the
// same name on one Messenger: a call goes to the handler on the other side and its answer comes
// back through the event loop, which is why they wait with the QTRY macros.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void codecRoundTrip_data() {
        QTest::addColumn<QVariant>("value");
        // This variant has the type Nullptr, by which codecRoundTrip picks the check for null
        // instead of the comparison.
        QTest::newRow("null") << QVariant::fromValue(nullptr);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("int32") << QVariant(-123456);
        // Larger than 2^32, so the value survives only if all 64 bits are written and read.
        QTest::newRow("int64") << QVariant::fromValue<qint64>(0x200000230LL);
        QTest::newRow("double") << QVariant(1.25);
        QTest::newRow("text") << QVariant(QStringLiteral("Grüße „Bull“"));
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3));
        // 70000 is above 65535, so this length no longer fits into a 16-bit size.
        QString longText(70000, QLatin1Char('x'));
        QTest::newRow("long text") << QVariant(longText);
        QTest::newRow("list") << QVariant(QVariantList{1, QStringLiteral("a"), QVariantList{true, 2.5}});
        QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariantList{}}});
    }
    void codecRoundTrip() {
        QFETCH(QVariant, value);
        const QByteArray bytes = StandardCodec::encode(value);
        const auto decoded = StandardCodec::decode(bytes);
        QVERIFY(decoded.has_value());
        if (value.typeId() == QMetaType::Nullptr) {
            QVERIFY(decoded->isNull());
        } else {
            QCOMPARE(*decoded, value);
        }
    }

    void codecWireFormat() {
        // Fixed bytes: type tag, little-endian payload, size prefix, 8-byte alignment of doubles.
        QCOMPARE(StandardCodec::encode(true), QByteArray("\x01", 1));
        // Tag 03, then 7 as four bytes with the lowest first: 07 00 00 00.
        QCOMPARE(StandardCodec::encode(7), QByteArray("\x03\x07\x00\x00\x00", 5));
        // The literal is split before "ab" because a and b are hex digits and would otherwise be
        // read as part of the \x02 escape.
        QCOMPARE(StandardCodec::encode(QStringLiteral("ab")), QByteArray("\x07\x02" "ab", 4));
        // One tag byte, seven bytes of padding up to offset 8, then the 8-byte double: 16 in all.
        QCOMPARE(StandardCodec::encode(1.0).size(), 16);
        // 300 is 0x012c, too long for a one-byte size, so fe announces a 16-bit size, which
        // follows as 2c 01.
        QCOMPARE(StandardCodec::encode(QString(300, QLatin1Char('z'))).left(4), QByteArray("\x07\xfe\x2c\x01", 4));
    }

    void codecRejectsDamagedBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown tag") << QByteArray("\x63", 1);
        QTest::newRow("short int") << QByteArray("\x03\x01", 2);
        QTest::newRow("text longer than data") << QByteArray("\x07\x09" "ab", 4);
        // The first ff announces a 32-bit size, and ff ff ff 7f makes it 0x7fffffff elements,
        // though no element follows. The decoder has to give up on this instead of filling such a
        // list.
        QTest::newRow("huge list") << QByteArray("\x0c\xff\xff\xff\xff\x7f", 6);
        // A complete "true" with one byte left over: a value counts as decoded only when it uses
        // up the whole input.
        QTest::newRow("trailing bytes") << QByteArray("\x01\x01", 2);
        // The 0c bytes are read in pairs, as a list tag and a size of 12, so 2000 of them open
        // 1000 lists inside one another before the data runs out.
        QTest::newRow("deep nesting") << QByteArray(2000, '\x0c') + QByteArray(1, '\x01');
    }
    void codecRejectsDamagedBytes() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!StandardCodec::decode(bytes).has_value());
    }

    void envelopes() {
        const MethodCall call{QStringLiteral("state"), QVariantList{1}};
        const auto decoded = StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call));
        QVERIFY(decoded);
        QCOMPARE(decoded->method, QStringLiteral("state"));
        QCOMPARE(decoded->arguments, call.arguments);
        // The first value here is the tag 01, a bool, where a method call needs its name as text.
        QVERIFY(!StandardMethodCodec::decodeMethodCall(QByteArray("\x01\x00", 2)));

        const auto ok = StandardMethodCodec::decodeResult(StandardMethodCodec::encodeResult(MethodResult::success(true)));
        QVERIFY(ok.isSuccess());
        QCOMPARE(ok.value, QVariant(true));
        const auto err = StandardMethodCodec::decodeResult(
            StandardMethodCodec::encodeResult(MethodResult::error(QStringLiteral("E1"), QStringLiteral("kaputt"))));
        QCOMPARE(err.kind, MethodResult::Kind::Error);
        QCOMPARE(err.errorCode, QStringLiteral("E1"));
        QCOMPARE(err.errorMessage, QStringLiteral("kaputt"));
        // An empty reply means "not implemented", while a reply that cannot be read, here one
        // starting with 5, becomes an error.
        QCOMPARE(StandardMethodCodec::decodeResult({}).kind, MethodResult::Kind::NotImplemented);
        QCOMPARE(StandardMethodCodec::decodeResult(QByteArray("\x05", 1)).kind, MethodResult::Kind::Error);
    }

    void channelsTalkAcrossSides() {
        Messenger messenger;
        MethodChannel host(QStringLiteral("pellinor/window"), &messenger, Side::Host);
        MethodChannel app(QStringLiteral("pellinor/window"), &messenger, Side::App);
        QStringList seen;
        host.setMethodCallHandler([&](const MethodCall &call, MethodChannel::Answer answer) {
            seen.append(call.method);
            if (call.method == QLatin1String("state"))
                answer(MethodResult::success(false));
            else
                answer(MethodResult::notImplemented());
        });
        bool delivered = false;
        std::optional<MethodResult> state;
        app.invokeMethod(QStringLiteral("state"), {}, [&](const MethodResult &r) { state = r; });
        QVERIFY(!delivered && seen.isEmpty()); // delivery is never synchronous
        QTRY_VERIFY(state.has_value());
        QVERIFY(state->isSuccess());
        QCOMPARE(state->value, QVariant(false));

        std::optional<MethodResult> unknown;
        // Method names are case-sensitive: "State" misses the handler's comparison and takes its
        // else branch.
        app.invokeMethod(QStringLiteral("State"), {}, [&](const MethodResult &r) { unknown = r; });
        QTRY_VERIFY(unknown.has_value());
        QCOMPARE(unknown->kind, MethodResult::Kind::NotImplemented);

        // A channel nobody listens to answers "not implemented".
        MethodChannel lonely(QStringLiteral("pellinor/display"), &messenger, Side::App);
        std::optional<MethodResult> none;
        lonely.invokeMethod(QStringLiteral("ready"), {}, [&](const MethodResult &r) { none = r; });
        QTRY_VERIFY(none.has_value());
        QCOMPARE(none->kind, MethodResult::Kind::NotImplemented);
        // "ready" is not in the list, so the call on the other channel name did not reach this
        // handler.
        QCOMPARE(seen, (QStringList{QStringLiteral("state"), QStringLiteral("State")}));
    }

    void callAsTask() {
        Messenger messenger;
        MethodChannel host(QStringLiteral("c"), &messenger, Side::Host);
        MethodChannel app(QStringLiteral("c"), &messenger, Side::App);
        host.setMethodCallHandler([](MethodCall call, MethodChannel::Answer answer) {
            answer(MethodResult::success(call.arguments.toInt() * 2));
        });
        std::optional<int> got;
        // What the coroutine needs comes in as parameters: a lambda's captures
        // would be gone with the temporary lambda before the call answers.
        auto call = [](MethodChannel *channel, std::optional<int> *out) -> QCoro::Task<> {
            const MethodResult r = co_await channel->call(QStringLiteral("double"), 21);
            *out = r.value.toInt();
        };
        // The coroutine goes on using these pointers when it resumes, so app and got must still
        // exist when the answer arrives.
        auto task = call(&app, &got);
        // Runs the event loop until 21 has come back doubled; value_or(0) gives the comparison a
        // value while got is still empty.
        QTRY_COMPARE(got.value_or(0), 42);
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
