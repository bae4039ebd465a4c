// The kept rows of a list: new rows tell the view only what differs (rows
// changed in place, added or gone between the unchanged start and end), the
// model stays consistent for a view throughout, and a delegate reads a row's
// members through `modelData`; a row's texts are cut for showing.

#include "ui/row_list.h"
#include "ui/shown_text.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// Rows from letters: "abc" is three rows {k: "a"}, {k: "b"}, {k: "c"}.
QVariantList rowsOf(const QString &letters) {
    QVariantList out;
    for (const QChar c : letters) out.append(QVariantMap{{QStringLiteral("k"), QString(c)}});
    return out;
}

QString lettersOf(const RowList &list) {
    QString out;
    for (const QVariant &row : list.rows()) out += row.toMap().value(QStringLiteral("k")).toString();
    return out;
}

} // namespace

class TestRowList : public QObject {
    Q_OBJECT

private slots:
    // What the view is told, as "changed first-last", "inserted first-last"
    // and "removed first-last", in the order they came.
    void tellsOnlyWhatDiffers_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("same rows") << "abcd" << "abcd" << QStringList();
        QTest::newRow("one row changed") << "abcd" << "abXd" << QStringList{"changed 2-2"};
        QTest::newRow("two runs changed") << "abcdef" << "XbcYZf" << QStringList{"changed 0-0", "changed 3-4"};
        QTest::newRow("added at the front") << "abc" << "Xabc" << QStringList{"inserted 0-0"};
        QTest::newRow("added at the end") << "abc" << "abcXY" << QStringList{"inserted 3-4"};
        QTest::newRow("added in the middle") << "abcd" << "abXYcd" << QStringList{"inserted 2-3"};
        QTest::newRow("gone from the middle") << "abcde" << "ae" << QStringList{"removed 1-3"};
        QTest::newRow("changed and added") << "abc" << "aXYZc" << QStringList{"changed 1-1", "inserted 2-3"};
        QTest::newRow("changed and gone") << "abcde" << "aXe" << QStringList{"changed 1-1", "removed 2-3"};
        QTest::newRow("from none") << "" << "ab" << QStringList{"inserted 0-1"};
        QTest::newRow("to none") << "ab" << "" << QStringList{"removed 0-1"};
        QTest::newRow("a repeated row added") << "aa" << "aaa" << QStringList{"inserted 2-2"};
    }
    void tellsOnlyWhatDiffers() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, told);
        RowList list;
        list.setRows(rowsOf(before));
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList got;
        const auto note = [&](const char *what) {
            return [&got, what](const QModelIndex &, int first, int last) {
                got << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
            };
        };
        connect(&list, &QAbstractItemModel::rowsInserted, this, note("inserted"));
        connect(&list, &QAbstractItemModel::rowsRemoved, this, note("removed"));
        connect(&list, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &a, const QModelIndex &b) {
            got << QStringLiteral("changed %1-%2").arg(a.row()).arg(b.row());
        });
        QSignalSpy counted(&list, &RowList::countChanged), replaced(&list, &RowList::rowsReplaced);
        QCOMPARE(list.setRows(rowsOf(after)), before != after);
        QCOMPARE(got, told);
        QCOMPARE(lettersOf(list), after);
        QCOMPARE(list.count(), after.size());
        QCOMPARE(counted.size(), before.size() != after.size() ? 1 : 0);
        QCOMPARE(replaced.size(), before != after ? 1 : 0);
    }

    // Rows made from items: only an item that differs from the one at its
    // place is made again, and rows set directly are no items to keep.
    void itemsMakeOnlyTheirChangedRows() {
        RowList list;
        QStringList made;
        const auto make = [&made](const QJsonObject &item, qsizetype index) {
            made << QStringLiteral("%1@%2").arg(item.value("k").toString()).arg(index);
            return QVariantMap{{"k", item.value("k")}, {"n", item.value("n")}, {"position", index + 1}};
        };
        const auto items = [](const QString &letters) {
            QList<QJsonObject> out;
            for (const QChar c : letters) out.append(QJsonObject{{"k", QString(c)}, {"n", 1}});
            return out;
        };
        list.setRowsFrom(items("abc"), make);
        QCOMPARE(made, QStringList({"a@0", "b@1", "c@2"}));
        made.clear();
        QVERIFY(!list.setRowsFrom(items("abc"), make));
        QCOMPARE(made, QStringList());
        QList<QJsonObject> changed = items("abc");
        changed[1]["n"] = 2;
        QVERIFY(list.setRowsFrom(changed, make));
        QCOMPARE(made, QStringList({"b@1"}));
        made.clear();
        // One more in front: every row moves and gets its new position.
        list.setRowsFrom(items("Xabc"), make);
        QCOMPARE(made, QStringList({"X@0", "a@1", "b@2", "c@3"}));
        QCOMPARE(list.at(3).value("position").toInt(), 4);

        QVERIFY(!RowList::sameItem(QJsonObject{{"a", 1}, {"b", 2}}, QJsonObject{{"a", 1}, {"b", 3}}));
        QVERIFY(RowList::sameItem(QJsonObject{{"a", 1}, {"b", QJsonArray{1, 2}}}, QJsonObject{{"a", 1}, {"b", QJsonArray{1, 2}}}));

        made.clear();
        list.setRows(rowsOf("Xabc"));
        list.setRowsFrom(items("Xabc"), make);
        QCOMPARE(made.size(), 4);
    }

    // Texts of any length reach a row cut to what a person reads, at every
    // depth of the row; numbers, flags and texts up to the length stay as they are.
    void rowsHoldTextsCutForShowing() {
        const QString atLength(shownTextLength, QLatin1Char('a'));
        const QString past = QString(shownTextLength + 1, QLatin1Char('b'));
        const QString huge(10 * 1024 * 1024, QLatin1Char('c'));
        QString pair = QString(shownTextLength - 2, QLatin1Char('d')) + QStringLiteral("😀z"); // the cut falls inside the pair
        RowList list;
        list.setRows({QVariantMap{{"name", huge}, {"id", 7}, {"live", true}, {"short", atLength},
                                  {"roster", QVariantList{QVariantMap{{"name", past}}, atLength}},
                                  {"tags", QStringList{past, QStringLiteral("180")}}},
                      pair});
        const QVariantMap row = list.at(0);
        const QString cut = row.value("name").toString();
        QCOMPARE(cut.size(), shownTextLength);
        QVERIFY(cut.endsWith(QStringLiteral("c…")));
        QCOMPARE(row.value("id"), QVariant(7));
        QCOMPARE(row.value("live"), QVariant(true));
        QCOMPARE(row.value("short").toString(), atLength);
        const QVariantList roster = row.value("roster").toList();
        QCOMPARE(roster.at(0).toMap().value("name").toString(), past.left(shownTextLength - 1) + QStringLiteral("…"));
        QCOMPARE(roster.at(1).toString(), atLength);
        QCOMPARE(row.value("tags").toStringList(), QStringList({past.left(shownTextLength - 1) + QStringLiteral("…"), "180"}));
        QCOMPARE(list.get(1).toString(), pair.left(shownTextLength - 2) + QStringLiteral("…"));
        // The same long rows again are the rows shown: nothing to tell the view.
        QSignalSpy changed(&list, &RowList::dataChanged);
        QVERIFY(!list.setRows({QVariantMap{{"name", huge}, {"id", 7}, {"live", true}, {"short", atLength},
                                           {"roster", QVariantList{QVariantMap{{"name", past}}, atLength}},
                                           {"tags", QStringList{past, QStringLiteral("180")}}},
                               pair}));
        QCOMPARE(changed.count(), 0);
    }

    // A delegate reads the row's members; a row changed in place reaches the
    // delegate that shows it, and `count` and `get` follow the rows.
    void delegatesReadTheRows() {
        QQmlEngine engine;
        RowList list;
        list.setRows(rowsOf(QStringLiteral("ab")));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "Item {\n"
                          "  property var rows\n"
                          "  property alias shown: repeater.count\n"
                          "  readonly property int counted: rows.count\n"
                          "  readonly property string second: rows.count > 1 ? rows.get(1).k : ''\n"
                          "  Repeater { id: repeater; model: rows\n"
                          "    delegate: Item { required property var modelData; objectName: 'row-' + modelData.k } }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.createWithInitialProperties({{"rows", QVariant::fromValue(&list)}}));
        QVERIFY2(root, qPrintable(component.errorString()));
        const auto names = [&] {
            QStringList out;
            for (const QQuickItem *child : qobject_cast<QQuickItem *>(root.get())->childItems())
                if (child->objectName().startsWith(QLatin1String("row-"))) out << child->objectName();
            out.sort();
            return out;
        };
        QCOMPARE(names(), QStringList({"row-a", "row-b"}));
        const auto item = [&](const QString &name) -> const QQuickItem * {
            for (const QQuickItem *child : qobject_cast<QQuickItem *>(root.get())->childItems())
                if (child->objectName() == name) return child;
            return nullptr;
        };
        const QQuickItem *kept = item(QStringLiteral("row-a"));

        list.setRows(rowsOf(QStringLiteral("aXc")));
        QCOMPARE(names(), QStringList({"row-X", "row-a", "row-c"}));
        QCOMPARE(item(QStringLiteral("row-a")), kept); // the unchanged row keeps its delegate
        QCOMPARE(root->property("counted").toInt(), 3);
        QCOMPARE(root->property("second").toString(), QStringLiteral("X"));
        QVERIFY(list.get(3).isNull());
        QVERIFY(list.at(-1).isEmpty());
    }
};

QTEST_MAIN(TestRowList)
#include "tst_row_list.moc"
