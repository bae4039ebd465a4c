// Keys that wait at a window while a screen cannot take them: they arrive
// in the order typed once nothing holds them, a dialog that opens takes them
// at once, a repeating key is not kept, and a hold whose owner is gone lets
// them go.

#include "ui/key_hold.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Writes down the keys it is given, a repeat with a "+".
class KeyLog : public QQuickItem {
public:
    QString typed;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        typed += e->text() + (e->isAutoRepeat() ? QStringLiteral("+") : QString());
        e->accept();
    }
};

struct Fixture {
    QQuickWindow window;
    KeyLog *log = new KeyLog;

    Fixture() {
        log->setParentItem(window.contentItem());
        log->setFocus(true);
        window.resize(200, 200);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    void type(const QString &text, bool repeat = false) {
        for (const QChar c : text) {
            const auto key = Qt::Key(c.toUpper().unicode());
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c), repeat));
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c), repeat));
        }
        QCoreApplication::sendPostedEvents(&window);
    }
};

} // namespace

class TestKeyHold : public QObject {
    Q_OBJECT

private slots:
    void keysWaitInOrder() {
        Fixture f;
        QVERIFY(f.log->hasActiveFocus());
        f.type(QStringLiteral("1"));
        QCOMPARE(f.log->typed, QStringLiteral("1"));

        KeyHold held(f.log);
        KeyHold second(f.log);
        f.type(QStringLiteral("26"));
        f.type(QStringLiteral("6"), true); // held down: dropped, as a busy screen drops it
        QCOMPARE(KeyHold::waiting(&f.window), 4); // presses and releases of 2 and 6
        held.release();
        QCoreApplication::processEvents();
        QCOMPARE(f.log->typed, QStringLiteral("1")); // another hold stands
        second.release();
        // Not at once: the code that released them runs on first.
        QCOMPARE(f.log->typed, QStringLiteral("1"));
        f.type(QStringLiteral("0")); // typed after the release, before they went on: behind them
        QTRY_COMPARE(f.log->typed, QStringLiteral("1260"));
        QCOMPARE(KeyHold::waiting(&f.window), 0);
    }

    void aDialogTakesThemAndAGoneOwnerLetsThemGo() {
        Fixture f;
        auto *owner = new QObject;
        KeyHold held(&f.window, owner);
        f.type(QStringLiteral("3"));
        // A question opens while the key waits: it is the question's.
        KeyHold::dialogTakesKeys(&f.window, true);
        QTRY_COMPARE(f.log->typed, QStringLiteral("3"));
        KeyHold::dialogTakesKeys(&f.window, false);
        f.type(QStringLiteral("45"));
        QCoreApplication::processEvents();
        QCOMPARE(f.log->typed, QStringLiteral("3"));
        // The work that held them never ended, but its screen went.
        delete owner;
        QTRY_COMPARE(f.log->typed, QStringLiteral("345"));
        held.release(); // a second release changes nothing
        f.type(QStringLiteral("6"));
        QCOMPARE(f.log->typed, QStringLiteral("3456"));
    }
};

QTEST_MAIN(TestKeyHold)
#include "tst_key_hold.moc"
