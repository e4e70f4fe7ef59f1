// Local days on the Universal Time line, from the C library's zone rules.
#include "astro/local_zone.h"

#include <algorithm>
#include <ctime>

#include "astro/moment.h"

namespace lunokrai {
namespace {

constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kSecondsPerHour = 3'600;
// No zone's offset reaches this far, local mean times of old dates included
// (POSIX TZ strings stop at 24:59:59), so the UT instants of a local day lie
// within this margin around it.
constexpr int64_t kOffsetMargin = 26 * kSecondsPerHour;

// Days from 1 January 1970 to a proleptic Gregorian date (any year).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;                                        // 0..399
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0..365
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                   // 0..146096
  return era * 146'097 + doe - 719'468;
}

// A stretch of Universal Time [begin, end) over which the offset holds.
struct Segment {
  int64_t begin;
  int64_t end;
  int64_t offset;
};

// Appends the whole local minutes of the day starting at dayStart (local
// time counted like Unix time) that fall inside the segment, in time order.
void AppendMinutes(int64_t dayStart, const Segment& s, std::vector<LocalMinute>& out) {
  const int64_t from = std::max(s.begin + s.offset, dayStart) - dayStart;
  const int64_t to = std::min(s.end + s.offset, dayStart + kSecondsPerDay) - dayStart;
  for (int64_t second = (from + 59) / 60 * 60; second < to; second += 60) {
    out.push_back(LocalMinute{static_cast<int32_t>(second / 60), static_cast<int32_t>(s.offset),
                              dayStart + second - s.offset});
  }
}

// The first second in (known, changed] whose offset differs from known's,
// where offset(known) == offset and offset(changed) != offset.
int64_t FindTransition(int64_t known, int64_t changed, int64_t offset) {
  while (changed - known > 1) {
    const int64_t middle = known + (changed - known) / 2;
    if (UtcOffsetAt(middle) == offset) {
      known = middle;
    } else {
      changed = middle;
    }
  }
  return changed;
}

}  // namespace

void LoadZoneRules() { tzset(); }

int64_t UtcOffsetAt(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

// Walks Universal Time across the day with its margins an hour at a time,
// splitting it where the offset changes, and keeps the minutes that land on
// the local day.
void LocalMinutesOfDay(int32_t year, int32_t month, int32_t day, std::vector<LocalMinute>& out) {
  out.clear();
  const int64_t dayStart = DaysFromCivil(year, month, day) * kSecondsPerDay;
  if (year < 1 || year > 9999) {
    for (int32_t minute = 0; minute < 1440; ++minute) {
      out.push_back(LocalMinute{minute, 0, dayStart + int64_t{minute} * 60});
    }
    return;
  }
  const int64_t end = dayStart + kSecondsPerDay + kOffsetMargin;
  Segment segment{dayStart - kOffsetMargin, 0, UtcOffsetAt(dayStart - kOffsetMargin)};
  int64_t probe = segment.begin;
  while (probe < end) {
    const int64_t next = std::min(probe + kSecondsPerHour, end);
    if (UtcOffsetAt(next) == segment.offset) {
      probe = next;
      continue;
    }
    segment.end = FindTransition(probe, next, segment.offset);
    AppendMinutes(dayStart, segment, out);
    segment = Segment{segment.end, 0, UtcOffsetAt(segment.end)};
    probe = segment.begin;
  }
  segment.end = end;
  AppendMinutes(dayStart, segment, out);
}

// The day's minutes as the scan sees them, so that a stored minute converts
// back to the instant the scan gave it.
std::vector<int64_t> UniversalTimesOfLocalMinute(int32_t year, int32_t month, int32_t day,
                                                 int32_t hour, int32_t minute) {
  std::vector<int64_t> instants;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > MonthLength(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59) {
    return instants;
  }
  std::vector<LocalMinute> minutes;
  LocalMinutesOfDay(year, month, day, minutes);
  const int32_t wanted = hour * 60 + minute;
  for (const LocalMinute& m : minutes) {
    if (m.minuteOfDay == wanted) instants.push_back(m.utSecond);
  }
  return instants;
}

}  // namespace lunokrai
