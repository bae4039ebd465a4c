#pragma once
// How the tournament screens read the server's tournament JSON: the list's
// card texts, the lines of a board's match, heat and shoot-out panels, and
// the boards a second screen shows meanwhile. The server's texts in them are
// cut for showing (see shownText).

#include "rules/kratzer.h"
#include "rules/shootout.h"
#include "scoreboard/board_state.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// "Kratzer", "K.-o.", …; empty for a format outside the table.
QString tournamentFormatLabel(const QString &format);
// "Läuft · Kratzer · DC Nordstadt": the status word, the format label and the club, each when known.
QString tournamentSubtitle(const QJsonObject &summary);

// The waiting board of a screen titled `title`: without a board the hint to pick one.
BoardState waitingBoard(const QString &title, std::optional<int> board);

// "Runde 3 · noch 5 dabei"; none without a round (absent or 0).
std::optional<QString> roundLine(const QJsonObject &phase);
// "501 Double Out · Best of 3" ("Single Out" when "doubleOut" is false).
QString matchModeLine(const QJsonObject &match);
// "<phase> · <label>".
QString matchHeaderLine(const QJsonObject &match);
// The "name" of the match's "home" or "away" object.
QString matchSide(const QJsonObject &match, const QString &side);
// "Kratzer · Runde 2 · 501 Double Out".
QString heatHeaderLine(const KratzerHeat &heat);
// "Kratzer · Runde 2", with " · Durchgang 2" from the second attempt on.
QString shootoutHeaderLine(const ShootoutTask &task);
// "9-Dart-Shootout um den letzten Platz im K.-o.", with the attempt as above when `withAttempt`.
QString shootoutInfoLine(const ShootoutTask &task, bool withAttempt);
