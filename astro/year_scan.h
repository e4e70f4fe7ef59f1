// Лунокрай — the year scan.
//
// ScanYear steps through every local minute of a year (and, silently, of the
// December before it), asks the ephemeris for the Sun and the Moon, and
// reports solstices, equinoxes, cross-quarter holidays, full and new moons
// and the current minute, in detection order, to the minute. It also reports
// the year's lunar and solar eclipses (astro/eclipses.h): those whose
// greatest eclipse falls within the Universal-Time span of the year's own
// scanned minutes (the silent December pre-scan is no part of it: its
// eclipses belong to the year before), each at the scanned minute whose
// Universal Time is the greatest eclipse's minute, after the minute's other
// reports. They are searched once, before the first minute, and need no
// ephemeris at any minute, so both scan modes report them alike.
//
// Minutes are local civil time in the scan's zone (the system's, or a named
// zone given in ScanOptions); the ephemeris is asked about the Universal
// Time of each, by the zone's rules in force at that minute. Local minutes
// that a turned-back clock repeats are scanned twice, in time order; those a
// turned-forward clock skips are not scanned, so every minute of Universal
// Time is scanned once. Each report carries the Universal Time of the minute
// it was found at. A cross-quarter holiday comes CrossQuarterDelay of elapsed
// time after its full-moon minute: it is reported at the scanned minute whose
// Universal Time is the first at or after that moment's minute, whatever the
// clock changes in between.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "astro/events.h"
#include "astro/moment.h"
#include "astro/place.h"
#include "astro/zone.h"

namespace lunokrai {

// One report. A plain value: the scan keeps nothing of it after the call.
struct ScanEvent {
  ScanEventKind Kind = ekNow;
  Moment When = 0;     // the scanned local minute
  // The Universal Time of the scanned minute at which the report was made, in
  // whole minutes since 1970-01-01 00:00 UT (Unix time / 60, rounded down).
  // Under UTC it is When's own minute.
  int64_t UtMinute = 0;
  double Angle = 0;    // 270 + 360 * MinuteOfYear / (YearLength * 1440)
  std::string Name;    // holiday (HolidayName) or eclipse (EclipseName) name, empty for moons and now
  std::string Key;     // year-file key: holiday key, "moon<N>", "lunar<N>" or "solar<N>"; empty for now
  std::string Type;    // an eclipse's year-file type ("total", ...); empty for the other kinds
  std::string Label;   // the mark's label
  friend bool operator==(const ScanEvent&, const ScanEvent&) = default;
};

// 19 days 21 h 56 min 35.52 s (elapsed time, in milliseconds) from the first
// full-moon-window minute after a solstice or equinox to its cross-quarter
// holiday.
constexpr int64_t CrossQuarterDelay = 1'720'595'520;

// ---- The fast scan's bounds ----------------------------------------------------

// The detection windows, in degrees: the solar test passes while the Sun's
// longitude lies in [90k, 90k + 0.0009); the new-moon test while the
// elongation lies in [0, 0.018], the full-moon test within 0.018 of 180.
inline constexpr double kSolarWindowWidth = 0.0009;
inline constexpr double kMoonWindowHalfWidth = 0.018;

// Upper bounds of how fast the Sun's longitude and the elongation change, in
// degrees per day of Universal Time, for every year the scan takes
// (kFirstScanYear to kLastScanYear). The Sun moves 0.95 to 1.02 degrees a day (fastest at perihelion),
// the elongation 10 to 15.5 (the Moon's 11.8 to 15.4 less the Sun's), so
// both bounds hold with a fifth or more to spare; the apparent longitudes'
// aberration and nutation and the slow drift of the clock correction dT
// (seconds a year at the ends of the range) change the rates by far less.
// A test checks them against the library over the range.
inline constexpr double kSunDegreesPerDay = 1.2;
inline constexpr double kElongationDegreesPerDay = 20.0;
// Each window is taken as wider than it is by this much on either side: it
// covers the rounding of the tests' edges (parts per million of a degree)
// and leaves the rates' bound the whole of the motion; a thousandth of a
// degree is about a minute and a half of the Sun's motion and six seconds of
// the elongation's, so it costs almost nothing.
inline constexpr double kWindowMarginDegrees = 0.001;

using OnScanEvent = std::function<void(const ScanEvent&)>;
using OnScanDay = std::function<void()>;

struct ScanOptions {
  // The current-minute test's clock; empty = CurrentClock() as the wall clock
  // of the place's zone shows it (ClockInZone). One that tells
  // the instant marks a local minute that a turned-back clock repeats once,
  // at the occurrence that holds the instant; one of local fields alone
  // marks both.
  Clock clock;
  // Ask the ephemeris at every minute, as the reference for the fast scan
  // and for a stand-in ephemeris whose motion has no bounded rate. The fast
  // scan (the default) asks only at the minutes from which an event window
  // can be reached; both give the same reports, day calls and errors.
  bool exhaustive = false;
  // The exhaustive scan's ephemeris worker threads; 0 = one per core, 1 or
  // less = serial. The fast scan runs on the caller's thread alone.
  int threads = 0;
  // The zone whose local minutes are scanned and the wheel that names the
  // holidays (SolarHolidaysOf, CrossQuarterHolidaysOf; the moments are the
  // same in either); empty = DefaultPlace(), loaded when the scan starts.
  std::optional<Place> place;
};

// Scans the year. onDay is called at the start of each day of the year before
// its first minute; onEvent at once for each report. Throws ConversionError
// for a year the calendar cannot build (1 or less and 10001 or more at the
// pre-scan's first minute; 10000 after the pre-scan and one onDay),
// EphemerisError where the library fails (a failure of the eclipse search
// within the year's span after the last minute, if the scan itself got
// there), and passes on any exception thrown
// by a callback; after a throw no further callback is made. Whatever the
// number of threads, the callbacks run on the caller's thread and the reports,
// day calls and error are the same, bit for bit.
void ScanYear(int32_t year, const OnScanEvent& onEvent, const OnScanDay& onDay,
              const ScanOptions& options = {});

}  // namespace lunokrai
