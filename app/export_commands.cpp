// Лунокрай — the window's «Файл» commands that take the year on show out of
// the program: the calendar file, the picture and the printed page. They ask
// where, call export/ and tell what became of it.
#include <stdexcept>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

#include "app/calendar_export.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "astro/year_text.h"
#include "dial/panel_picture.h"
#include "export/calendar.h"
#include "export/picture.h"

namespace lunokrai {

namespace {

QAction* NewCommand(QObject* parent, const char* name, const QString& text, const QKeySequence& shortcut) {
  auto* action = new QAction(text, parent);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(shortcut);
  action->setEnabled(false);
  return action;
}

QStringList LinesOf(const QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

// The pictures «Сохранить изображение…» offers: PNG at three scales, and SVG.
// The chosen file name's ending decides between PNG and SVG
// (PictureFormatOf); a PNG filter gives the scale.
struct PictureKind {
  QString filter;
  double scale;
};

std::vector<PictureKind> PictureKinds() {
  std::vector<PictureKind> kinds;
  for (const int scale : {1, 2, 4}) {
    kinds.push_back({TForm1::tr("Изображение PNG %1×, %2 × %3 (*.png)")
                         .arg(scale)
                         .arg(dial::ScaledSide(dial::PanelWidth, scale))
                         .arg(dial::ScaledSide(dial::PanelHeight, scale)),
                     double(scale)});
  }
  if (SvgPicturesWritten()) kinds.push_back({TForm1::tr("Рисунок SVG (*.svg)"), 1.0});
  return kinds;
}

double ScaleOfFilter(const std::vector<PictureKind>& kinds, const QString& filter) {
  for (const PictureKind& kind : kinds)
    if (kind.filter == filter) return kind.scale;
  return 1.0;
}

QString CalendarSavedMessage(const QString& path, const GatheredYears& gathered, const EventChoice& events) {
  std::size_t count = 0;
  std::vector<LeftOutEntry> leftOut;
  for (const CalendarYear& year : gathered.years) {
    for (const CalendarEvent& event : year.Events) count += events.Includes(event.Kind) ? 1 : 0;
    leftOut.insert(leftOut.end(), year.LeftOut.begin(), year.LeftOut.end());
  }
  QString text = TForm1::tr("Календарь сохранён в файл %1\nСобытий: %2").arg(path).arg(count);
  if (!leftOut.empty()) {
    text += TForm1::tr("\n\nНе вошли в календарь (%1):\n").arg(leftOut.size()) + ToQString(LeftOutText(leftOut));
  }
  if (gathered.scanned > 0) {
    text += TForm1::tr("\n\n%n год рассчитан только для календаря: файлы лет не записаны и не изменены.",
                       nullptr, gathered.scanned);
  }
  return text;
}

}  // namespace

void TForm1::CreateExportCommands() {
  ExportCalendarAction = NewCommand(this, "ExportCalendarAction", tr("&Экспорт в календарь…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(ExportCalendarAction, &QAction::triggered, this, &TForm1::ExportCalendar);
  SavePictureAction = NewCommand(this, "SavePictureAction", tr("&Сохранить изображение…"),
                                 QKeySequence::Save);
  connect(SavePictureAction, &QAction::triggered, this, &TForm1::SavePicture);
  PrintAction = NewCommand(this, "PrintAction", tr("&Печать…"), QKeySequence::Print);
  connect(PrintAction, &QAction::triggered, this, &TForm1::PrintYear);
  for (QAction* command : {ExportCalendarAction, SavePictureAction, PrintAction}) AddFileCommand(command);
  exportFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (exportFolder_.isEmpty() || !QFileInfo(exportFolder_).isDir()) exportFolder_ = QDir::homePath();
}

void TForm1::SetYearOnShow(std::optional<YearOnShow> year) {
  yearOnShow_ = std::move(year);
  EnableControls();
  ShowNextEvent();
}

QString TForm1::AskExportPath(const QString& caption, const std::string& fileName, const QString& filters,
                              QString* chosenFilter) {
  const QString path =
      AskSaveFileName(caption, QDir(exportFolder_).filePath(ToQString(fileName)), filters, chosenFilter);
  if (!path.isEmpty()) exportFolder_ = QFileInfo(path).absolutePath();
  return path;
}

// The years, the events and the reminder first; then where; then the years
// that are not on show are scanned, and the calendar is written once all are
// there.
void TForm1::ExportCalendar() {
  if (!yearOnShow_ || activity_ != Activity::kIdle) return;
  if (!yearOnShow_->calendarRefusal.isEmpty()) {
    ShowError(yearOnShow_->calendarRefusal);
    return;
  }
  // The dialogs let the window run: what is on show is taken now.
  const YearOnShow onShow = *yearOnShow_;
  const int32_t year = onShow.calendar.Year;
  const std::optional<CalendarExportChoice> choice =
      AskCalendarExport(CalendarExportChoice{year, year, ReadCalendarOptions()});
  if (!choice) return;
  WriteCalendarOptions(choice->options);
  const QString path = AskExportPath(tr("Экспорт в календарь"), CalendarFileName(choice->from, choice->to),
                                     tr("Календарь iCalendar (*.ics)"));
  if (path.isEmpty()) return;
  const std::optional<Place> place = ChosenPlace();
  if (!place) return;
  SetActivity(Activity::kExporting);
  const GatheredYears gathered = GatherCalendarYears(this, *choice, onShow, *place);
  if (SetActivity(Activity::kIdle)) return;  // the window was closed while the years were scanned
  if (gathered.cancelled) return;
  try {
    if (gathered.error) throw std::runtime_error(*gathered.error);
    CalendarOptions options = choice->options;
    options.PlaceName = placeOnShow_.toStdString();
    WriteExportFile(path.toStdString(), CalendarText(gathered.years, options));
  } catch (const std::exception& error) {
    ShowError(QString::fromStdString(error.what()));
    return;
  }
  ShowMessage(CalendarSavedMessage(path, gathered, choice->options.Events));
}

void TForm1::SavePicture() {
  if (!yearOnShow_) return;
  const std::vector<PictureKind> kinds = PictureKinds();
  QStringList filters;
  for (const PictureKind& kind : kinds) filters << kind.filter;
  QString chosen = filters.front();
  // The dialog is modal: the dial on show cannot change while it is open.
  const QString path = AskExportPath(tr("Сохранить изображение"), PictureFileName(yearOnShow_->calendar.Year),
                                     filters.join(QStringLiteral(";;")), &chosen);
  if (path.isEmpty()) return;
  try {
    WritePictureFile(path.toStdString(), dial_, Panel3->text(), ScaleOfFilter(kinds, chosen), windowTitle());
  } catch (const std::exception& error) {
    ShowError(QString::fromStdString(error.what()));
    return;
  }
  ShowMessage(tr("Изображение сохранено в файл %1").arg(path));
}

void TForm1::PrintYear() {
  if (!yearOnShow_) return;
  const QString year = ToQString(YearText(yearOnShow_->calendar.Year));
  // The page's title is the window's: the program, the year and its place.
  const PrintedLists lists{windowTitle(), LinesOf(ListBox3), LinesOf(ListBox2), LinesOf(ListBox1)};
  QPrinter printer(QPrinter::HighResolution);
  // The document's name is the PDF file name the print dialog proposes, in
  // the form of the other saved files' names.
  printer.setDocName(QStringLiteral("lunokrai-") + year);
  if (!AskPrintSetup(printer)) return;
  if (!PrintYearPage(printer, dial_, Panel3->text(), lists)) {
    const QString file = printer.outputFileName();
    ShowError(file.isEmpty() ? tr("Не удалось напечатать")
                             : tr("Не удалось записать файл %1").arg(file));
    return;
  }
  if (!printer.outputFileName().isEmpty())
    ShowMessage(tr("Страница сохранена в файл %1").arg(printer.outputFileName()));
}

}  // namespace lunokrai
