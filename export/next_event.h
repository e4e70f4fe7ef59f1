// Лунокрай — the next event of a calculated or stored year from a given
// instant, and the time until it: what a user looks at first. No Qt.
#pragma once

#include <cstdint>
#include <optional>

#include "export/calendar.h"

namespace lunokrai {

struct NextEvent {
  CalendarEvent Event;
  int64_t SecondsUntil = 0;  // from the instant asked about to its start; 0 or more
};

// The year's earliest event that starts at nowUtSeconds or later (of two at
// the same instant, the first in the calendar's order); nothing when every
// event has begun. Cannot fail but for allocation.
std::optional<NextEvent> NextEventAfter(const CalendarYear& year, int64_t nowUtSeconds);

// The time until an event, in whole days, hours and minutes (rounded down).
struct TimeUntil {
  int64_t Days = 0;
  int32_t Hours = 0;
  int32_t Minutes = 0;
  friend bool operator==(const TimeUntil&, const TimeUntil&) = default;
};
TimeUntil SplitSeconds(int64_t seconds);

}  // namespace lunokrai
