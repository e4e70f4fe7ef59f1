// Лунокрай — the status line: the next event of the year on show and the
// time until it.
#include <QLabel>
#include <QTimer>

#include "app/main_window.h"
#include "astro/place.h"
#include "astro/zone.h"
#include "export/next_event.h"

namespace lunokrai {

namespace {

// "через 3 дня 4 часа", "через 5 часов 1 минуту", "через 7 минут": the two
// largest units there are; under a minute, "меньше чем через минуту".
QString TimeUntilText(int64_t seconds) {
  const TimeUntil until = SplitSeconds(seconds);
  const QString days = TForm1::tr("%n день", "time until", static_cast<int>(until.Days));
  const QString hours = TForm1::tr("%n час", "time until", until.Hours);
  const QString minutes = TForm1::tr("%n минуту", "time until", until.Minutes);
  QString parts;
  if (until.Days > 0)
    parts = until.Hours > 0 ? days + QLatin1Char(' ') + hours : days;
  else if (until.Hours > 0)
    parts = until.Minutes > 0 ? hours + QLatin1Char(' ') + minutes : hours;
  else if (until.Minutes > 0)
    parts = minutes;
  else
    return TForm1::tr("меньше чем через минуту");
  return TForm1::tr("через %1").arg(parts);
}

// The current year where the year on show was computed or stored; the
// system's year for a place this system does not know.
int32_t CurrentYearIn(const std::optional<Place>& place) {
  return YearOf(place ? LocalTimeIn(place->zone) : CurrentLocalTime());
}

}  // namespace

void TForm1::ShowNextEvent() {
  if (!yearOnShow_ || yearOnShow_->calendar.Events.empty() ||
      yearOnShow_->calendar.Year != CurrentYearIn(yearOnShow_->place)) {
    StatusLine->clear();
    nextEventTimer_->stop();
    return;
  }
  if (!nextEventTimer_->isActive()) nextEventTimer_->start();
  const int64_t now = UnixSecondsOfReading(CurrentClock()());
  const std::optional<NextEvent> next = NextEventAfter(yearOnShow_->calendar, now);
  if (!next) {
    StatusLine->setText(tr("В этом году событий больше нет"));
    return;
  }
  StatusLine->setText(tr("Следующее событие: %1, %2")
                          .arg(QString::fromStdString(next->Event.Description), TimeUntilText(next->SecondsUntil)));
}

}  // namespace lunokrai
