#pragma once
// Something a test opens by hand: a coroutine under test waits on `opened`
// until the test says so, instead of on the clock.

#include <QObject>

class TestGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void open() { emit opened(); }
Q_SIGNALS:
    void opened();
};
