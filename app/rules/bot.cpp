/*
 * Simulates a computer player's darts. playVisit throws up to three: aim picks a target from the
 * rest and the darts left, throwAt scatters the dart around the target's point, and dartAt reads
 * the bed it landed in. What was hit, not what was aimed at, changes the rest and so the next aim.
 * Randomness enters only through the RandomSource, four numbers per dart.
 */
#include "bot.h"

#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace {

// Clockwise from the top.
constexpr int kBoardOrder[20] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};

// Degrees counterclockwise from the positive x axis, as cos and sin expect: 20 at position 0 lies
// at 90, and 6 at position 5 lies at 0.
double angleOf(int number) {
    int position = -1;
    for (int i = 0; i < 20; ++i)
        if (kBoardOrder[i] == number) position = i;
    return 90.0 - 18.0 * position;
}

BotDart dartOf(const SegmentName &segment) {
    const bool isDouble = segment.startsWith(QLatin1Char('D')) || segment == QLatin1String("Bull");
    return BotDart{segment, segmentValue(segment).value_or(0), isDouble};
}

// The finishing doubles without the bull, in their order of preference.
const QList<int> &setupDoubles() {
    static const QList<int> values = [] {
        QList<int> list;
        for (const QString &name : doublePreference())
            if (name != QLatin1String("Bull")) list.append(segmentValue(name).value_or(0));
        return list;
    }();
    return values;
}

} // namespace

QString BotLevel::avgLabel() const {
    return QStringLiteral("Ø ") + QString::number(avgFrom) + QStringLiteral("–") + QString::number(avgTo);
}

const QList<BotLevel> &BotLevel::all() {
    static const QList<BotLevel> levels = {
        {QStringLiteral("kreisklasse"), QStringLiteral("Kreisklassen-Kalle"), QStringLiteral("Kreisklasse"), 30, 35, 26.8},
        {QStringLiteral("kreisliga"), QStringLiteral("Kreisliga-Klaus"), QStringLiteral("Kreisliga"), 40, 45, 20.3},
        {QStringLiteral("bezirksliga"), QStringLiteral("Bezirksliga-Bernd"), QStringLiteral("Bezirksliga"), 50, 55, 16.0},
        {QStringLiteral("oberliga"), QStringLiteral("Oberliga-Oli"), QStringLiteral("Oberliga"), 60, 65, 13.25},
        {QStringLiteral("bundesliga"), QStringLiteral("Bundesliga-Bruno"), QStringLiteral("Bundesliga"), 70, 75, 11.1},
    };
    return levels;
}

const BotLevel *BotLevel::byId(const QString &id) {
    for (const BotLevel &level : all())
        if (level.levelId == id) return &level;
    return nullptr;
}

// Captures the generator by pointer, so it must outlive every copy of the returned function.
RandomSource randomSourceOf(QRandomGenerator &generator) {
    return [g = &generator] { return g->generateDouble(); };
}

Bot::Bot(const BotLevel &level, RandomSource random, double doubleSpread)
    : doubleSpread(doubleSpread), m_level(level), m_random(std::move(random)) {}

// Box-Muller transform. The source may return 0 but not 1, so 1 - u1 stays above 0 and the
// logarithm finite.
double Bot::gauss() {
    const double u1 = m_random();
    const double u2 = m_random();
    return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

SegmentName Bot::aim(int rest, int dartsLeft, bool doubleOut, bool masterOut) const {
    doubleOut = doubleOut || masterOut;
    if (rest <= (masterOut ? 180 : 170)) {
        if (const QStringList *path = suggestFinish(rest, dartsLeft, doubleOut, masterOut)) return path->first();
        // With the double worth 40, a rest of 58 gives diff 18 and the aim S18, while 97 gives
        // diff 57 and T19.
        if (doubleOut && rest <= 100) {
            // Leave a double: a single or the outer bull first, a treble second.
            for (int d : setupDoubles()) {
                const int diff = rest - d;
                if (diff >= 1 && diff <= 20) return QStringLiteral("S") + QString::number(diff);
                if (diff == 25) return QStringLiteral("25");
            }
            for (int d : setupDoubles()) {
                const int diff = rest - d;
                if (diff >= 21 && diff <= 60 && diff % 3 == 0) return QStringLiteral("T") + QString::number(diff / 3);
            }
        }
    }
    // With double out these aims leave at least 2 from any rest above 2: 62 - 60 and 22 - 20 leave
    // 2, and 9 aims at S7. Without it the rest may reach 0, hence the lower limit of 60.
    if (rest >= 62) return QStringLiteral("T20");
    if (!doubleOut && rest >= 60) return QStringLiteral("T20");
    if (rest >= 22) return QStringLiteral("S20");
    return QStringLiteral("S") + QString::number(std::clamp(doubleOut ? rest - 2 : rest, 1, 20));
}

BotDart Bot::throwAt(const SegmentName &target) {
    const QPointF p = aimPoint(target);
    const bool dbl = target.startsWith(QLatin1Char('D')) || target == QLatin1String("Bull");
    const double s = dbl ? m_level.sigmaMm * doubleSpread : m_level.sigmaMm;
    const double g1 = gauss();
    const double g2 = gauss();
    return dartAt(p.x() + g1 * s, p.y() + g2 * s);
}

BotVisit Bot::playVisit(int rest, bool doubleOut, bool masterOut, bool needsIn) {
    if (masterOut) doubleOut = true;
    int left = rest;
    bool in = !needsIn;
    BotVisit visit;
    for (int i = 0; i < 3; ++i) {
        const SegmentName target = in ? aim(left, 3 - i, doubleOut, masterOut) : QStringLiteral("D20");
        const BotDart dart = throwAt(target);
        visit.darts.append(dart);
        // Before the double in, a dart that is no double is recorded but leaves the rest alone;
        // the first double falls through and counts itself.
        if (!in && !dart.isDouble) continue;
        if (dart.value == left &&
            (!doubleOut || dart.isDouble || (masterOut && dart.segment.startsWith(QLatin1Char('T'))))) {
            visit.points = rest;
            visit.checkout = true;
            return visit;
        }
        left -= dart.value;
        // With double out, hitting the rest exactly on a bed that may not finish also ends here:
        // 20 left and S20 give 0, a bust. The points include the bust dart, so 40 with S20 twice
        // reports 40.
        if (left < 0 || (doubleOut && left <= 1)) {
            visit.points = rest - left;
            visit.bust = true;
            return visit;
        }
        in = true;
    }
    visit.points = rest - left;
    return visit;
}

QPointF aimPoint(const SegmentName &target) {
    if (target == QLatin1String("Bull") || target == QLatin1String("25")) return {0, 0};
    const QChar kind = target.isEmpty() ? QChar() : target.front();
    // Each radius is the middle of its bed as dartAt measures it: 103 for 99 to 107, 166 for 162
    // to 170, 134.5 for the single between them.
    const double r = kind == QLatin1Char('T') ? 103 : kind == QLatin1Char('D') ? 166 : 134.5;
    const double phi = angleOf(target.mid(1).toInt()) * std::numbers::pi / 180.0;
    return {r * std::cos(phi), r * std::sin(phi)};
}

BotDart dartAt(double x, double y) {
    const double d = std::hypot(x, y);
    if (d <= 6.35) return dartOf(QStringLiteral("Bull"));
    if (d <= 15.9) return dartOf(QStringLiteral("25"));
    if (d > 170) return dartOf(QStringLiteral("0"));
    const double theta = std::atan2(y, x) * 180.0 / std::numbers::pi;
    // Turns the angle clockwise from the top and adds half a sector, so that 20 spans both sides
    // of the top. The point (100, 0) gives 99, sector 5 and the number 6.
    double a = std::fmod(90.0 - theta + 9.0, 360.0);
    if (a < 0) a += 360.0;
    const int sector = std::min(int(a / 18.0), 19); // a may round up to 360
    const QString number = QString::number(kBoardOrder[sector]);
    if (d >= 162) return dartOf(QStringLiteral("D") + number);
    if (d >= 99 && d <= 107) return dartOf(QStringLiteral("T") + number);
    return dartOf(QStringLiteral("S") + number);
}
