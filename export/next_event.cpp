#include "export/next_event.h"

namespace lunokrai {

std::optional<NextEvent> NextEventAfter(const CalendarYear& year, int64_t nowUtSeconds) {
  const CalendarEvent* next = nullptr;
  for (const CalendarEvent& event : year.Events)
    if (event.UtSeconds >= nowUtSeconds && (!next || event.UtSeconds < next->UtSeconds)) next = &event;
  if (!next) return std::nullopt;
  return NextEvent{*next, next->UtSeconds - nowUtSeconds};
}

TimeUntil SplitSeconds(int64_t seconds) {
  const int64_t minutes = seconds / 60;
  return {minutes / 1440, static_cast<int32_t>(minutes / 60 % 24), static_cast<int32_t>(minutes % 60)};
}

}  // namespace lunokrai
