/*
 * Finds the earliest event not yet begun by scanning the whole year, so the events need no order,
 * and words the wait: NextEventText hands the seconds to TimeUntilText, which splits them with
 * SplitSeconds.
 */
#include "export/next_event.h"

#include "astro/events.h"

namespace lunokrai {

std::optional<NextEvent> NextEventAfter(const CalendarYear& year, int64_t nowUtSecond) {
  const CalendarEvent* next = nullptr;
  // The strict comparison between candidates keeps the first of equal instants.
  for (const CalendarEvent& event : year.Events)
    if (event.UtSecond >= nowUtSecond && (!next || event.UtSecond < next->UtSecond)) next = &event;
  if (!next) return std::nullopt;
  return NextEvent{*next, next->UtSecond - nowUtSecond};
}

TimeUntil SplitSeconds(int64_t seconds) {
  // Leftover seconds are dropped here: 93784 seconds make 1563 minutes, giving 1 day, 2 hours and
  // 3 minutes.
  const int64_t minutes = seconds / 60;
  return {minutes / 1440, static_cast<int32_t>(minutes / 60 % 24), static_cast<int32_t>(minutes % 60)};
}

std::string TimeUntilText(int64_t seconds) {
  const TimeUntil until = SplitSeconds(seconds);
  const std::string days = TranslatedCount(QT_TRANSLATE_N_NOOP("Events", "%n день"), static_cast<int>(until.Days));
  const std::string hours = TranslatedCount(QT_TRANSLATE_N_NOOP("Events", "%n час"), until.Hours);
  const std::string minutes = TranslatedCount(QT_TRANSLATE_N_NOOP("Events", "%n минуту"), until.Minutes);
  std::string parts;
  // Minutes are left out once there are days, even at zero hours: 1 day, 0 hours and 5 minutes
  // reads as one day.
  if (until.Days > 0)
    parts = until.Hours > 0 ? days + ' ' + hours : days;
  else if (until.Hours > 0)
    parts = until.Minutes > 0 ? hours + ' ' + minutes : hours;
  else if (until.Minutes > 0)
    parts = minutes;
  else
    return Translated(QT_TRANSLATE_NOOP("Events", "меньше чем через минуту"));
  return Translated(QT_TRANSLATE_NOOP("Events", "через %1"), parts);
}

std::string NextEventText(const std::optional<NextEvent>& next) {
  if (!next) return Translated(QT_TRANSLATE_NOOP("Events", "В этом году событий больше нет"));
  return Translated(QT_TRANSLATE_NOOP("Events", "Следующее событие: %1, %2"),
                    {next->Event.Description, TimeUntilText(next->SecondsUntil)});
}

}  // namespace lunokrai
