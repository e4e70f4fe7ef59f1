// The eclipse search: the library's lunar and global solar searches, each
// stepped from one eclipse to the next across the stretch.
#include "astro/eclipses.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "astro/units.h"

namespace lunokrai {
namespace {

constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT

double JdOfUnixSecond(int64_t second) { return kUnixEpochJd + static_cast<double>(second) / kSecondsPerDay; }

int64_t UnixSecondOfJd(double jd) {
  return static_cast<int64_t>(std::floor((static_cast<long double>(jd) - kUnixEpochJd) * kSecondsPerDay));
}

int64_t FloorMinute(int64_t second) { return second / 60 - (second % 60 < 0 ? 1 : 0); }

// The type the library's result flags name; the lunar search gives one of
// total, partial, penumbral, the solar one of total, annular, hybrid
// (SE_ECL_ANNULAR_TOTAL), partial.
const char* TypeOf(ScanEventKind kind, int32_t flags) {
  if (kind == ekLunarEclipse) {
    if (flags & SE_ECL_TOTAL) return "total";
    if (flags & SE_ECL_PARTIAL) return "partial";
    return "penumbral";
  }
  if (flags & SE_ECL_ANNULAR_TOTAL) return "hybrid";
  if (flags & SE_ECL_TOTAL) return "total";
  if (flags & SE_ECL_ANNULAR) return "annular";
  return "partial";
}

// One search of the library: the next eclipse of the kind from jd on;
// tret[0] is the greatest eclipse (UT). Gives the library's flags, negative
// on failure with its text in error.
int32_t NextEclipse(ScanEventKind kind, double jd, double* tret, char* error) {
  constexpr int32_t kFlags = SEFLG_MOSEPH;
  constexpr int32_t kAnyType = 0;
  constexpr int32_t kForward = 0;
  return kind == ekLunarEclipse ? swe_lun_eclipse_when(jd, kFlags, kAnyType, tret, kForward, error)
                                : swe_sol_eclipse_when_glob(jd, kFlags, kAnyType, tret, kForward, error);
}

// Whether the library answers at the Julian day. Its range is one stretch of
// time, so where it answers at the stretch's last instant, a failure of a
// search lies beyond the stretch.
bool LibraryAnswersAt(double jd) {
  double result[6];
  char error[AS_MAXCH] = {};
  return swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH, result, error) >= 0;
}

// ---- Which lunations can hold an eclipse -------------------------------------------

// The library's searches step through the lunations from the one before
// their start, numbered as in Meeus' Astronomical Algorithms (lunation 0 is
// the new moon of 6 January 2000; the full moon after new moon k is k +
// 0.5), look closer at each whose Moon lies within 21 degrees of a node, and
// work out all the circumstances of the first eclipse they find. The last
// search of a stretch finds the first eclipse past it, at the cost of an
// eclipse's; here the lunations left in the stretch are looked at first,
// with Meeus' own test (chapter 54): the least distance gamma of the Moon's
// shadow axis (solar) or centre (lunar) from the Earth's centre, in Earth
// radii, from the lunation's mean elements. No eclipse of the kind can occur
// where |gamma| exceeds the limit below, with u the umbral cone's radius.
constexpr double kJ2000 = 2451545.0;
constexpr double kSolarGammaLimit = 1.5433;  // no solar eclipse beyond 1.5433 + u
constexpr double kLunarGammaLimit = 1.5573;  // no penumbral eclipse beyond 1.5573 + u
// Meeus' series are good to about a hundredth of an Earth radius against a
// full theory; a tenth more keeps every lunation the library could find an
// eclipse at, which a test checks over the library's range.
constexpr double kGammaMargin = 0.1;
// Days by which a greatest eclipse (Universal Time) can come before the
// lunation's mean moment (dynamical time): the periodic terms move it by
// less than a day, and dT (Terrestrial less Universal Time) is under three
// hours over the library's range.
constexpr double kMeanToGreatestDays = 2;

// The first lunation a search from jd looks at, as the library counts.
int64_t FirstLunationOfSearch(double jd) {
  return static_cast<int64_t>(static_cast<int>((jd - kJ2000) / 365.2425 * 12.3685)) - 1;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The lunation's mean moment (Julian day, dynamical time).
double MeanLunation(double k) {
  const double t = k / 1236.85;
  return 2451550.09765 + 29.530588853 * k + 0.0001337 * t * t - 0.000000150 * t * t * t +
         0.00000000073 * t * t * t * t;
}

// Whether an eclipse can occur at lunation k (k + 0.5 for a full moon).
bool EclipsePossibleAt(double k, double gammaLimit) {
  const double t = k / 1236.85, t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = Radians(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
  const double mm = Radians(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
  const double f = Radians(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
  const double om = Radians(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
  const double f1 = f - Radians(0.02665 * std::sin(om));
  const double p = 0.2070 * e * std::sin(m) + 0.0024 * e * std::sin(2 * m) - 0.0392 * std::sin(mm) +
                   0.0116 * std::sin(2 * mm) - 0.0073 * e * std::sin(mm + m) + 0.0067 * e * std::sin(mm - m) +
                   0.0118 * std::sin(2 * f1);
  const double q = 5.2207 - 0.0048 * e * std::cos(m) + 0.0020 * e * std::cos(2 * m) - 0.3299 * std::cos(mm) -
                   0.0060 * e * std::cos(mm + m) + 0.0041 * e * std::cos(mm - m);
  const double w = std::fabs(std::cos(f1));
  const double gamma = (p * std::cos(f1) + q * std::sin(f1)) * (1 - 0.0048 * w);
  const double u = 0.0059 + 0.0046 * e * std::cos(m) - 0.0182 * std::cos(mm) + 0.0004 * std::cos(2 * mm) -
                   0.0005 * std::cos(m + mm);
  return std::fabs(gamma) <= gammaLimit + u + kGammaMargin;
}

}  // namespace

bool EclipsePossibleAtLunation(ScanEventKind kind, int64_t lunation) {
  return kind == ekLunarEclipse ? EclipsePossibleAt(static_cast<double>(lunation) + 0.5, kLunarGammaLimit)
                                : EclipsePossibleAt(static_cast<double>(lunation), kSolarGammaLimit);
}

namespace {

// Whether a search of the kind from jd can find an eclipse whose greatest
// eclipse comes at or before toJd: some lunation it looks at before then can
// hold one.
bool SearchCanFindBefore(ScanEventKind kind, double jd, double toJd) {
  const double phase = kind == ekLunarEclipse ? 0.5 : 0;
  for (int64_t k = FirstLunationOfSearch(jd);; ++k) {
    if (MeanLunation(static_cast<double>(k) + phase) - kMeanToGreatestDays > toJd) return false;
    if (EclipsePossibleAtLunation(kind, k)) return true;
  }
}

// The kind's eclipses within [fromMinute, toMinute] (Unix minutes), in time
// order. A search starts a day before the stretch, so that an eclipse at its
// first minute is not lost to the library's own start test, and a day after
// the last eclipse found; the next eclipse of a kind comes a lunation later
// at the earliest.
void SearchKind(ScanEventKind kind, int64_t fromMinute, int64_t toMinute, EclipseSearch& out) {
  double jd = JdOfUnixSecond(fromMinute * 60) - 1;
  for (;;) {
    if (!SearchCanFindBefore(kind, jd, JdOfUnixSecond(toMinute * 60 + 59))) return;
    double tret[10] = {};
    char error[AS_MAXCH] = {};
    const int32_t flags = NextEclipse(kind, jd, tret, error);
    if (flags < 0) {
      if (!LibraryAnswersAt(JdOfUnixSecond(toMinute * 60 + 59)) && out.Error.empty()) {
        out.Error = error[0] != '\0' ? error : "the eclipse search failed";
      }
      return;
    }
    const int64_t second = UnixSecondOfJd(tret[0]);
    if (FloorMinute(second) > toMinute) return;
    if (FloorMinute(second) >= fromMinute) {
      out.Eclipses.push_back(Eclipse{FindEclipseType(kind, TypeOf(kind, flags)), second});
    }
    jd = tret[0] + 1;
  }
}

}  // namespace

EclipseSearch FindEclipses(int64_t fromUtSecond, int64_t toUtSecond) {
  EclipseSearch found;
  for (const ScanEventKind kind : EclipseKinds) {
    SearchKind(kind, FloorMinute(fromUtSecond), FloorMinute(toUtSecond), found);
  }
  std::stable_sort(found.Eclipses.begin(), found.Eclipses.end(),
                   [](const Eclipse& a, const Eclipse& b) { return a.UtSecond < b.UtSecond; });
  return found;
}

}  // namespace lunokrai
