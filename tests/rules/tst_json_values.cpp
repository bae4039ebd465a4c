// The text form of JSON values: what a screen shows of a member, with its
// fallback for one the server did not send (absent or null) or sent as
// another type, and what a message names.

#include "rules/json_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class TestJsonValues : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("literal");
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("null") << null << "" << "–" << "null";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "" << "–" << "";
        QTest::newRow("text") << QJsonValue("2025/26") << "2025/26" << "2025/26" << "2025/26";
        QTest::newRow("empty text") << QJsonValue("") << "" << "" << "";
        QTest::newRow("whole number") << QJsonValue(4.0) << "4" << "4" << "4";
        QTest::newRow("fraction") << QJsonValue(54.37) << "54.37" << "54.37" << "54.37";
        // Of another type than a text or a number: read like one not sent.
        QTest::newRow("bool") << QJsonValue(false) << "" << "–" << "false";
        QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << "" << "–" << "[]";
        QTest::newRow("list with null") << QJsonValue(QJsonArray{1, null}) << "" << "–" << "[1, null]";
        QTest::newRow("object") << QJsonValue(QJsonObject{{"a", null}}) << "" << "–" << "{a: null}";
    }
    void texts() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, literal);
        QCOMPARE(jsonText(value), text);
        QCOMPARE(jsonShown(value), shown);
        QCOMPARE(jsonLiteral(value), literal);
        QCOMPARE(jsonText(value, QStringLiteral("offen")), jsonHasText(value) ? text : QStringLiteral("offen"));
    }
};

QTEST_GUILESS_MAIN(TestJsonValues)
#include "tst_json_values.moc"
