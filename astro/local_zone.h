// Лунокрай — the computer's zone rules, as the year scan needs them: which
// local minutes of a day exist and how far each lies from Universal Time.
#pragma once

#include <cstdint>
#include <vector>

namespace lunokrai {

// One local minute of a day as it occurs on the time line.
struct LocalMinute {
  int32_t minuteOfDay = 0;  // 0 to 1439, local wall-clock time
  int32_t utcOffset = 0;    // seconds east of Greenwich in force at that instant
  int64_t utSecond = 0;     // its start in Universal Time: seconds since 1970-01-01 00:00 UT
};

// Re-reads the zone rules from TZ (tzset). Call before a scan, on one thread.
void LoadZoneRules();

// Replaces out with the local minutes of the day year-month-day under the
// zone rules last loaded, in order of
// Universal Time: a minute that a turned-back clock repeats appears twice,
// a minute that a turned-forward clock skips does not appear. Transitions
// inside an hour are found to the second. For a year outside 1 to 9999, or
// where the C library cannot convert, every minute appears once at offset 0.
// Each minute carries the Universal Time it starts at, offset included.
// Reuses out's storage. Cannot fail but for allocation.
void LocalMinutesOfDay(int32_t year, int32_t month, int32_t day, std::vector<LocalMinute>& out);

// The instants, in seconds since 1970-01-01 00:00 UT (Unix time), at which
// the local wall clock shows year-month-day hour:minute:00 under the zone
// rules last loaded, earliest first: one for an ordinary minute, two for a
// minute that a turned-back clock repeats, none for a minute that a
// turned-forward clock skips. Outside the years 1 to 9999, and for fields
// that name no minute of the day, gives nothing. Cannot fail but for
// allocation.
std::vector<int64_t> UniversalTimesOfLocalMinute(int32_t year, int32_t month, int32_t day,
                                                 int32_t hour, int32_t minute);

// The zone's offset east of Greenwich, in seconds, at the Unix time t;
// 0 where the C library cannot convert. Cannot fail.
int64_t UtcOffsetAt(int64_t unixSeconds);

}  // namespace lunokrai
