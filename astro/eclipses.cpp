// The eclipse search: the library's lunar and global solar searches, each
// stepped from one eclipse to the next across the stretch.
#include "astro/eclipses.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <functional>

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

// The kind's eclipses within [fromMinute, toMinute] (Unix minutes), in time
// order. A search starts a day before the stretch, so that an eclipse at its
// first minute is not lost to the library's own start test, and a day after
// the last eclipse found; the next eclipse of a kind comes a lunation later
// at the earliest.
void SearchKind(ScanEventKind kind, int64_t fromMinute, int64_t toMinute, EclipseSearch& out) {
  double jd = JdOfUnixSecond(fromMinute * 60) - 1;
  for (;;) {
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
