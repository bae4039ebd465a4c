#pragma once
// What the tournament board hands the game screens: the server calls of a
// Kratzer heat and of a shoot-out's result.

#include "screens/local_game/kratzer_mode.h"
#include "screens/shootout_screen/shootout_send.h"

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
// POST "/tournament-phases/<id>/shootout/board" with the result body; none
// on success, else the ApiException's message.
ShootoutSend shootoutSendCall(QPointer<Api> api, int phaseId);
