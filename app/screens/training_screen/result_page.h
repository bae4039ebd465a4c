#pragma once
// The base of the result pages' states: the page's buttons close it with a
// result word ("undo", "again", "rematch", "done"), which the game screen
// that opened it acts on.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ResultPage : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;
    Q_INVOKABLE void close(const QString &result) { emit closing(result); }

Q_SIGNALS:
    void closing(const QString &result);
};
