#include "visit_entry.h"

#include "rules/x01.h"

namespace VisitEntry {

QString typed(const QString &input, const QString &digit) {
    if (digit.size() != 1 || !digit.at(0).isDigit() || input.size() >= 3) return input;
    QString text = input + digit;
    while (text.size() > 1 && text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
    return text;
}

QString tooHigh() { return QStringLiteral("Maximal 180 pro Aufnahme"); }

std::variant<QString, Plan> plan(const ScorerGame &game, int score, std::optional<int> darts) {
    if (score > 180) return tooHigh();
    const Side turn = game.turn().value_or(Side::Home);
    const int rest = game.remaining(turn);
    const std::optional<QStringList> suggestion = game.suggestion();

    Plan p;
    p.score = score;
    p.checkout = score == rest && suggestion.has_value();
    if (p.checkout) {
        if (darts) {
            p.darts = darts;
        } else {
            const auto fewest = minCheckoutDarts(score, game.doubleOut());
            p.askDartsFrom = fewest.value_or(int(suggestion->size()));
        }
    }

    const bool bust = score > rest || rest - score == 1 || (score == rest && !p.checkout);
    if (game.isDouble() && !bust && (score >= 171 || (p.checkout && score >= 100))) {
        p.askThrower = p.checkout ? QStringLiteral("High Finish ") + QString::number(score) + QStringLiteral(" – wer hat gecheckt?")
                                  : QString::number(score) + QStringLiteral(" – wer hat geworfen?");
    }
    return p;
}

std::variant<QString, int> restEntry(const ScorerGame &game, const QString &input, KeyId restKey) {
    if (input.isEmpty()) return QStringLiteral("Erst den Rest eintippen, dann „Rest“") + keyHint(restKey);
    const int score = game.remaining(game.turn().value_or(Side::Home)) - input.toInt();
    if (score < 0) return QStringLiteral("Rest ist größer als der aktuelle Stand");
    return score;
}

std::variant<QString, int> finish(const ScorerGame &game, int n) {
    const int rest = game.remaining(game.turn().value_or(Side::Home));
    const auto minimum = minCheckoutDarts(rest, game.doubleOut());
    if (!minimum) return QString::number(rest) + QStringLiteral(" ist nicht checkbar");
    if (n < *minimum)
        return QString::number(rest) + QStringLiteral(" braucht mindestens ") + QString::number(*minimum) + QStringLiteral(" Darts");
    return rest;
}

QString finishTitle(int n) { return QStringLiteral("Finish mit dem ") + QString::number(n) + QStringLiteral(". Dart"); }
QString finishQuestion(int rest) { return QString::number(rest) + QStringLiteral(" checken?"); }

OrderedJson body(const Request &r) {
    OrderedJson b = OrderedJson::object();
    b.set(QStringLiteral("score"), r.score);
    if (r.darts) b.set(QStringLiteral("darts"), *r.darts);
    if (r.playerId) b.set(QStringLiteral("playerId"), *r.playerId);
    b.set(QStringLiteral("expectedSeq"), r.expectedSeq);
    return b;
}

} // namespace VisitEntry
