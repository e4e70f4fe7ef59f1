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
#include "astro/scan_windows.h"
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

using OnScanEvent = std::function<void(const ScanEvent&)>;
using OnScanDay = std::function<void()>;

struct ScanOptions {
  // The current-minute test's clock; empty = CurrentClock() as the wall clock
  // of the place's zone shows it (ClockInZone). It is read once, and again
  // only where the machine's steady clock shows that the minute of the last
  // reading is over (its seconds tell how much of it was left), so it is
  // read about once per minute of the scan's running time. One that tells
  // the instant marks a local minute that a turned-back clock repeats once,
  // at the occurrence that holds the instant; one of local fields alone
  // marks both.
  Clock clock;
  // Ask the ephemeris at every minute, as the reference for the fast scan
  // and for a stand-in ephemeris whose motion has no bounded rate. The fast
  // scan (the default) asks only at the minutes from which an event window
  // can be reached (astro/scan_windows.h); both give the same reports, day
  // calls and errors.
  bool exhaustive = false;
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
// by a callback; after a throw no further callback is made. The callbacks run
// on the caller's thread; both scan modes give the same reports, day calls
// and error, bit for bit.
void ScanYear(int32_t year, const OnScanEvent& onEvent, const OnScanDay& onDay,
              const ScanOptions& options = {});

}  // namespace lunokrai
