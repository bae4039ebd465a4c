#pragma once
// What the local scorer gets for one Kratzer heat of a tournament.

#include "rules/kratzer.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// What the tournament board hands the local scorer for one heat. onFinish
// yields an error text, or none when the server took the result; onVisits is
// optional and fails (with an ApiException) when the list was not taken.
// Both take the bodies as written by kratzerFinishBody and kratzerVisitsBody.
struct KratzerMode {
    using FinishCall = std::function<QCoro::Task<std::optional<QString>>(OrderedJson result)>;
    using VisitsCall = std::function<QCoro::Task<>(OrderedJson visits)>;
    KratzerHeat heat;
    QString tournamentName;
    FinishCall onFinish;
    VisitsCall onVisits;
};
