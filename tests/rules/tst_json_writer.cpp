// The ordered JSON writer keeps members in insertion order and writes no blanks.

#include "rules/json_writer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Builds values directly or from Qt's JSON types and compares the compact text byte for byte; a
// slot ending in _data fills the table for the slot of the same name without it.
class TestJsonWriter : public QObject {
    Q_OBJECT
private slots:
    void insertionOrder() {
        OrderedJson o = OrderedJson::object();
        o.set("z", 1).set("a", OrderedJson::array().append(true).append(nullptr).append("x")).set("m", 2.5);
        o.set("z", 3); // an existing member keeps its place
        QCOMPARE(o.toJson(), QByteArray(R"({"z":3,"a":[true,null,"x"],"m":2.5})"));
    }

    void numbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("integral") << 3.0 << QByteArray("3");
        QTest::newRow("negative") << -60.0 << QByteArray("-60");
        QTest::newRow("fraction") << 0.1 << QByteArray("0.1");
        QTest::newRow("average") << 45.666666666666664 << QByteArray("45.666666666666664");
        // JSON has no form for NaN, so null is written to keep the text valid.
        QTest::newRow("nan") << qQNaN() << QByteArray("null");
    }
    void numbers() {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(OrderedJson(value).toJson(), text);
    }

    void stringEscapes() {
        // These two characters are written unescaped as UTF-8; the replace puts their UTF-8 bytes
        // in whatever the source charset made of the narrow literal.
        QCOMPARE(OrderedJson(QStringLiteral("a\"b\\c\n\x01ü„")).toJson(), QByteArray("\"a\\\"b\\\\c\\n\\u0001ü„\"").replace("ü„", QStringLiteral("ü„").toUtf8()));
    }

    void readsBackAsTheSameJson() {
        const QByteArray source = R"({"b":[1,2.5,"t",{"y":null,"x":false}],"a":"ä"})";
        const QJsonDocument doc = QJsonDocument::fromJson(source);
        // QJsonObject sorts its members by name, so b no longer comes first here; comparing parsed
        // documents leaves the order out.
        const QByteArray written = OrderedJson::fromJsonValue(doc.object()).toJson();
        QCOMPARE(QJsonDocument::fromJson(written), doc);
    }
};

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_json_writer.moc"
