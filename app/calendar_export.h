// Лунокрай — «Экспорт в календарь…»: which years, which events and which
// reminder go into a calendar file, asked in a dialog and remembered in the
// settings file, and the years of the calendar gathered: the year on show as
// it is, every other year scanned as Calculate scans it (its year file left
// alone), with a progress dialog that can cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "astro/place.h"
#include "export/calendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QDialogButtonBox;

namespace lunokrai {

// What the export dialog asks.
struct CalendarExportChoice {
  int32_t from = 0;
  int32_t to = 0;
  CalendarOptions options;
  friend bool operator==(const CalendarExportChoice& a, const CalendarExportChoice& b) {
    return a.from == b.from && a.to == b.to && a.options.Events == b.options.Events &&
           a.options.Remind == b.options.Remind;
  }
};

// Every export question goes through this one handler: it gets the choice
// proposed and gives the one made, or nothing when the user cancelled. The
// default shows CalendarExportDialog. Tests answer instead of a person.
using CalendarExportHandler =
    std::function<std::optional<CalendarExportChoice>(const CalendarExportChoice& proposed)>;
CalendarExportHandler SetCalendarExportHandler(CalendarExportHandler handler);
std::optional<CalendarExportChoice> AskCalendarExport(const CalendarExportChoice& proposed);

// The dialog: the years from and to, the kinds of event, the reminder (none,
// at the event, or a number of hours or days before it). OK is available
// only for a choice a calendar can hold.
class CalendarExportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CalendarExportDialog(const CalendarExportChoice& proposed, QWidget* parent = nullptr);
  CalendarExportChoice Choice() const;

 private:
  void UpdateState();
  void NameUnits(int amount);

  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
  QCheckBox* holidays_ = nullptr;
  QCheckBox* fullMoons_ = nullptr;
  QCheckBox* newMoons_ = nullptr;
  QCheckBox* eclipses_ = nullptr;
  QComboBox* remind_ = nullptr;
  QSpinBox* amount_ = nullptr;
  QComboBox* unit_ = nullptr;
  QLabel* problem_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The year on show: its calendar, the place it is shown in (nothing: a
// loaded year whose zone this system does not know), why it has no
// calendar file where it has none (calendarRefusal, empty otherwise), and
// the year file it was written to or loaded from (empty: none).
struct YearOnShow {
  CalendarYear calendar;
  std::optional<Place> place;
  QString calendarRefusal;
  std::string yearFile;
};

// What gathering the years gave.
struct GatheredYears {
  std::vector<CalendarYear> years;
  int scanned = 0;  // the years scanned for the calendar (not the year on show)
  bool cancelled = false;
  std::optional<std::string> error;  // a scan failed
};

// The calendars of the years choice.from to choice.to in the place: the year
// on show alone as it is, in its own place; in a range, the year on show as
// it is where its place is this place, every other year run as Calculate
// runs it (RunYear, processEvents once per scanned day) but without a year
// file: the export writes the calendar and nothing else. A progress dialog
// shows the year and its days; its «Отмена» ends the gathering (cancelled).
// Stops at the first failure (error).
GatheredYears GatherCalendarYears(QWidget* parent, const CalendarExportChoice& choice,
                                  const std::optional<YearOnShow>& onShow, const Place& place);

}  // namespace lunokrai
