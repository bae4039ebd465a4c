/*
 * Builds a light or dark colour scheme from one seed colour with the CAM16 colour model. tonalSpot
 * takes the seed's hue, sets up palettes of fixed chroma and asks them for tones; solveToArgb
 * turns hue, chroma and tone into a colour, first by Newton steps and, when those leave sRGB, by a
 * search on the surface of the RGB cube. The forward conversion and the solver share one set of
 * viewing conditions, computed at first use and constant afterwards. Linear RGB and XYZ run from 0
 * to 100 here, not 0 to 1.
 */
#include "color_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace md3 {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = 3.14159265358979323846;

constexpr Mat3 kSrgbToXyz{{{0.41233895, 0.35762064, 0.18051042},
                           {0.2126, 0.7152, 0.0722},
                           {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat3 kXyzToCam16Rgb{{{0.401288, 0.650173, -0.051461},
                               {-0.250268, 1.204414, 0.045854},
                               {-0.002079, 0.048952, 0.953127}}};
constexpr Vec3 kWhiteD65{95.047, 100.0, 108.883};
// Equals the middle row of kSrgbToXyz, so the Y that the solver aims for is the Y that
// lstarFromArgb measures.
constexpr Vec3 kYFromLinrgb{0.2126, 0.7152, 0.0722};

Vec3 mul(const Mat3 &m, const Vec3 &v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 mul(const Mat3 &a, const Mat3 &b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant; the matrix must be invertible.
Mat3 inverse(const Mat3 &m) {
    const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                 h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {{{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
             {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
             {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}}};
}

double signum(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

// fmod keeps the sign of its input, so a negative remainder needs one more turn: -30 gives 330,
// 420 gives 60.
double sanitizeDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    return degrees;
}

// The four added turns keep fmod's input positive for the hue differences passed in, which never
// fall below -2 pi.
double sanitizeRadians(double angle) { return std::fmod(angle + kPi * 8, kPi * 2); }

// A cube root above e and a straight line below it. Both branches give 6/29 at e: kappa * e is 8,
// and (8 + 16) / 116 is the same value.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16) / 116;
}

// Compares the cube with the same e, so it undoes the branch that labF took.
double labInvF(double ft) {
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}

// L* 50 gives 66/116 = 0.569, whose cube puts Y at about 18.42.
double yFromLstar(double lstar) { return 100.0 * labInvF((lstar + 16.0) / 116.0); }

// sRGB component 0..255 to linear 0..100.
double linearized(int component) {
    const double n = component / 255.0;
    return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

// Linear 0..100 to sRGB 0..255, unrounded.
double trueDelinearized(double linear) {
    const double n = linear / 100.0;
    const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

// The clamp absorbs the small overshoot that findResultByJ accepts: a linear 100.01 still becomes
// 255.
int delinearized(double linear) { return std::clamp(int(std::lround(trueDelinearized(linear))), 0, 255); }

// Alpha is fixed at 255, so no result is ever 0, not even black. findResultByJ relies on this to
// use 0 for "no colour".
Argb argbFromRgb(int r, int g, int b) { return 0xff000000u | (Argb(r) << 16) | (Argb(g) << 8) | Argb(b); }

Argb argbFromLinrgb(const Vec3 &l) { return argbFromRgb(delinearized(l[0]), delinearized(l[1]), delinearized(l[2])); }

Vec3 xyzFromArgb(Argb argb) {
    return mul(kSrgbToXyz, Vec3{linearized(int((argb >> 16) & 0xff)), linearized(int((argb >> 8) & 0xff)),
                                linearized(int(argb & 0xff))});
}

// The model's constants that depend on the surroundings and not on the colour, with the matrices
// and the table that the solver needs.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, fLRoot, z;
    Vec3 rgbD;
    Mat3 scaledDiscountFromLinrgb, linrgbFromScaledDiscount;
    std::array<double, 255> criticalPlanes;
};

const ViewingConditions &standardConditions() {
    // The initialiser runs once, at the first call, even when several threads arrive together;
    // later calls only read.
    static const ViewingConditions vc = [] {
        ViewingConditions v{};
        const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
        const double backgroundLstar = 50.0;
        const double surround = 2.0;
        const Vec3 rgbW = mul(kXyzToCam16Rgb, kWhiteD65);
        // A surround of 2 gives f = 1, hence c = 0.69 and nc = 1.
        const double f = 0.8 + surround / 10.0;
        v.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        v.nc = f;
        // Blends between full adaptation, which scales the white's response to 100 (d = 1), and
        // none, a factor of 1 (d = 0).
        for (int i = 0; i < 3; ++i) v.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        v.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        v.n = yFromLstar(backgroundLstar) / kWhiteD65[1];
        v.z = 1.48 + std::sqrt(v.n);
        v.nbb = 0.725 / std::pow(v.n, 0.2);
        v.ncb = v.nbb;
        Vec3 rgbA;
        for (int i = 0; i < 3; ++i) {
            const double af = std::pow(v.fl * v.rgbD[i] * rgbW[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * af / (af + 27.13);
        }
        // The same weighting as p2 in camFromXyz, applied to the white point, so that white comes
        // out with J = 100.
        v.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * v.nbb;
        v.fLRoot = std::pow(v.fl, 0.25);
        // Linear sRGB (0..100) straight to the discounted, luminance-scaled cone space.
        Mat3 scale{};
        for (int i = 0; i < 3; ++i) scale[i][i] = v.rgbD[i] * v.fl / 100.0;
        v.scaledDiscountFromLinrgb = mul(scale, mul(kXyzToCam16Rgb, kSrgbToXyz));
        // Lets findResultByJ go from cone responses back to linear RGB in one product.
        v.linrgbFromScaledDiscount = inverse(v.scaledDiscountFromLinrgb);
        // The linear values halfway between two 8-bit steps.
        for (int i = 0; i < 255; ++i) {
            // Entry i lies between levels i and i + 1, so 256 levels need 255 entries. Entry 0 is
            // 0.5 / 255 / 12.92 * 100, about 0.015.
            const double nrm = (i + 0.5) / 255.0;
            v.criticalPlanes[size_t(i)] =
                (nrm <= 0.040449936 ? nrm / 12.92 : std::pow((nrm + 0.055) / 1.055, 2.4)) * 100.0;
        }
        return v;
    }();
    return vc;
}

// Adapts the cone responses to the white point, compresses them, and derives hue from the opponent
// axes a and b, and lightness and chroma from weighted sums. findResultByJ inverts these formulas,
// so a change here needs its counterpart there.
Cam16 camFromXyz(const Vec3 &xyz) {
    const ViewingConditions &vc = standardConditions();
    const Vec3 rgbC = mul(kXyzToCam16Rgb, xyz);
    Vec3 rgbA;
    for (int i = 0; i < 3; ++i) {
        const double dd = vc.rgbD[i] * rgbC[i];
        // The power is taken of the magnitude and the sign put back below, because std::pow of a
        // negative base with a fractional exponent is NaN.
        const double af = std::pow(vc.fl * std::abs(dd) / 100.0, 0.42);
        rgbA[i] = signum(dd) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
    const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
    const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
    const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
    double hue = std::atan2(b, a) * 180.0 / kPi;
    // atan2 yields -180 to 180, so the lower half moves up by a full turn.
    if (hue < 0) hue += 360.0;
    else if (hue >= 360.0) hue -= 360.0;
    const double ac = p2 * vc.nbb;
    Cam16 cam;
    cam.hue = hue;
    // The exponent c * z is about 1.32 under the standard conditions.
    cam.j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    cam.q = 4.0 / vc.c * std::sqrt(cam.j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // For black, a, b and u are all 0; the 0.305 keeps the division defined and t becomes 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    cam.chroma = alpha * std::sqrt(cam.j / 100.0);
    cam.m = cam.chroma * vc.fLRoot;
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    return cam;
}

// --- Solving for an sRGB colour of given hue, chroma and tone ---

double chromaticAdaptation(double component) {
    // The same compression as in camFromXyz, but the input must already carry the rgbD and fl /
    // 100 factors, which scaledDiscountFromLinrgb applies.
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

// Solves y = 400x / (x + 27.13) for x = 27.13y / (400 - y), then undoes the 0.42 power. The curve
// never reaches 400, so a magnitude beyond that makes the quotient negative and max turns it into
// 0.
double inverseChromaticAdaptation(double adapted) {
    const double abs = std::abs(adapted);
    const double base = std::max(0.0, 27.13 * abs / (400.0 - abs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Gives radians from -pi to pi, while the target hue runs from 0 to 2 pi; comparisons must
// therefore go through inCyclicOrder, which wraps.
double hueOf(const Vec3 &linrgb) {
    const Vec3 sd = mul(standardConditions().scaledDiscountFromLinrgb, linrgb);
    const double rA = chromaticAdaptation(sd[0]), gA = chromaticAdaptation(sd[1]), bA = chromaticAdaptation(sd[2]);
    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// True when turning upwards from a meets b before c. With a = 6, b = 0.1 and c = 1 the distances
// are 0.38 and 1.28, so the order holds across the wrap.
bool inCyclicOrder(double a, double b, double c) { return sanitizeRadians(b - a) < sanitizeRadians(c - a); }

bool bounded(double x) { return 0.0 <= x && x <= 100.0; }

// The n-th corner of the plane of constant Y through the RGB cube, or none.
std::optional<Vec3> nthVertex(double y, int n) {
    // Two channels are pinned to 0 or 100 and the third is solved from Y: red for n 0 to 3, green
    // for 4 to 7, blue for 8 to 11. For y = 50 and n = 5, red is 100, blue is 0 and green is (50 -
    // 21.26) / 0.7152, about 40.2. A solution outside 0 to 100 means that this cube edge misses
    // the plane.
    const double kR = kYFromLinrgb[0], kG = kYFromLinrgb[1], kB = kYFromLinrgb[2];
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - coordA * kG - coordB * kB) / kR;
        if (bounded(r)) return Vec3{r, coordA, coordB};
    } else if (n < 8) {
        const double g = (y - coordB * kR - coordA * kB) / kG;
        if (bounded(g)) return Vec3{coordB, g, coordA};
    } else {
        const double b = (y - coordA * kR - coordB * kG) / kB;
        if (bounded(b)) return Vec3{coordA, coordB, b};
    }
    return std::nullopt;
}

// Narrows the outline of the plane to two corners whose hues enclose targetHue, going upwards from
// left to right. For y strictly between 0 and 100 the plane always cuts the cube, so the -1
// placeholders get replaced.
std::pair<Vec3, Vec3> bisectToSegment(double y, double targetHue) {
    Vec3 left{-1, -1, -1}, right = left;
    double leftHue = 0, rightHue = 0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        const auto mid = nthVertex(y, n);
        if (!mid) continue;
        const double midHue = hueOf(*mid);
        if (!initialized) {
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // While both ends are still the first corner, the interval is the whole circle, but
        // inCyclicOrder would see it as empty. uncut lets the second corner through.
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 lerpPoint(const Vec3 &a, double t, const Vec3 &b) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Finds the cube surface point with this Y and hue, which stands in for a chroma that sRGB can't
// reach. It halves the segment at the critical planes, one channel after another, until the ends
// are at most one plane apart.
Vec3 bisectToLimit(double y, double targetHue) {
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    const auto &planes = standardConditions().criticalPlanes;
    for (int axis = 0; axis < 3; ++axis) {
        // A channel that doesn't vary can't be cut, and t would divide by zero.
        if (left[axis] == right[axis]) continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            // Rounding outwards keeps both ends inside the plane range. A segment from 0 to 100
            // gives planes -1 and 255.
            lPlane = int(std::floor(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::ceil(trueDelinearized(right[axis]) - 0.5));
        } else {
            lPlane = int(std::ceil(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::floor(trueDelinearized(right[axis]) - 0.5));
        }
        // Eight halvings are enough: the widest range, -1 to 255, spans 256 planes.
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1) break;
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const double coordinate = planes[size_t(std::clamp(mPlane, 0, 254))];
            const double t = (coordinate - left[axis]) / (right[axis] - left[axis]);
            // Both ends have the same Y and Y is linear in RGB, so the interpolated point keeps
            // it.
            const Vec3 mid = lerpPoint(left, t, right);
            const double midHue = hueOf(mid);
            // The target stays between left and right. Only the left hue is tracked, because the
            // test never uses the right one.
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton steps on J for the exact chroma; 0 when the colour lies outside sRGB.
Argb findResultByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions &vc = standardConditions();
    // A starting guess only: y = 18.42 starts at J = 47.2.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians), hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Undoes the chroma formula of camFromXyz; the zero tests avoid dividing by a zero J.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // The distance from grey in the a, b plane that produces t at this hue and p2.
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        // Solves the three sums p2, a and b of camFromXyz for the cone responses. For a grey, all
        // three are 460 / 1403 of p2.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 linrgb = mul(vc.linrgbFromScaledDiscount,
                                Vec3{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                                     inverseChromaticAdaptation(bA)});
        // A negative channel means that the colour is outside the cube, so the caller switches to
        // bisectToLimit.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) return 0;
        const double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0) return 0;
        // Stops once Y is within 0.002 of the target; the fifth round is taken as it stands. The
        // upper limit is tested only here, since earlier rounds may overshoot and come back.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) return 0;
            return argbFromLinrgb(linrgb);
        }
        // Treats Y as proportional to J squared, which makes the slope 2 * fnj / j. If fnj is four
        // times y, J shrinks to 0.625 of its value.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

Argb solveToArgb(double hueDegrees, double chroma, double lstar) {
    // Without chroma, or at black or white, hue makes no difference and a grey is the answer. This
    // also keeps y strictly between 0 and 100 for the code below.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999) return argbFromLstar(lstar);
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * kPi;
    const double y = yFromLstar(lstar);
    if (const Argb exact = findResultByJ(hueRadians, chroma, y)) return exact;
    // Hue and tone are kept here and chroma gives way.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace

Cam16 Cam16::fromArgb(Argb argb) { return camFromXyz(xyzFromArgb(argb)); }

double lstarFromArgb(Argb argb) { return 116.0 * labF(xyzFromArgb(argb)[1] / 100.0) - 16.0; }

Argb argbFromLstar(double lstar) {
    // The weights for Y add up to 1, so equal linear channels have exactly that Y. L* 50 becomes
    // level 119.
    const int c = delinearized(yFromLstar(lstar));
    return argbFromRgb(c, c, c);
}

Hct Hct::fromArgb(Argb argb) {
    const Cam16 cam = Cam16::fromArgb(argb);
    return Hct{cam.hue, cam.chroma, lstarFromArgb(argb), argb};
}

// Measures the solved colour again, so the stored values describe the actual 8-bit colour; chroma
// can be well below the request.
Hct Hct::from(double hue, double chroma, double tone) { return fromArgb(solveToArgb(hue, chroma, tone)); }

// Solves afresh at each call, with nothing cached.
Argb TonalPalette::tone(double t) const { return solveToArgb(hue, chroma, t); }

Scheme tonalSpot(Argb seed, bool dark) {
    // The seed's own chroma and tone are dropped, so a pale and a vivid seed of equal hue give the
    // same scheme.
    const double hue = Hct::fromArgb(seed).hue;
    // The third palette is turned by 60 degrees and wrapped, so hue 330 becomes 30. The error
    // palette has a fixed hue and ignores the seed.
    const TonalPalette p{hue, 36.0}, s{hue, 16.0}, t{sanitizeDegrees(hue + 60.0), 24.0}, n{hue, 6.0}, nv{hue, 8.0},
        e{25.0, 84.0};
    // Tones of the standard contrast level: light first, dark second. At this
    // level every pair already keeps its contrast, so no tone needs moving.
    auto pick = [dark](const TonalPalette &pal, double light, double darkTone) {
        return pal.tone(dark ? darkTone : light);
    };
    Scheme sc;
    sc.dark = dark;
    sc.primary = pick(p, 40, 80);
    sc.onPrimary = pick(p, 100, 20);
    sc.primaryContainer = pick(p, 90, 30);
    sc.onPrimaryContainer = pick(p, 10, 90);
    sc.inversePrimary = pick(p, 80, 40);
    // The fixed roles bypass pick and so have the same colours in light and dark.
    sc.primaryFixed = p.tone(90);
    sc.primaryFixedDim = p.tone(80);
    sc.onPrimaryFixed = p.tone(10);
    sc.onPrimaryFixedVariant = p.tone(30);
    sc.secondary = pick(s, 40, 80);
    sc.onSecondary = pick(s, 100, 20);
    sc.secondaryContainer = pick(s, 90, 30);
    sc.onSecondaryContainer = pick(s, 10, 90);
    sc.secondaryFixed = s.tone(90);
    sc.secondaryFixedDim = s.tone(80);
    sc.onSecondaryFixed = s.tone(10);
    sc.onSecondaryFixedVariant = s.tone(30);
    sc.tertiary = pick(t, 40, 80);
    sc.onTertiary = pick(t, 100, 20);
    sc.tertiaryContainer = pick(t, 90, 30);
    sc.onTertiaryContainer = pick(t, 10, 90);
    sc.tertiaryFixed = t.tone(90);
    sc.tertiaryFixedDim = t.tone(80);
    sc.onTertiaryFixed = t.tone(10);
    sc.onTertiaryFixedVariant = t.tone(30);
    sc.error = pick(e, 40, 80);
    sc.onError = pick(e, 100, 20);
    sc.errorContainer = pick(e, 90, 30);
    sc.onErrorContainer = pick(e, 10, 90);
    sc.surface = pick(n, 98, 6);
    sc.surfaceDim = pick(n, 87, 6);
    sc.surfaceBright = pick(n, 98, 24);
    sc.onSurface = pick(n, 10, 90);
    // The container steps move away from the extreme in both modes: light darkens from 100 to 90,
    // dark brightens from 4 to 22.
    sc.surfaceContainerLowest = pick(n, 100, 4);
    sc.surfaceContainerLow = pick(n, 96, 10);
    sc.surfaceContainer = pick(n, 94, 12);
    sc.surfaceContainerHigh = pick(n, 92, 17);
    sc.surfaceContainerHighest = pick(n, 90, 22);
    sc.inverseSurface = pick(n, 20, 90);
    sc.inverseOnSurface = pick(n, 95, 20);
    sc.surfaceVariant = pick(nv, 90, 30);
    sc.onSurfaceVariant = pick(nv, 30, 80);
    sc.outline = pick(nv, 50, 60);
    sc.outlineVariant = pick(nv, 80, 30);
    sc.shadow = n.tone(0);
    sc.scrim = n.tone(0);
    // Copies the finished value, so it has to come after primary is set.
    sc.surfaceTint = sc.primary;
    return sc;
}

} // namespace md3
