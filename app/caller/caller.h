#pragma once
// What the caller says after a visit of a local game: the score or no score,
// the rest the next seat requires, and game shot when a leg is won.

#include <QStringList>

class LocalGame;

// The clips for the last visit; empty without visits.
QStringList callerAfterVisit(const LocalGame &game);
// Empty, or the one "require_" clip for the seat to throw.
QStringList callerRequire(const LocalGame &game);
