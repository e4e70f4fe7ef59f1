// «Экспорт в календарь…»: the dialog, its remembered choice, and the years
// gathered for the calendar.
#include "app/calendar_export.h"

#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "astro/moment.h"
#include "astro/units.h"
#include "astro/year_text.h"
#include "export/calculation_record.h"

namespace lunokrai {
namespace {

// A function's static is made at its first use, so setting a handler does not depend on the order
// in which source files are initialised. It starts empty, which means the real dialog.
CalendarExportHandler& ExportHandlerSlot() {
  static CalendarExportHandler handler;
  return handler;
}

// The reminder box's rows.
enum RemindRow { kNoReminder, kAtTheEvent, kBefore };
// The unit box's rows.
enum UnitRow { kSecondsPerHours, kSecondsPerDays };

// The cancel button of the progress dialog ends the scan through this.
struct ExportCancelled {};

}  // namespace

CalendarExportHandler SetCalendarExportHandler(CalendarExportHandler handler) {
  // The handler replaced is handed back, so a caller can restore it later; an empty handler brings
  // the dialog back.
  return std::exchange(ExportHandlerSlot(), std::move(handler));
}

std::optional<CalendarExportChoice> AskCalendarExport(const CalendarExportChoice& proposed) {
  if (ExportHandlerSlot()) return ExportHandlerSlot()(proposed);
  CalendarExportDialog dialog(proposed, QApplication::activeWindow());
  // The choice is read after exec() returns, while the dialog and its boxes still live on this
  // stack frame.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

// ---- The dialog ----------------------------------------------------------------

CalendarExportDialog::CalendarExportDialog(const CalendarExportChoice& proposed, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CalendarExportDialog"));
  setWindowTitle(CalendarExportDialog::tr("Экспорт в календарь"));
  const auto yearBox = [this](const char* name, int32_t value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value, because a spin box clamps to its current range: with the
    // default 0 to 99, the year 2024 would become 99.
    box->setRange(MinCalendarYear, MaxCalendarYear);
    box->setValue(value);
    // Connected only after the value is set. UpdateState() reads every box of the dialog, and most
    // of them do not exist yet at this point.
    connect(box, &QSpinBox::valueChanged, this, &CalendarExportDialog::UpdateState);
    return box;
  };
  from_ = yearBox("FromYear", proposed.from);
  to_ = yearBox("ToYear", proposed.to);
  auto* years = new QHBoxLayout;
  years->addWidget(from_);
  years->addWidget(new QLabel(CalendarExportDialog::tr("по"), this));
  years->addWidget(to_);
  years->addStretch();

  const EventChoice& events = proposed.options.Events;
  const auto kindBox = [this](const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    // Connected after setChecked() for the same reason as the year boxes.
    connect(box, &QCheckBox::toggled, this, &CalendarExportDialog::UpdateState);
    return box;
  };
  holidays_ = kindBox("Holidays", CalendarExportDialog::tr("Праздники"), events.Holidays);
  fullMoons_ = kindBox("FullMoons", CalendarExportDialog::tr("Полнолуния"), events.FullMoons);
  newMoons_ = kindBox("NewMoons", CalendarExportDialog::tr("Новолуния"), events.NewMoons);
  eclipses_ = kindBox("Eclipses", CalendarExportDialog::tr("Затмения"), events.Eclipses);
  auto* kinds = new QVBoxLayout;
  for (QCheckBox* box : {holidays_, fullMoons_, newMoons_, eclipses_}) kinds->addWidget(box);

  remind_ = new QComboBox(this);
  remind_->setObjectName(QStringLiteral("Reminder"));
  // The items stand in the order of RemindRow, whose values are used as row numbers; a new row
  // must be added in both places.
  remind_->addItems({CalendarExportDialog::tr("Без напоминания"), CalendarExportDialog::tr("В момент события"),
                     CalendarExportDialog::tr("Заранее:")});
  amount_ = new QSpinBox(this);
  amount_->setObjectName(QStringLiteral("ReminderAmount"));
  // The smallest lead is 1, since zero before the event is the row «В момент события».
  amount_->setRange(1, 999);
  unit_ = new QComboBox(this);
  unit_->setObjectName(QStringLiteral("ReminderUnit"));
  // Two blank rows, only so that NameUnits() has items to rename; setItemText() does nothing for a
  // row that is not there.
  unit_->addItems({QString(), QString()});
  connect(amount_, &QSpinBox::valueChanged, this, &CalendarExportDialog::NameUnits);
  const Reminder& reminder = proposed.options.Remind;
  // Without a lead time in the proposal, the amount and unit are still set to one day, ready for a
  // user who turns to «Заранее:».
  if (!reminder.Enabled) {
    remind_->setCurrentIndex(kNoReminder);
    amount_->setValue(1);
    unit_->setCurrentIndex(kSecondsPerDays);
  } else if (reminder.SecondsBefore == 0) {
    remind_->setCurrentIndex(kAtTheEvent);
    amount_->setValue(1);
    unit_->setCurrentIndex(kSecondsPerDays);
  } else {
    remind_->setCurrentIndex(kBefore);
    // A lead of whole days is shown in days, any other in hours: 48 hours come back as 2 days, 36
    // hours stay 36 hours. kSecondsPerDays is a row number here, kSecondsPerDay a length in
    // seconds.
    const bool days = reminder.SecondsBefore % kSecondsPerDay == 0;
    unit_->setCurrentIndex(days ? kSecondsPerDays : kSecondsPerHours);
    amount_->setValue(static_cast<int>(reminder.SecondsBefore / (days ? kSecondsPerDay : kSecondsPerHour)));
  }
  // Called directly as well, because setValue() sends no signal when the amount is already that
  // value, as with 1 in a fresh box, and the unit rows would stay blank.
  NameUnits(amount_->value());
  // Connected late, so that setting the row above does not reach UpdateState() before the problem
  // line and the buttons exist. The amount and unit need no such connection: neither can make a
  // choice invalid.
  connect(remind_, &QComboBox::currentIndexChanged, this, &CalendarExportDialog::UpdateState);
  auto* remind = new QHBoxLayout;
  remind->addWidget(remind_);
  remind->addWidget(amount_);
  remind->addWidget(unit_);
  remind->addStretch();

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("Problem"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(CalendarExportDialog::tr("Годы с"), years);
  form->addRow(CalendarExportDialog::tr("События:"), kinds);
  form->addRow(CalendarExportDialog::tr("Напоминание:"), remind);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);
  // Puts the first state in place: a proposal that is not allowed opens with OK disabled and its
  // reason shown.
  UpdateState();
}

CalendarExportChoice CalendarExportDialog::Choice() const {
  CalendarExportChoice choice;
  choice.from = from_->value();
  choice.to = to_->value();
  // The values are matched by position, so their order must follow the fields of EventChoice.
  choice.options.Events = {holidays_->isChecked(), fullMoons_->isChecked(), newMoons_->isChecked(),
                           eclipses_->isChecked()};
  switch (remind_->currentIndex()) {
    case kAtTheEvent: choice.options.Remind = {true, 0}; break;
    case kBefore:
      // The reverse of the constructor's split: 3 with the unit in days gives 3 * 86400 = 259200
      // seconds. The largest lead, 999 days, is 86313600 and fits an int.
      choice.options.Remind = {true, amount_->value() * (unit_->currentIndex() == kSecondsPerDays ? kSecondsPerDay : kSecondsPerHour)};
      break;
    default: choice.options.Remind = {}; break;
  }
  return choice;
}

// The units agree with the amount: «1 день», «2 дня», «5 дней».
void CalendarExportDialog::NameUnits(int amount) {
  // The amount only selects the plural form from the translation; the text has no %n, since the
  // number already stands in the box beside it. "reminder unit" tells translators, and the lookup,
  // which use of the word is meant.
  unit_->setItemText(kSecondsPerHours, CalendarExportDialog::tr("часов", "reminder unit", amount));
  unit_->setItemText(kSecondsPerDays, CalendarExportDialog::tr("дней", "reminder unit", amount));
}

// OK only for a choice a calendar can hold, with a line that says why not.

void CalendarExportDialog::UpdateState() {
  const bool before = remind_->currentIndex() == kBefore;
  amount_->setEnabled(before);
  unit_->setEnabled(before);
  // The check runs on the same value the caller will receive, so OK and the result cannot
  // disagree.
  const CalendarExportChoice choice = Choice();
  QString problem;
  // One problem is shown at a time, the range of years first.
  if (!CalendarRangeAllowed(choice.from, choice.to)) {
    problem = CalendarExportDialog::tr("Годы по порядку, не больше %1 в одном календаре").arg(MaxCalendarYears);
  } else if (choice.options.Events.Empty()) {
    problem = CalendarExportDialog::tr("Выберите хотя бы один вид событий");
  }
  problem_->setText(problem);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

// ---- The years -------------------------------------------------------------------

namespace {

// One year run as Calculate runs it, for the calendar alone: no year file
// is written, since a calendar is what was asked for. Throws ExportCancelled.
CalendarYear ScanForCalendar(int32_t year, const Place& place, QProgressDialog& progress) {
  progress.setLabelText(CalendarExportDialog::tr("Год %1").arg(QString::fromStdString(YearText(year))));
  YearRun run{year, place};
  run.onDay = [&] {
    // One step for each day scanned, matching the maximum, which is a sum of days.
    progress.setValue(progress.value() + 1);
    // The scan runs in the interface thread, so the dialog can repaint and receive a click on
    // «Отмена» only here.
    QApplication::processEvents();
    // Leaves the scan from inside its callback, up to GatherCalendarYears(). ExportCancelled is
    // not a std::exception, so it is not taken for an error there.
    if (progress.wasCanceled()) throw ExportCancelled{};
  };
  YearRunResult result = RunYear(run);
  // A failure reported as a value becomes an exception, so that the loop over the years has one
  // place to record it.
  if (result.error) throw std::runtime_error(*result.error);
  // A member of a local is not moved on return by itself; without std::move the calendar would be
  // copied.
  return std::move(result.calendar);
}

}  // namespace

GatheredYears GatherCalendarYears(QWidget* parent, const CalendarExportChoice& choice,
                                  const std::optional<YearOnShow>& onShow, const Place& place) {
  GatheredYears gathered;
  // The year on show alone is exported as it is shown, in its own place (a
  // loaded year in the place its file records), whatever the settings say.
  if (onShow && choice.from == choice.to && onShow->calendar.Year == choice.from) {
    gathered.years.push_back(onShow->calendar);
    return gathered;
  }
  int days = 0;
  // The counter is wider than the years it counts, so stepping past the last one cannot overflow.
  // For 2023 to 2025 the sum is 365 + 366 + 365 = 1096.
  for (int64_t year = choice.from; year <= choice.to; ++year) days += YearLength(static_cast<int32_t>(year));
  QProgressDialog progress(CalendarExportDialog::tr("Год"), CalendarExportDialog::tr("Отмена"), 0, days, parent);
  progress.setObjectName(QStringLiteral("CalendarExportProgress"));
  progress.setWindowTitle(CalendarExportDialog::tr("Экспорт в календарь"));
  // Shows the dialog at once instead of after Qt's usual delay.
  progress.setMinimumDuration(0);
  // Otherwise reaching the maximum would reset the dialog and hide it; it now stays until this
  // function returns.
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  try {
    for (int64_t year = choice.from; year <= choice.to; ++year) {
      const auto y = static_cast<int32_t>(year);
      // A year on show without a place never equals the place asked for, so it is scanned like the
      // others.
      if (onShow && onShow->calendar.Year == y && onShow->place == place) {
        gathered.years.push_back(onShow->calendar);
        // The skipped scan would have made this many steps; without them the bar would end short.
        progress.setValue(progress.value() + YearLength(y));
        continue;
      }
      gathered.years.push_back(ScanForCalendar(y, place, progress));
      // Reached only after a finished scan, so a cancelled or failed year is not counted.
      ++gathered.scanned;
    }
  } catch (const ExportCancelled&) {
    // Years finished before the stop remain in the result, so a caller has to look at cancelled
    // and error before using them.
    gathered.cancelled = true;
  } catch (const std::exception& error) {
    gathered.error = error.what();
  }
  return gathered;
}

}  // namespace lunokrai
