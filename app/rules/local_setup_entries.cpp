#include "local_setup_entries.h"

#include "bot.h"

namespace {

std::optional<int> integer(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

LocalSetupEntries LocalSetupEntries::read(const QStringList &entries) {
    LocalSetupEntries s;
    for (const QString &entry : entries) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString key = entry.left(colon);
        const QString value = entry.mid(colon + 1);
        if (key == QLatin1String("name")) {
            s.seats.append({value, std::nullopt, std::nullopt});
        } else if (key == QLatin1String("bot")) {
            if (const BotLevel *level = BotLevel::byId(value)) s.seats.append({level->persona, level->levelId, std::nullopt});
        } else if (key == QLatin1String("mode")) {
            s.startScore = integer(value).value_or(s.startScore);
        } else if (key == QLatin1String("do")) {
            s.doubleOut = value == QLatin1String("1");
        } else if (key == QLatin1String("mo")) {
            s.masterOut = value == QLatin1String("1");
        } else if (key == QLatin1String("di")) {
            s.doubleIn = value == QLatin1String("1");
        } else if (key == QLatin1String("hc")) {
            s.handicap = true;
            const QStringList parts = value.split(QLatin1Char(','));
            for (qsizetype i = 0; i < parts.size() && i < s.seats.size(); ++i)
                if (const auto start = integer(parts[i])) s.seats[i].start = start;
        } else if (key == QLatin1String("legs")) {
            s.legsToWin = integer(value).value_or(s.legsToWin);
        }
    }
    return s;
}

QStringList LocalSetupEntries::write() const {
    QStringList out;
    for (const LocalSetupSeat &seat : seats)
        out.append(seat.bot ? QStringLiteral("bot:") + *seat.bot : QStringLiteral("name:") + seat.name);
    out.append(QStringLiteral("mode:") + QString::number(startScore));
    out.append(QStringLiteral("do:") + flag(doubleOut || masterOut));
    out.append(QStringLiteral("mo:") + flag(masterOut));
    out.append(QStringLiteral("di:") + flag(doubleIn));
    if (handicap) {
        QStringList starts;
        for (const LocalSetupSeat &seat : seats) starts.append(QString::number(seat.start.value_or(startScore)));
        out.append(QStringLiteral("hc:") + starts.join(QLatin1Char(',')));
    }
    out.append(QStringLiteral("legs:") + QString::number(legsToWin));
    return out;
}

QStringList withPlayerNames(const QStringList &entries, const QStringList &names) {
    const LocalSetupEntries old = LocalSetupEntries::read(entries);
    QStringList out;
    for (const QString &name : names) out.append(QStringLiteral("name:") + name);
    QList<bool> taken(old.seats.size(), false);
    for (const QString &entry : entries) {
        if (entry.startsWith(QLatin1String("name:")) || entry.startsWith(QLatin1String("bot:"))) continue;
        if (!entry.startsWith(QLatin1String("hc:"))) {
            out.append(entry);
            continue;
        }
        QStringList starts;
        for (const QString &name : names) {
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
