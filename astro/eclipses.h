// Лунокрай — the eclipses of a stretch of Universal Time.
//
// Every lunar eclipse (penumbral, partial, total) and every solar eclipse
// anywhere on Earth (partial, annular, hybrid, total) whose greatest eclipse
// falls within the stretch, as the Swiss Ephemeris' own eclipse searches
// (swe_lun_eclipse_when, swe_sol_eclipse_when_glob) find them with its
// built-in analytic ephemeris (SEFLG_MOSEPH): their steps are taken as far as
// the greatest eclipse and its type, which is all the scan uses of them, and
// the rest is left to the library's own search. This is a use of the library of its own,
// beside the scan's minute-by-minute longitudes (astro/ephemeris.h), and is
// not affected by that module's test seam. The library keeps its state per
// thread, so searches may run on several threads at once. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/events.h"

namespace lunokrai {

struct Eclipse {
  const EclipseType* Type = nullptr;  // a row of EclipseTypes: kind, type, name
  // The instant of greatest eclipse, in seconds since 1970-01-01 00:00 UT
  // (Unix time), rounded down: its minute is FloorDivide(UtSecond, kSecondsPerMinute).
  int64_t UtSecond = 0;
  // The same instant as the library gives it: a Julian day (UT).
  double Jd = 0;
  friend bool operator==(const Eclipse&, const Eclipse&) = default;
};

struct EclipseSearch {
  std::vector<Eclipse> Eclipses;  // in time order, lunar and solar merged
  // The library's text where it failed for an instant within the stretch;
  // empty when the search went through. Eclipses holds what was found
  // before the failure.
  std::string Error;
};

// The eclipses whose greatest eclipse's minute lies within the Unix times
// [fromUtSecond, toUtSecond]. Each search stops at the stretch's end: a
// failure of the library for an instant beyond it (the end of its range,
// April 3003) is no failure. Never throws but for allocation. Costs about a
// third of a millisecond per eclipse (bench/eclipse_bench); lunations that
// cannot hold an eclipse are not searched.
EclipseSearch FindEclipses(int64_t fromUtSecond, int64_t toUtSecond);

// The same eclipses found by the library's whole searches alone, one after
// the other, each of which also works out every contact of its eclipse: the
// reference that FindEclipses is held to, eclipse for eclipse and second for
// second. Several times slower.
EclipseSearch FindEclipsesWithWholeSearches(int64_t fromUtSecond, int64_t toUtSecond);

// Whether an eclipse of the kind (ekLunarEclipse or ekSolarEclipse) can occur
// at the lunation, numbered as in Meeus' Astronomical Algorithms: 0 is the
// new moon of 6 January 2000, and the full moon after new moon k belongs to
// k. False only where the Moon passes too far from a node; FindEclipses
// does not search such a lunation. Cannot fail.
bool EclipsePossibleAtLunation(ScanEventKind kind, int64_t lunation);

// The Julian days (UT) at which the total solar eclipse greatest at
// greatestJd (UT, as the library's search gives it) begins and ends to be
// total anywhere on the Earth, as the library's search works them out
// (its tret[4] and tret[5]): FindEclipses tells a hybrid eclipse by them.
// Nothing where the library fails or its steps would go on with moments not
// worked out here.
struct TotalityEnds {
  double begin;
  double end;
};
std::optional<TotalityEnds> TotalityBeginsAndEnds(double greatestJd);

}  // namespace lunokrai
