/*
 * Converts the setup of a local game to and from a list of "key:value" strings. read goes through
 * the list once, starting from the defaults, and passes over what it cannot use. Order matters for
 * one key: "hc:" gives starts to the seats read so far, so write and withPlayerNames put the seats
 * first. boundedSetupEntries limits the number and length of entries without interpreting them.
 */
#include "local_setup_entries.h"

#include "bot.h"

namespace {

std::optional<int> integer(const QString &text) {
    bool ok = false;
    // Empty text, letters and numbers too large for an int all fail here and give no value.
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A rest of 1 or less cannot be played out; four digits are past any game.
std::optional<int> start(const QString &text) {
    const auto n = integer(text);
    // A number out of range counts as missing, so read keeps the value it had: "mode:1" leaves the
    // start score as it was.
    return n && *n >= 2 && *n <= 9999 ? n : std::nullopt;
}

std::optional<int> legs(const QString &text) {
    const auto n = integer(text);
    return n && *n >= 1 && *n <= 99 ? n : std::nullopt;
}

const QLatin1String namePrefix("name:");
constexpr qsizetype maxEntries = 64;
constexpr qsizetype maxEntryLength = 1000; // "hc:" with a start for every seat is the longest

bool tooLong(const QString &entry) {
    // For a name only the part after the prefix is measured, the same limit read applies; other
    // entries are measured with their key.
    if (entry.startsWith(namePrefix)) return entry.size() - namePrefix.size() > maxPlayerNameLength;
    return entry.size() > maxEntryLength;
}

} // namespace

LocalSetupEntries LocalSetupEntries::read(const QStringList &entries) {
    LocalSetupEntries s;
    for (const QString &entry : entries) {
        // Only the first colon separates, so a name may contain further ones.
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString key = entry.left(colon);
        const QString value = entry.mid(colon + 1);
        if (key == QLatin1String("name")) {
            if (value.size() <= maxPlayerNameLength) s.seats.append({value, std::nullopt, std::nullopt});
        } else if (key == QLatin1String("bot")) {
            // An unknown level adds no seat. The name comes from the level, which is why write
            // stores only its id.
            if (const BotLevel *level = BotLevel::byId(value)) s.seats.append({level->persona, level->levelId, std::nullopt});
        } else if (key == QLatin1String("mode")) {
            s.startScore = start(value).value_or(s.startScore);
        } else if (key == QLatin1String("do")) {
            s.doubleOut = value == QLatin1String("1");
        } else if (key == QLatin1String("mo")) {
            s.masterOut = value == QLatin1String("1");
        } else if (key == QLatin1String("di")) {
            s.doubleIn = value == QLatin1String("1");
        } else if (key == QLatin1String("hc")) {
            // The flag is set even if no start can be read. With two seats, "hc:301,x" gives the
            // first 301 and leaves the second without a start of its own; surplus values are
            // ignored.
            s.handicap = true;
            const QStringList parts = value.split(QLatin1Char(','));
            for (qsizetype i = 0; i < parts.size() && i < s.seats.size(); ++i)
                if (const auto own = start(parts[i])) s.seats[i].start = own;
        } else if (key == QLatin1String("legs")) {
            s.legsToWin = legs(value).value_or(s.legsToWin);
        }
    }
    return s;
}

QStringList LocalSetupEntries::write() const {
    QStringList out;
    for (const LocalSetupSeat &seat : seats)
        out.append(seat.bot ? QStringLiteral("bot:") + *seat.bot : QStringLiteral("name:") + seat.name);
    out.append(QStringLiteral("mode:") + QString::number(startScore));
    // Master out also writes "do:1", in line with LocalGame, where doubleOut is set for both.
    out.append(QStringLiteral("do:") + flag(doubleOut || masterOut));
    out.append(QStringLiteral("mo:") + flag(masterOut));
    out.append(QStringLiteral("di:") + flag(doubleIn));
    if (handicap) {
        QStringList starts;
        // Seats without their own start are written with the common one, because the values are
        // matched by position.
        for (const LocalSetupSeat &seat : seats) starts.append(QString::number(seat.start.value_or(startScore)));
        out.append(QStringLiteral("hc:") + starts.join(QLatin1Char(',')));
    }
    out.append(QStringLiteral("legs:") + QString::number(legsToWin));
    return out;
}

QStringList boundedSetupEntries(const QStringList &entries) {
    QStringList out;
    for (const QString &entry : entries) {
        // The limit counts kept entries, so overlong ones do not use up places.
        if (out.size() == maxEntries) break;
        if (!tooLong(entry)) out.append(entry);
    }
    return out;
}

// Replaces all seats, bots included, with the given names and copies the other entries unchanged,
// except that the handicap is rebuilt to follow each player to the new seat.
QStringList withPlayerNames(const QStringList &entries, const QStringList &names) {
    const LocalSetupEntries old = LocalSetupEntries::read(entries);
    QStringList out;
    for (const QString &name : names) out.append(QStringLiteral("name:") + name);
    // Marks old seats already matched, so that two players of the same name each get their own
    // start.
    QList<bool> taken(old.seats.size(), false);
    for (const QString &entry : entries) {
        if (entry.startsWith(QLatin1String("name:")) || entry.startsWith(QLatin1String("bot:"))) continue;
        if (!entry.startsWith(QLatin1String("hc:"))) {
            out.append(entry);
            continue;
        }
        QStringList starts;
        for (const QString &name : names) {
            // A name without an old seat gets the common start. If A had 301 and B 501 in a game
            // of 501, the names B, A, C give "hc:501,301,501".
            int start = old.startScore;
            for (qsizetype i = 0; i < old.seats.size(); ++i) {
                if (taken[i] || old.seats[i].bot || old.seats[i].name != name) continue;
                taken[i] = true;
                start = old.seats[i].start.value_or(old.startScore);
                break;
            }
            starts.append(QString::number(start));
        }
        out.append(QStringLiteral("hc:") + starts.join(QLatin1Char(',')));
    }
    return out;
}
