#pragma once
// Typing a visit and sending it: the typed digits, quick scores, rest
// entries and finish keys become one checked visit (with the checkout darts
// and, in doubles, the thrower asked), which goes through the queue or
// straight to the server.

#include "visit_entry.h"

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class ScorerScreenState;

class VisitSender : public QObject {
    Q_OBJECT
public:
    explicit VisitSender(ScorerScreenState &scorer) : s(scorer) {}

    void tap(const QString &digit);
    void backspace();
    // Without a score the typed digits are the visit ("" is a visit of 0).
    QCoro::Task<> submit(std::optional<int> score = std::nullopt, std::optional<int> darts = std::nullopt);
    QCoro::Task<> submitRest();
    // `ask` (the finish hotkeys) asks "Finish mit dem <n>. Dart" first.
    QCoro::Task<> finishWith(int n, bool ask = false);
    QCoro::Task<std::optional<int>> askDarts(int minimum);
    QCoro::Task<std::optional<int>> askThrower(std::optional<int> current, QString title);
    // The queued road when the server takes the queue or visits wait, else the direct one.
    QCoro::Task<> send(VisitEntry::Request visit);

private:
    ScorerScreenState &s;
};
