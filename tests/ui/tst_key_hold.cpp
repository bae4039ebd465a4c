// Keys that wait at a window while a screen cannot take them: they arrive
// in the order typed once nothing holds them, a dialog that opens takes them
// at once, a repeating key is not kept, and a hold whose owner is gone lets
// them go. A key typed again within a millisecond is a key of its own,
// whatever repeat flag the platform gave it.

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
    // Each key at the moment `at` (in ms), its press and release flagged as a repeat when `repeat`.
    void type(const QString &text, bool repeat = false, quint64 at = 0) {
        for (const QChar c : text) {
            const auto key = Qt::Key(c.toUpper().unicode());
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto *event = new QKeyEvent(type, key, Qt::NoModifier, QString(c), repeat);
                event->setTimestamp(at);
                QCoreApplication::postEvent(&window, event);
            }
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
        f.type(QStringLiteral("6"), true, 500); // held down: dropped, as a busy screen drops it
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

    // "100" from a keypad macro: the second 0, pressed in the same
    // millisecond as the first, comes flagged as a repeat. It counts as a
    // key, whether it reaches the page at once or waits; a held key's
    // repeat, after the keyboard's delay, stays one.
    void aKeyTypedAgainAtOnceIsNoRepeat() {
        Fixture f;
        KeyHold::watch(&f.window);
        f.type(QStringLiteral("10"), false, 1000);
        f.type(QStringLiteral("0"), true, 1000);
        QCOMPARE(f.log->typed, QStringLiteral("100"));
        f.type(QStringLiteral("0"), true, 1600);
        QCOMPARE(f.log->typed, QStringLiteral("1000+"));

        KeyHold held(f.log);
        f.type(QStringLiteral("10"), false, 5000);
        f.type(QStringLiteral("0"), true, 5001);
        QCOMPARE(KeyHold::waiting(&f.window), 6);
        held.release();
        QTRY_COMPARE(f.log->typed, QStringLiteral("1000+100"));
    }
};

QTEST_MAIN(TestKeyHold)
#include "tst_key_hold.moc"
