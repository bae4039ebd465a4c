#pragma once
// The stored form of the last local X01 setup: a list of "key:value" texts.
// Seat entries ("name:", "bot:") come first, one per seat in seat order, then
// the options ("mode:", "do:", "mo:", "di:", "hc:", "legs:"). QtCore only, so
// that the Session can rewrite the seats without knowing the setup form.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
    // ":" and bot ids of no level are skipped; a value that is no integer
    // leaves the option as it was. No range is checked.
    static LocalSetupEntries read(const QStringList &entries);
    // The entries in their stored order; "hc:" only with handicap on, holding
    // every seat's start (its own, else the start score).
    QStringList write() const;
};

// The entries after another setup put these players (persons) in the seats:
// one "name:" entry per name, then the old entries without their seats. A
// stored handicap list follows the seats by name: a player keeps the start of
// the person seat that had the same name, every other seat gets the start
// score, so no start lands on somebody else's seat.
QStringList withPlayerNames(const QStringList &entries, const QStringList &names);
