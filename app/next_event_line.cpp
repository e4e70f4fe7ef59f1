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
  const int64_t now = UtSecondOfReading(CurrentClock()());
  StatusLine->setText(QString::fromStdString(NextEventText(NextEventAfter(yearOnShow_->calendar, now))));
}

}  // namespace lunokrai
