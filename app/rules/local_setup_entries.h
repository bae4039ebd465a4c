#pragma once
// The stored form of the last local X01 setup: a list of "key:value" texts.
// Seat entries ("name:", "bot:") come first, one per seat in seat order, then
// the options ("mode:", "do:", "mo:", "di:", "hc:", "legs:"). QtCore only, so
// that the Session can rewrite the seats without knowing the setup form.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Longer than any person's name: a stored name past it is garbage, and it
// would be stored again with every game.
inline constexpr qsizetype maxPlayerNameLength = 100;

struct LocalSetupSeat {
    QString name;               // the person's name, or the bot's persona name
    std::optional<QString> bot; // the bot level id of a computer seat
    std::optional<int> start;   // its handicap start, when one was stored
    friend bool operator==(const LocalSetupSeat &, const LocalSetupSeat &) = default;
};

struct LocalSetupEntries {
    QList<LocalSetupSeat> seats; // every seat read, in entry order (not cut to four)
    int startScore = 501;
    bool doubleOut = true;
    bool masterOut = false;
    bool doubleIn = false;
    bool handicap = false;
    int legsToWin = 3;

    // Reads stored entries over the defaults: unknown keys, entries without
    // ":", bot ids of no level and names longer than any person's are
    // skipped; a value that is no integer leaves the option as it was, and so
    // does one that no game can be played with (a start below 2, no leg to
    // win) or that is past any darts game (a start above 9999, more than 99
    // legs). Other values outside the form's choices are kept.
    static LocalSetupEntries read(const QStringList &entries);
    // The entries in their stored order; "hc:" only with handicap on, holding
    // every seat's start (its own, else the start score).
    QStringList write() const;
};

// Stored entries as far as they can be a setup: entries longer than any the
// setup writes (a seat name longer than any person's among them) are dropped,
// and so is everything past the first 64.
QStringList boundedSetupEntries(const QStringList &entries);

// The entries after another setup put these players (persons) in the seats:
// one "name:" entry per name, then the old entries without their seats. A
// stored handicap list follows the seats by name: a player keeps the start of
// the person seat that had the same name, every other seat gets the start
// score, so no start lands on somebody else's seat.
QStringList withPlayerNames(const QStringList &entries, const QStringList &names);
