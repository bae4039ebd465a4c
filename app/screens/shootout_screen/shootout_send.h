#pragma once
// What the tournament board hands the shoot-out screen: the task and the call
// that sends its result. Both travel to the page as QVariants.

#include "rules/shootout.h"

#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// Sends the result body; yields none when the server took it, else the text to show.
struct ShootoutSend {
    std::function<QCoro::Task<std::optional<QString>>(OrderedJson body)> call;
};

Q_DECLARE_METATYPE(ShootoutTask)
Q_DECLARE_METATYPE(ShootoutSend)
