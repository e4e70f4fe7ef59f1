// Лунокрай — the next event of a calculated or stored year from a given
// instant, and the time until it: what a user looks at first. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "export/calendar.h"

namespace lunokrai {

struct NextEvent {
  CalendarEvent Event;
  int64_t SecondsUntil = 0;  // from the instant asked about to its start; 0 or more
};

// The year's earliest event that starts at nowUtSecond or later (of two at
// the same instant, the first in the calendar's order); nothing when every
// event has begun. Cannot fail but for allocation.
std::optional<NextEvent> NextEventAfter(const CalendarYear& year, int64_t nowUtSecond);

// The time until an event, in whole days, hours and minutes (rounded down).
struct TimeUntil {
  int64_t Days = 0;
  int32_t Hours = 0;
  int32_t Minutes = 0;
  friend bool operator==(const TimeUntil&, const TimeUntil&) = default;
};
TimeUntil SplitSeconds(int64_t seconds);

// The time until an event as a user reads it, in the two largest units there
// are, each in its plural form: "через 3 дня 4 часа", "через 5 часов 1
// минуту", "через 7 минут"; under a minute, "меньше чем через минуту". In
// the user's language (Translated). Cannot fail but for allocation.
std::string TimeUntilText(int64_t seconds);

// The next event and the time until it, as the window's status line and
// `lunokrai-scan --next` tell it: "Следующее событие: Йоль: 21.12.2026
// 20:51:00, через 4 дня 1 час"; with none, "В этом году событий больше нет".
std::string NextEventText(const std::optional<NextEvent>& next);

}  // namespace lunokrai
