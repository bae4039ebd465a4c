// The Linux engine layer's codec against the fixed bytes that the Windows
// host's codec is checked against too: both hosts speak the same wire format.

#include "windows/codec_vectors.h"

#include "engine/codec.h"

#include <QTest>

using namespace engine;
namespace v = codec_vectors;

namespace {
// Checks that encoding a value gives exactly the shared fixed bytes and that decoding those bytes
// gives the value back. Each test pairs a data function, whose rows hold a value and its expected
// bytes, with a function that runs once per row and tests both directions. The shared bytes are
// first turned into QByteArray, the type that the codec and the test columns work with.
QByteArray qbytes(const v::Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size())); }
} // namespace

class TestCodecVectors : public QObject {
    Q_OBJECT
private slots:
    void calls_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("state") << "state" << QVariant() << qbytes(v::callState);
        QTest::newRow("fullscreen true") << "fullscreen" << QVariant(true) << qbytes(v::callFullscreenTrue);
        QTest::newRow("fullscreen false") << "fullscreen" << QVariant(false) << qbytes(v::callFullscreenFalse);
        QTest::newRow("double") << "toggleFullscreen" << QVariant(1.5) << qbytes(v::callWithDouble);
        // 1 << 40 does not fit into 32 bits, so this one list needs both integer widths.
        // QVariantMap iterates in key order, which fixes the order of the entries in the bytes: a,
        // then b.
        const QVariantMap map{{QStringLiteral("a"), QVariantList{1, QVariant::fromValue<qint64>(qint64(1) << 40)}},
                              {QStringLiteral("b"), QStringLiteral("ü")}};
        QTest::newRow("map") << "x" << QVariant(map) << qbytes(v::callWithMap);
        // The explicit length 3 is needed because the data starts with a zero byte, where a plain
        // C string would end.
        QTest::newRow("data") << "b" << QVariant(QByteArray("\x00\x01\xff", 3)) << qbytes(v::callWithData);
        QTest::newRow("negative") << "n" << QVariant(-2) << qbytes(v::callWithNegative);
        QTest::newRow("long name") << QString(300, QLatin1Char('m')) << QVariant() << qbytes(v::callLongName());
    }
    void calls() {
        QFETCH(QString, method);
        QFETCH(QVariant, arguments);
        QFETCH(QByteArray, bytes);
        // Spaced hex text makes a mismatch readable byte by byte in the failure message.
        QCOMPARE(StandardMethodCodec::encodeMethodCall({method, arguments}).toHex(' '), bytes.toHex(' '));
        const auto decoded = StandardMethodCodec::decodeMethodCall(bytes);
        QVERIFY(decoded.has_value());
        QCOMPARE(decoded->method, method);
        // Rows without arguments hold an invalid QVariant, so they are checked for null instead of
        // for an equal value.
        if (arguments.isValid()) QCOMPARE(decoded->arguments, arguments);
        else QVERIFY(decoded->arguments.isNull());
    }

    void results_data() {
        // The index into the array in results(); rows and array must keep the same order.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("true") << 0 << qbytes(v::resultTrue);
        QTest::newRow("false") << 1 << qbytes(v::resultFalse);
        QTest::newRow("null") << 2 << qbytes(v::resultNull);
        QTest::newRow("not implemented") << 3 << qbytes(v::resultNotImplemented);
        QTest::newRow("error") << 4 << qbytes(v::resultError);
    }
    void results() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        const MethodResult results[] = {MethodResult::success(true), MethodResult::success(false),
                                        MethodResult::success(), MethodResult::notImplemented(),
                                        MethodResult::error(QStringLiteral("E1"), QStringLiteral("kaputt"))};
        const MethodResult &expected = results[kind];
        QCOMPARE(StandardMethodCodec::encodeResult(expected).toHex(' '), bytes.toHex(' '));
        const MethodResult decoded = StandardMethodCodec::decodeResult(bytes);
        QCOMPARE(decoded.kind, expected.kind);
        QCOMPARE(decoded.value.isNull(), expected.value.isNull());
        if (!expected.value.isNull()) QCOMPARE(decoded.value, expected.value);
        QCOMPARE(decoded.errorCode, expected.errorCode);
    }
};

QTEST_GUILESS_MAIN(TestCodecVectors)
#include "tst_codec_vectors.moc"
