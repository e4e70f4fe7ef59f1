// The scan's windows: the detection tests and the reach agree at every edge,
// and a step never outruns the bounds of the motion; the bounds hold for the
// library over the whole range of years.
#include "astro/scan_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "astro/ephemeris.h"
#include "astro/moment.h"

namespace lunokrai {
namespace {

constexpr double kMinute = 1.0 / 1440;

// The last value from inside towards outside at which a window's test still
// passes, by bisection between a value inside and one outside; the test is
// taken as it stands, so the edge is the test's, to the last bit.
double EdgeOf(const std::function<bool(double)>& passes, double inside, double outside) {
  for (int i = 0; i < 200; ++i) {
    const double middle = inside + (outside - inside) / 2;
    if (middle == inside || middle == outside) break;
    (passes(middle) ? inside : outside) = middle;
  }
  return inside;
}

double Toward(double from, double to) { return std::nextafter(from, to); }

struct EdgeCase {
  const char* name;
  std::function<bool(double)> passes;       // the detection test, of the Sun's longitude or the elongation
  std::function<Reach(double)> reach;       // the reachability of the same quantity
  double inside;                            // a value inside the window
  double outside;                           // a value beyond the edge, outside
};

// At each edge: the last passing value is in reach (no distance either way);
// outside, the distance the reach gives towards that edge is the distance
// to the test's edge less the margin. A window the reach placed elsewhere,
// by as little as its own width, fails here.
TEST(ScanWindows, DetectionAndReachAgreeAtEveryEdge) {
  const auto solar = [](double lon) { return InSolarWindow(lon); };
  const auto full = [](double elongation) { return InMoonWindow(PhaseOf(0, elongation), kFullMoonPhase); };
  const auto fresh = [](double elongation) { return InMoonWindow(PhaseOf(0, elongation), kNewMoonPhase); };
  // Past opposition the full moon's measure starts again from 0.
  const auto pastOpposition = [&](double elongation) { return full(elongation) && PhaseOf(0, elongation) >= 50; };
  const auto moon = [](double elongation) { return MoonReach(elongation); };
  const auto fromOpposition = [](double elongation) {
    return MoonReach(elongation, MoonWindowsOpen{WindowPart::kFromCentre, WindowPart::kWhole});
  };
  const EdgeCase cases[] = {
      {"solar 0, upper", solar, SolarReach, 0.0004, 0.5},
      {"solar 90, lower", solar, SolarReach, 90.0004, 89.5},
      {"solar 90, upper", solar, SolarReach, 90.0004, 90.5},
      {"solar 180, upper", solar, SolarReach, 180.0004, 180.5},
      {"solar 270, lower", solar, SolarReach, 270.0004, 269.5},
      {"solar 270, upper", solar, SolarReach, 270.0004, 270.5},
      {"full moon, lower", full, moon, 180, 179.5},
      {"full moon, upper", full, moon, 180, 180.5},
      {"full moon from opposition, lower", pastOpposition, fromOpposition, 180.009, 179.99},
      {"new moon, upper", fresh, moon, 0.009, 0.5},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double edge = EdgeOf(c.passes, c.inside, c.outside);
    ASSERT_TRUE(c.passes(edge));
    ASSERT_FALSE(c.passes(Toward(edge, c.outside)));
    const Reach atEdge = c.reach(edge);
    EXPECT_TRUE(atEdge.ahead == 0 || atEdge.behind == 0);
    const bool outsideIsAbove = c.outside > c.inside;
    for (const double beyond : {0.0002, 0.0011, 0.002, 0.01, 0.1, 0.4}) {
      SCOPED_TRACE(beyond);
      const double x = outsideIsAbove ? edge + beyond : edge - beyond;
      const Reach r = c.reach(x);
      const double towardEdge = outsideIsAbove ? r.behind : r.ahead;
      EXPECT_NEAR(towardEdge, std::max(0.0, beyond - kWindowMarginDegrees), 1e-9);
    }
  }
}

// The solar window starts at each quarter: just below it the Sun is a whole
// margin-less step away ahead, not behind.
TEST(ScanWindows, JustBeforeAQuarterTheSunsWindowLiesAhead) {
  for (const double quarter : {90.0, 180.0, 270.0}) {
    SCOPED_TRACE(quarter);
    EXPECT_FALSE(InSolarWindow(quarter - 0.01));
    EXPECT_TRUE(InSolarWindow(quarter));
    EXPECT_NEAR(SolarReach(quarter - 0.01).ahead, 0.01 - kWindowMarginDegrees, 1e-9);
  }
  EXPECT_NEAR(SolarReach(359.99).ahead, 0.01 - kWindowMarginDegrees, 1e-9);
  // Outside [0, 360) nothing is known.
  EXPECT_EQ(SolarReach(360).ahead, 0);
  EXPECT_EQ(MoonReach(-1).behind, 0);
}

// Below 360 degrees the phase rounds to 100, not to 0: the new-moon window
// starts at 0 degrees, and just before it the window lies ahead.
TEST(ScanWindows, JustBeforeNewMoonItsWindowLiesAhead) {
  for (const double elongation : {359.99, 359.999, 359.9999}) {
    SCOPED_TRACE(elongation);
    EXPECT_FALSE(InMoonWindow(PhaseOf(0, elongation), kNewMoonPhase));
    EXPECT_NEAR(MoonReach(elongation).ahead, std::max(0.0, 360 - elongation - kWindowMarginDegrees), 1e-9);
  }
  EXPECT_TRUE(InMoonWindow(PhaseOf(0, 0), kNewMoonPhase));
}

// Inside a pass, a part of a moon window that can report no more is not
// reached for: from the full-moon window's centre on, or nothing of the pass,
// whose window is then a turn away either way; the other window is as far
// as ever, and outside a pass its window is reached whole.
TEST(ScanWindows, AMoonWindowsPassIsReachedOnlyWhereItIsOpen) {
  const double m = kWindowMarginDegrees, w = kMoonWindowHalfWidth;
  const MoonWindowsOpen fromOpposition{WindowPart::kFromCentre, WindowPart::kWhole};
  const MoonWindowsOpen fullMoonDone{WindowPart::kNone, WindowPart::kWhole};
  const MoonWindowsOpen newMoonDone{WindowPart::kWhole, WindowPart::kNone};
  struct Case {
    const char* name;
    double elongation;
    MoonWindowsOpen open;
    double ahead, behind;
  };
  const Case cases[] = {
      {"in the full-moon window before opposition, open from it", 179.99, fromOpposition, 0.01 - m, 179.99 - w - m},
      {"at opposition, open from it", 180, fromOpposition, 0, 0},
      {"past the full-moon pass, its window done", 180.005, fullMoonDone, 179.995 - m, 180.005 - w - m},
      {"the new-moon pass done", 0.005, newMoonDone, 180 - w - 0.005 - m, 360 - 180 - w + 0.005 - m},
      {"before the full-moon window, its pass not yet come", 170, fullMoonDone, 10 - w - m, 170 - w - m},
      {"the whole windows", 179.99, MoonWindowsOpen{}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reach r = MoonReach(c.elongation, c.open);
    EXPECT_NEAR(r.ahead, c.ahead, 1e-9);
    EXPECT_NEAR(r.behind, c.behind, 1e-9);
  }
}

// The most a quantity can move in t days, as MinutesOutOfReach's proof bounds
// it, computed here on its own in extended precision.
long double MostMotion(long double t, int sign, const MotionBound& bound, const RateAtQuestion& rate) {
  long double most = bound.rate * t;
  if (rate.known) {
    const long double b = kSpeedError + sign * static_cast<long double>(rate.rate);
    most = std::min(most, std::max(0.0L, b * t + bound.acceleration * t * t / 2));
  }
  return most;
}

// Every minute before the step stays within the bounds, and the step is the
// first minute that may not: one minute more could have reached the window.
// A step one minute too long, or a rate taken below its bound, fails here.
TEST(ScanWindows, AStepIsTheFirstMinuteTheMotionsBoundsLetReachAWindow) {
  struct Case {
    const char* name;
    Reach reach;
    MotionBound bound;
    RateAtQuestion rate;
  };
  const Case cases[] = {
      {"the elongation at the largest rate, 100.4 minutes off", {20.0 * 100.4 / 1440, 170}, kElongationMotion, {}},
      {"the elongation at the largest rate, a window behind", {170, 20.0 * 37.3 / 1440}, kElongationMotion, {}},
      {"the Sun at the largest rate, 1000.6 minutes off", {1.2 * 1000.6 / 1440, 80}, kSunMotion, {}},
      {"the elongation far off, at a known rate", {30, 150}, kElongationMotion, {12.5, true}},
      {"the elongation near, at a fast rate", {0.3, 170}, kElongationMotion, {14.2, true}},
      {"the elongation near, at a slow rate", {0.3, 170}, kElongationMotion, {10.1, true}},
      {"the elongation just past a window, the next half a turn ahead", {179.96, 0.0001}, kElongationMotion, {12.2, true}},
      {"the Sun near an equinox", {0.25, 89}, kSunMotion, {1.01, true}},
      {"the Sun far off", {15, 49}, kSunMotion, {0.96, true}},
      {"a quantity moving back", {170, 0.5}, kElongationMotion, {-13, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t m = MinutesOutOfReach(c.reach, c.bound, c.rate);
    ASSERT_GE(m, 1);
    ASSERT_LT(m, kLongestStepMinutes);
    const long double lastOut = static_cast<long double>(m - 1) / 1440;
    EXPECT_LE(MostMotion(lastOut, +1, c.bound, c.rate), c.reach.ahead * (1 + 1e-12L));
    EXPECT_LE(MostMotion(lastOut, -1, c.bound, c.rate), c.reach.behind * (1 + 1e-12L));
    const long double step = static_cast<long double>(m) / 1440;
    EXPECT_TRUE(MostMotion(step, +1, c.bound, c.rate) > c.reach.ahead ||
                MostMotion(step, -1, c.bound, c.rate) > c.reach.behind);
  }
}

TEST(ScanWindows, InsideAWindowOrFarOffTheStepIsOneMinuteOrTheLongest) {
  EXPECT_EQ(MinutesOutOfReach(Reach{0, 100}, kElongationMotion, {}), 1);
  EXPECT_EQ(MinutesOutOfReach(Reach{100, 0}, kSunMotion, {1, true}), 1);
  EXPECT_EQ(MinutesOutOfReach(Reach{1e-9, 100}, kElongationMotion, {}), 1);
  EXPECT_EQ(MinutesOutOfReach(Reach{89, 89}, kSunMotion, {1, true}), kLongestStepMinutes);
  EXPECT_LT(kWindowMarginDegrees, kMoonWindowHalfWidth);
}

// The rates and their changes from the library, sampled every 53.1 days (so
// at every phase of the Moon's and the Sun's orbits) from the year 2 to 3003:
// the largest change of each quantity over a minute, and the largest second
// difference over a tenth of a day, stay under the bounds; the worst cases
// are printed.
TEST(FastScanBounds, TheBoundsExceedEveryRateAndChangeOfRateTheLibraryGives) {
  SetEphemerisFunction(nullptr);
  const auto jdOf = [](int32_t year, int32_t month) { return JulianDay(BuildMoment(year, month, 1)); };
  const double first = jdOf(1, 12), last = jdOf(3003, 4);
  const auto wrapped = [](double d) { return d - 360 * std::floor(d / 360 + 0.5); };  // -180..180
  const auto sun = [](double jd) { return PlanetLongitude(kSun, jd); };
  const auto elongation = [](double jd) { return Elongation(PlanetLongitude(kSun, jd), PlanetLongitude(kMoon, jd)); };
  const double h = 0.1;
  double sunRate = 0, elongationRate = 0, sunChange = 0, elongationChange = 0, speedError = 0;
  for (double jd = first; jd < last; jd += 53.1) {
    // The library's speeds against the motion of its positions a minute
    // either side (whose own error, the third derivative's, is parts per
    // billion of a degree a day).
    const LongitudeAndSpeed sunNow = PlanetLongitudeAndSpeed(kSun, jd), moonNow = PlanetLongitudeAndSpeed(kMoon, jd);
    const double sunMotion = wrapped(sun(jd + kMinute) - sun(jd - kMinute)) / (2 * kMinute);
    const double elongationMotion = wrapped(elongation(jd + kMinute) - elongation(jd - kMinute)) / (2 * kMinute);
    speedError = std::max({speedError, std::fabs(sunNow.speed - sunMotion),
                           std::fabs(moonNow.speed - sunNow.speed - elongationMotion)});
    sunRate = std::max(sunRate, std::fabs(wrapped(sun(jd + kMinute) - sun(jd))) / kMinute);
    elongationRate = std::max(elongationRate, std::fabs(wrapped(elongation(jd + kMinute) - elongation(jd))) / kMinute);
    const auto second = [&](const std::function<double(double)>& x) {
      return std::fabs(wrapped(x(jd + h) - x(jd)) - wrapped(x(jd) - x(jd - h))) / (h * h);
    };
    sunChange = std::max(sunChange, second(sun));
    elongationChange = std::max(elongationChange, second(elongation));
  }
  std::printf("largest rate: Sun %.6f, elongation %.6f deg/day; largest change of rate: Sun %.6f, elongation %.6f deg/day^2; "
              "largest error of the library's speeds %.2e deg/day\n",
              sunRate, elongationRate, sunChange, elongationChange, speedError);
  EXPECT_LT(speedError, kSpeedError / 20);
  EXPECT_LT(sunRate, kSunMotion.rate);
  EXPECT_LT(elongationRate, kElongationMotion.rate);
  EXPECT_LT(sunChange, kSunMotion.acceleration);
  EXPECT_LT(elongationChange, kElongationMotion.acceleration);
  // The sample reached the fast part of each orbit.
  EXPECT_GT(sunRate, 1.0);
  EXPECT_GT(elongationRate, 14.0);
  EXPECT_GT(elongationChange, 0.3);
}

}  // namespace
}  // namespace lunokrai
