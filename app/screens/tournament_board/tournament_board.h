#pragma once
// What the tournament board hands the local scorer for a Kratzer heat: the
// two server calls of the heat.

#include "screens/local_game/kratzer_mode.h"

#include <QPointer>

class Api;

// PUT "/tournament-heats/<id>/visits" with {"visits": list}; fails with the
// ApiException (status 0: no answer) when the server did not take the list.
KratzerMode::VisitsCall kratzerVisitsCall(QPointer<Api> api, int heatId);
// POST "/tournament-heats/<id>/finish" with the result body; yields none on
// success and the ApiException's message when the call fails.
KratzerMode::FinishCall kratzerFinishCall(QPointer<Api> api, int heatId);
// The mode for one heat read from the board reply: the tournament's name from
// the reply's "tournament" "name", else `fallbackName`.
KratzerMode kratzerModeFor(QPointer<Api> api, const QJsonObject &heatJson, const QJsonObject &boardReply,
                           const QString &fallbackName);
