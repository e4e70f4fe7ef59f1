// Лунокрай — the year scan.
//
// ScanYear steps through every local minute of a year (and, silently, of the
// December before it), asks the ephemeris for the Sun and the Moon, and
// reports solstices, equinoxes, cross-quarter holidays, full and new moons
// and the current minute, in detection order, to the minute.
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
  std::string Name;    // holiday name (HolidayName), empty for moons and now
  std::string Key;     // year-file key: holiday key or "moon<N>"; empty for now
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
  // The current-minute test's clock; empty = CurrentClock(). One that tells
  // the instant marks a local minute that a turned-back clock repeats once,
  // at the occurrence that holds the instant; one of local fields alone
  // marks both.
  Clock clock;
  int threads = 0;  // ephemeris worker threads; 0 = one per core, 1 or less = serial
  // The zone whose local minutes are scanned; empty = Zone::System(), loaded
  // when the scan starts.
  std::optional<Zone> zone;
};

// Scans the year. onDay is called at the start of each day of the year before
// its first minute; onEvent at once for each report. Throws ConversionError
// for a year the calendar cannot build (1 or less and 10001 or more at the
// pre-scan's first minute; 10000 after the pre-scan and one onDay),
// EphemerisError where the library fails, and passes on any exception thrown
// by a callback; after a throw no further callback is made. Whatever the
// number of threads, the callbacks run on the caller's thread and the reports,
// day calls and error are the same, bit for bit.
void ScanYear(int32_t year, const OnScanEvent& onEvent, const OnScanDay& onDay,
              const ScanOptions& options = {});

}  // namespace lunokrai
