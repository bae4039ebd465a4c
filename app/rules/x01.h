#pragma once
// X01 rules: checkout paths, minimum checkout darts, rest marks, throwable
// visit totals and score bands. QtCore only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// ---- Checkout rules ------------------------------------------------------

// A dart's bed: "S1".."S20", "D1".."D20", "T1".."T20", "25", "Bull" (50, a
// double) or "0" for a miss.
using SegmentName = QString;

// The checkout path for a rest, first dart first, or nullptr when there is
// none. The list lives in a process-wide cache: the same question always
// gives the same list object, which callers only read. Master out implies
// double out whatever doubleOut says.
const QStringList *suggestFinish(int rest, int dartsLeft = 3, bool doubleOut = true, bool masterOut = false);

// The fewest darts (1..3) that can finish the rest under the out rule.
std::optional<int> minCheckoutDarts(int rest, bool doubleOut, bool masterOut = false);

// The double-out rests up to 170 that three darts cannot finish.
bool isBogeyRest(int rest);

// The finishing doubles, most preferred first (D20, D16, …, D1, Bull).
const QStringList &doublePreference();

enum class RestMark { None, Finish, Bogey };
RestMark restMark(int rest, bool doubleOut, bool masterOut = false);
QString restMarkName(RestMark mark); // "none", "finish", "bogey"
QString restMarkText(RestMark mark); // "RestMark.none", …

// Points of a bed ("T20" → 60, "Bull" → 50, "0" → 0); nullopt for a text
// that names no bed.
std::optional<int> segmentValue(const QString &segment);

// For tests and benchmarks: forget every cached path.
void resetCheckoutCacheForTests();

// "<score> ist mit drei Darts nicht möglich."
QString impossibleScoreText(int score);

// Whether three darts can make this visit total.
bool isPossibleScore(int n);

// The five score bands "60+", "80+", "100+", "140+", "171+", in this order.
using ScoreBands = QList<QPair<QString, int>>;
// Bands of (bust, score) pairs: each visit that is not a bust counts once, in
// the highest band it reaches.
ScoreBands scoreBandsOf(const QList<QPair<bool, int>> &visits);
