#pragma once
// Number texts of the training pages.

#include <QString>
#include <cmath>
#include <optional>

namespace TrainingTexts {

// A share as a whole percent, halves away from zero: "67 %".
inline QString percent(double value) { return QString::number(std::lround(value)) + QStringLiteral(" %"); }
// A record or best value, "–" when there is none.
inline QString orDash(std::optional<int> value) { return value ? QString::number(*value) : QStringLiteral("–"); }

} // namespace TrainingTexts
