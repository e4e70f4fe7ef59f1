// The year scan's windows and the bound of the motion towards them.
#include "astro/scan_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/ephemeris.h"
#include "astro/moment.h"

namespace lunokrai {

namespace {

constexpr double kMinutesPerDay = 1440;

// The distance from x forward to the interval [from, to] and back from x to
// it, on a circle of the given circumference; both 0 inside, and never more
// than a circumference.
Reach ReachOfInterval(double x, double from, double to, double circumference) {
  if (x >= from && x <= to) return {0, 0};
  return {std::fmod(from - x + circumference, circumference), std::fmod(x - to + circumference, circumference)};
}

Reach Nearer(const Reach& a, const Reach& b) { return {std::min(a.ahead, b.ahead), std::min(a.behind, b.behind)}; }

Reach LessMargin(const Reach& r) {
  return {std::max(0.0, r.ahead - kWindowMarginDegrees), std::max(0.0, r.behind - kWindowMarginDegrees)};
}

// The least t >= 0 with b t + a t^2 / 2 >= d (d > 0, a >= 0), or infinity
// where the motion never gets there; in the form that loses no digits.
double TimeToCover(double d, double b, double a) {
  if (a == 0) return b > 0 ? d / b : std::numeric_limits<double>::infinity();
  const double root = std::sqrt(b * b + 2 * a * d);
  return b >= 0 ? 2 * d / (b + root) : (root - b) / a;
}

// The soonest the quantity can have moved d forward (sign +1) or back (-1).
double SoonestCover(double d, int sign, const MotionBound& bound, const RateAtQuestion& rate) {
  const double atMostRate = d / bound.rate;
  if (!rate.known) return atMostRate;
  const double b = kSpeedError + sign * rate.rate;
  return std::max(atMostRate, TimeToCover(d, b, bound.acceleration));
}

// The distance to the part of a window [from, to] that is open, its centre
// at centre: inside a pass that has none open, the window's next pass lies
// a turn ahead and its last a turn behind.
Reach ReachOfWindow(double x, double from, double centre, double to, WindowPart open) {
  if (open == WindowPart::kNone && x >= from && x <= to) return {from + 360 - x, x - to + 360};
  return ReachOfInterval(x, open == WindowPart::kFromCentre ? centre : from, to, 360);
}

}  // namespace

bool InSolarWindow(double sunLon) {
  return FractionalPart(static_cast<long double>(sunLon) / 90) < kSolarFraction;
}

bool InMoonWindow(double phase, double centre) { return RoundToHundredths(phase) == centre; }

double PhaseOf(double sunLon, double moonLon) {
  return static_cast<double>(static_cast<long double>(Elongation(sunLon, moonLon)) * 100 / 360);
}

Reach SolarReach(double sunLon) {
  if (!(sunLon >= 0 && sunLon < 360)) return {0, 0};
  return LessMargin(ReachOfInterval(std::fmod(sunLon, 90.0), 0, kSolarWindowWidth, 90));
}

Reach MoonReach(double elongation, const MoonWindowsOpen& open) {
  if (!(elongation >= 0 && elongation <= 360)) return {0, 0};
  const double full = kFullMoonPhase * 360 / 100;
  const Reach toFull = ReachOfWindow(elongation, full - kMoonWindowHalfWidth, full, full + kMoonWindowHalfWidth,
                                     open.fullMoon);
  const Reach toNew = ReachOfWindow(elongation, 0, 0, kMoonWindowHalfWidth, open.newMoon);
  return LessMargin(Nearer(toFull, toNew));
}

RateAtQuestion RateFromSpeed(double speed, const MotionBound& bound) {
  if (!(std::fabs(speed) <= bound.rate)) return {};
  return RateAtQuestion{speed, true};
}

int64_t MinutesOutOfReach(const Reach& reach, const MotionBound& bound, const RateAtQuestion& rate) {
  if (reach.ahead <= 0 || reach.behind <= 0) return 1;
  const double days = std::min(SoonestCover(reach.ahead, +1, bound, rate),
                               SoonestCover(reach.behind, -1, bound, rate));
  const double minutes = std::floor(days * kMinutesPerDay) + 1;  // the first minute past the last out of reach
  if (!(minutes >= 1)) return 1;
  return minutes >= static_cast<double>(kLongestStepMinutes) ? kLongestStepMinutes : static_cast<int64_t>(minutes);
}

}  // namespace lunokrai
