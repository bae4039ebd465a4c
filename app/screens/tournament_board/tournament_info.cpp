/*
 * Turns the server's tournament JSON and the parsed heat and shoot-out into the German lines and
 * boards that the tournament screens show. The functions keep no state of their own and can be
 * called in any order. Server texts pass through shownText on their way into a line, while titles
 * handed in as arguments are used as they come.
 */
#include "tournament_info.h"

#include "rules/json_values.h"
#include "ui/shown_text.h"

namespace {
// A text of the server as the screens show it (see shownText).
QString shown(const QJsonValue &value) { return shownText(jsonText(value)); }
} // namespace

QString tournamentFormatLabel(const QString &format) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("kratzer"), QStringLiteral("Kratzer")},
        {QStringLiteral("ko"), QStringLiteral("K.-o.")},
        {QStringLiteral("double_ko"), QStringLiteral("Doppel-K.-o.")},
        {QStringLiteral("groups_ko"), QStringLiteral("Gruppen + K.-o.")},
        {QStringLiteral("groups_double_ko"), QStringLiteral("Gruppen + Doppel-K.-o.")},
        {QStringLiteral("swiss_ko"), QStringLiteral("Schweizer System + K.-o.")},
    };
    // An unknown format gives an empty string, which tournamentSubtitle takes as a sign to leave
    // the part out.
    return labels.value(format);
}

QString tournamentSubtitle(const QJsonObject &summary) {
    QStringList parts;
    // Every status but "live" reads "Geplant", an absent one included.
    parts.append(summary.value(QLatin1String("status")).toString() == QLatin1String("live") ? QStringLiteral("Läuft")
                                                                                            : QStringLiteral("Geplant"));
    const QString format = tournamentFormatLabel(summary.value(QLatin1String("format")).toString());
    if (!format.isEmpty()) parts.append(format);
    const QJsonValue club = summary.value(QLatin1String("clubName"));
    if (jsonHasText(club)) parts.append(shown(club));
    return parts.join(QStringLiteral(" · "));
}

BoardState waitingBoard(const QString &title, std::optional<int> board) {
    BoardState b;
    b.title = title;
    b.board = board;
    // The dots go with the waiting message only: without a board there is nothing to wait for
    // until one is picked.
    if (board) {
        b.message = QStringLiteral("Warte auf das nächste Spiel …");
        b.dots = true;
    } else {
        b.message = QStringLiteral("Kein Board ausgewählt");
        b.hint = QStringLiteral("Am Tablet oben auf „Board wählen“ tippen");
        b.dots = false;
    }
    return b;
}

std::optional<QString> roundLine(const QJsonObject &phase) {
    const int round = jsonWhole(phase.value(QLatin1String("round")));
    if (round == 0) return std::nullopt;
    // The number goes in before the server's text: a "%2" inside a text put in first would be
    // taken for a marker by the next arg call.
    return QStringLiteral("Runde %1 · noch %2 dabei").arg(round).arg(shownText(jsonShown(phase.value(QLatin1String("alive")))));
}

QString matchModeLine(const QJsonObject &match) {
    // Compared with false itself, so an absent or null "doubleOut" means Double Out.
    const bool doubleOut = match.value(QLatin1String("doubleOut")) != QJsonValue(false);
    return shown(match.value(QLatin1String("startScore"))) +
           (doubleOut ? QStringLiteral(" Double Out") : QStringLiteral(" Single Out")) + QStringLiteral(" · Best of ") +
           bestOfShown(match.value(QLatin1String("legsToWin")));
}

QString matchHeaderLine(const QJsonObject &match) {
    return shown(match.value(QLatin1String("phase"))) + QStringLiteral(" · ") + shown(match.value(QLatin1String("label")));
}

QString matchSide(const QJsonObject &match, const QString &side) {
    // A side that is missing or no object reads as an empty object, so the lookup of the name goes
    // on without a test.
    return shown(match.value(side).toObject().value(QLatin1String("name")));
}

QString heatHeaderLine(const KratzerHeat &heat) {
    return QStringLiteral("Kratzer · Runde %1 · %2 ").arg(heat.round).arg(heat.startScore) +
           (heat.doubleOut ? QStringLiteral("Double Out") : QStringLiteral("Single Out"));
}

namespace {
QString attemptPart(const ShootoutTask &task) {
    // Attempt 1 adds nothing, attempt 3 adds " · Durchgang 3".
    return task.attempt >= 2 ? QStringLiteral(" · Durchgang %1").arg(task.attempt) : QString();
}
} // namespace

QString shootoutHeaderLine(const ShootoutTask &task) {
    return QStringLiteral("Kratzer · Runde %1").arg(task.round) + attemptPart(task);
}

QString shootoutInfoLine(const ShootoutTask &task, bool withAttempt) {
    // The board screen leaves the attempt out here, as its header line from shootoutHeaderLine
    // already names it.
    return QStringLiteral("9-Dart-Shootout ") + task.title() + (withAttempt ? attemptPart(task) : QString());
}
