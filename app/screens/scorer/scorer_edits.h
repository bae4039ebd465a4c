#pragma once
// Changing what has been entered: taking back the last visit (from the
// queue while it has not left the device, else on the server), correcting a
// visit of the running leg, and swapping the starter before the first visit.

#include <QJsonObject>
#include <QObject>
#include <qcoro/qcorotask.h>

class ScorerScreenState;

class ScorerEdits : public QObject {
    Q_OBJECT
public:
    explicit ScorerEdits(ScorerScreenState &scorer) : s(scorer) {}

    // Asks "Letzten Wurf rückgängig machen?" first.
    QCoro::Task<> askUndo();
    QCoro::Task<> undo();
    // A visit record of the running leg gets a new score.
    QCoro::Task<> correct(QJsonObject visit);
    QCoro::Task<> swapStarter();

private:
    ScorerScreenState &s;
};
