// Лунокрай — the year scan's event windows, and how long a sky seen at one
// minute stays out of their reach.
//
// Each window is defined once here: the detection tests of the year scan
// (InSolarWindow, InMoonWindow) and the fast scan's reachability
// (SolarReach, MoonReach) both read the same constants, and a test checks at
// each window's edges that the two agree. No Qt.
#pragma once

#include <cstdint>

namespace lunokrai {

// ---- The windows ---------------------------------------------------------------

// The solar test passes while the fractional part of the Sun's longitude / 90
// is below kSolarFraction: the longitude lies in [90k, 90k + kSolarWindowWidth)
// degrees, at or just after a solstice or equinox (just before one the
// fraction is near 1).
inline constexpr long double kSolarFraction = 0.00001L;
inline constexpr double kSolarWindowWidth = static_cast<double>(90 * kSolarFraction);  // 0.0009

// The moon tests round the phase (the elongation as a percentage of the full
// circle) to hundredths: 50 is the full-moon window, 0 the new-moon window.
// Rounding to hundredths gives the centre for half a hundredth either side,
// so a window reaches kMoonWindowHalfWidth degrees of elongation either side
// of 180 or of 0 (before 0 the phase is just under 100, which rounds to 100,
// so the new-moon window holds only its upper half).
inline constexpr double kFullMoonPhase = 50;
inline constexpr double kNewMoonPhase = 0;
inline constexpr double kPhaseHalfStep = 0.005;  // percent: half of a hundredth
inline constexpr double kMoonWindowHalfWidth = kPhaseHalfStep * 360 / 100;  // 0.018 degrees

// The detection tests, exactly as the scan applies them.
bool InSolarWindow(double sunLon);
// The phase rounded to hundredths equals centre (kFullMoonPhase or kNewMoonPhase).
bool InMoonWindow(double phase, double centre);
// Elongation(sunLon, moonLon) * 100 / 360, formed in extended precision.
double PhaseOf(double sunLon, double moonLon);

// ---- Reach --------------------------------------------------------------------

// Each window is taken as wider than it is by this much on either side: it
// covers the rounding of the tests' edges (parts per million of a degree) and
// of the arithmetic below, and the library's own noise (its positions a
// minute either side lie up to two ten-millionths of a degree off what its
// speeds say), and leaves the bounds below the whole of the motion; a
// ten-thousandth of a degree is nine seconds of the Sun's motion and under a
// second of the elongation's, so it costs almost no question.
inline constexpr double kWindowMarginDegrees = 0.0001;

// How far, in degrees, a quantity must still move forward (ahead) or back
// (behind) before a window of its test, widened by the margin, is entered;
// both 0 inside it.
struct Reach {
  double ahead;
  double behind;
};

// For the Sun's longitude, the nearest solar window either way. For a
// longitude outside [0, 360) nothing is known: both 0.
Reach SolarReach(double sunLon);
// How much of a moon window the scan still has to reach in its current
// pass (the few minutes the elongation takes to cross it; the next pass,
// a lunation later, is reached whole): all of it; only from its centre on
// (the full-moon window, whose minutes before opposition can report no
// more); or none of it.
enum class WindowPart { kWhole, kFromCentre, kNone };
struct MoonWindowsOpen {
  WindowPart fullMoon = WindowPart::kWhole;
  WindowPart newMoon = WindowPart::kWhole;  // kFromCentre is all of it
};

// For the elongation, the new-moon and full-moon windows either way, as far
// as open leaves them to be reached. The new-moon window is only its upper
// half, from 0 degrees up: below 360 the phase rounds to 100, never to 0.
// For an elongation outside [0, 360] both 0.
Reach MoonReach(double elongation, const MoonWindowsOpen& open = {});

// ---- The bounds of the motion ---------------------------------------------------

// How fast a quantity can move, in degrees and days of Universal Time, for
// every year the scan takes (2 to 3002, the December before included):
// |rate| <= rate and |rate's change| <= acceleration.
struct MotionBound {
  double rate;          // degrees a day
  double acceleration;  // degrees a day, per day
};

// The Sun moves 0.95 to 1.02 degrees a day (fastest at perihelion); the
// elongation 10 to 14.4 (the Moon's 11.8 to 15.4 less the Sun's). The Sun's
// rate changes by its equation of centre, 1.92 degrees over the anomalistic
// year: at most 1.92 * (2 pi / 365.26)^2 = 0.0006 degrees a day per day, with
// nutation and aberration adding parts per million; the Moon's by its
// equation of centre (6.29 degrees, 27.55 days: 0.33), the evection (1.27,
// 31.8 days: 0.05), the variation (0.66, 14.77 days: 0.12) and the smaller
// terms, together less than 0.6 degrees a day per day. The bounds hold with a
// fifth or more to spare (the rates) and two thirds or more (the
// accelerations); the slow drift of the clock correction dT (seconds a year
// at the ends of the range) changes them by far less. A test checks all four
// against the library over the range.
inline constexpr MotionBound kSunMotion{1.2, 0.01};
inline constexpr MotionBound kElongationMotion{20.0, 1.0};
// Kept under their old names for the code that reads them.
inline constexpr double kSunDegreesPerDay = kSunMotion.rate;
inline constexpr double kElongationDegreesPerDay = kElongationMotion.rate;

// The longest step the fast scan takes between two questions, in minutes:
// it only keeps the arithmetic in range, being longer than any stretch
// between two of the Moon's windows (half a lunation, under 16 days).
inline constexpr int64_t kLongestStepMinutes = 20 * 1440;

// What a question tells of a quantity's rate at its own instant: the
// library's speed, which it works out with the position in the same call,
// or nothing (known == false: a stand-in for the library, or a speed beyond
// the rate's bound, which is not believed).
struct RateAtQuestion {
  double rate = 0;  // degrees a day
  bool known = false;
};

// The library's speed as a known rate; unknown where it is none (NaN) or
// beyond bound.rate.
RateAtQuestion RateFromSpeed(double speed, const MotionBound& bound);

// How far the library's speed can be from the rate of its own positions, in
// degrees a day. The library forms it from positions seconds apart; against
// the motion of its positions a minute either side a test finds it within
// 0.00014 over the whole range (FastScanBounds, which fails above 0.0005).
// Seventy times that costs a step a thousandth of its length.
inline constexpr double kSpeedError = 0.01;

// The whole minutes from a question to the first minute at which a quantity
// at reach from its windows can be in one, moving as bound allows: every
// minute before it is out of reach. At least 1 (the next minute is then
// asked), at most kLongestStepMinutes.
//
// Why no window is missed. Let x(t) be the quantity, t in days after the
// question, |x'| <= R and |x''| <= A (bound). Moving at most R, x covers at
// most R t in t days. Where the rate at the question is known, x'(0) lies
// within E = kSpeedError of it, r, and then x'(t) <= r + E + A t, so forward
// x covers at most (r + E) t + A t^2 / 2, and backward at most (E - r) t +
// A t^2 / 2. The window ahead is entered no sooner than the least t at which
// a bound of the forward motion reaches reach.ahead, the window behind no
// sooner than the least t at which one of the backward motion reaches
// reach.behind; every whole minute up to the sooner of the two leaves x at
// most the distance from where it was, which, the margin being taken off
// the distance, is still outside the window; the step is the first whole
// minute after it. Rounding in this arithmetic moves a step by parts per
// billion of a minute, far inside the margin.
int64_t MinutesOutOfReach(const Reach& reach, const MotionBound& bound, const RateAtQuestion& rate);

}  // namespace lunokrai
