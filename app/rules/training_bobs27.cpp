/*
 * Derives score, end and hit rate from the hits per round on each call, so undo() only has to drop
 * the last round and can also reopen a finished game.
 */
#include "training_bobs27.h"

Bobs27Game::Bobs27Game(QList<int> hits) : hits(std::move(hits)) {}

int Bobs27Game::numberOf(int round) { return round >= 20 ? 25 : qMax(0, round) + 1; }

QString Bobs27Game::labelOf(int round) {
    return round >= 20 ? QStringLiteral("Bull") : QStringLiteral("D") + QString::number(numberOf(round));
}

QList<int> Bobs27Game::history() const {
    QList<int> result;
    int score = startScore;
    for (int i = 0; i < hits.size(); ++i) {
        const int value = valueOf(i);
        // Two hits at D1 give 27 + 2 * 2 = 31; no hit at D2 then takes its value 4 off once, back
        // to 27.
        score += hits[i] > 0 ? hits[i] * value : -value;
        result.append(score);
    }
    return result;
}

int Bobs27Game::score() const {
    const QList<int> h = history();
    return h.isEmpty() ? startScore : h.last();
}

int Bobs27Game::hitCount() const {
    int sum = 0;
    for (int h : hits) sum += h;
    return sum;
}

double Bobs27Game::hitRate() const {
    if (hits.isEmpty()) return 0;
    return double(hitCount()) / (rounds() * 3) * 100;
}

void Bobs27Game::add(int h) {
    if (finished()) throw GameStateError(QStringLiteral("Spiel ist beendet"));
    if (h < 0 || h > 3) throw GameInputError(QStringLiteral("Treffer: 0 bis 3"));
    hits.append(h);
}

void Bobs27Game::undo() {
    if (!hits.isEmpty()) hits.removeLast();
}
