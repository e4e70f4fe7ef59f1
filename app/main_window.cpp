// Лунокрай — the main window.
#include "app/main_window.h"

#include <map>
#include <utility>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/settings_dialog.h"
#include "app/dial_images.h"
#include "app/dial_keyboard.h"
#include "app/mnemonics.h"
#include "app/panel_tooltips.h"
#include "app/platform/settings_announcements.h"
#include "app/qt_text.h"
#include "app/user_guide.h"
#include "app/window_fit.h"
#include "astro/moment.h"
#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "astro/zone.h"
#include "dial/panel_picture.h"
#include "yearfile/load_year.h"
#include "yearfile/place_folder.h"
#include "yearfile/year_file.h"
#include "yearfile/year_place.h"

namespace lunokrai {

namespace {

QString BadYearMessage() { return TForm1::tr("Не верно введен год!"); }
QString NoYearFileMessage() { return TForm1::tr("Файл не найден! Сперва произведите расчет!"); }
// Neither HOME nor the user's account names a home folder for the data folder.
QString NoHomeFolderMessage() { return TForm1::tr("No home folder for the year files"); }

QString WindowTitle() { return TForm1::tr("Лунокрай"); }

// A zone's name as the window shows it: on one line, whatever the file or
// TZ held.
QString ZoneNameText(const std::string& name) { return QString::fromStdString(PrintableZoneName(name)); }

// The zone chosen in the settings has gone from the zone database since.
QString UnknownChosenZoneMessage(const std::string& name) {
  return TForm1::tr("Часовой пояс «%1» не известен этой системе. Выберите другой в «Настройка» → "
                        "«Параметры…»")
      .arg(ZoneNameText(name));
}

// A Load whose file records a zone this system does not know.
QString UnknownFileZoneMessage(const std::string& name) {
  return TForm1::tr("Файл года записан в часовом поясе «%1», которого эта система не знает. Моменты "
                        "показаны так, как записаны; экспорт в календарь невозможен.")
      .arg(ZoneNameText(name));
}

QString UnknownFileZoneRefusal(const std::string& name) {
  return TForm1::tr("Календарь не сохранён: часовой пояс файла года «%1» не известен этой системе, и "
                        "моменты года нельзя перевести во всемирное время")
      .arg(ZoneNameText(name));
}

// A Calculate whose year file records another place: the year is shown, its
// file stays.
QString OtherPlaceFileMessage(const std::string& path) {
  return TForm1::tr("Год рассчитан в выбранном месте, но его файл записан для другого места и оставлен "
                    "как был:\n%1")
      .arg(QString::fromStdString(path));
}

constexpr int ClientWidth = 1001;
constexpr int ClientHeight = 661;
constexpr int ListItemHeight = 13;
// The eclipses' strip under the client area: a title and four lines.
constexpr int EclipseStripHeight = 15 + 4 * ListItemHeight + 6;
// The status line under it.
constexpr int StatusLineHeight = 18;
constexpr int MillisecondsPerMinute = 60 * 1000;

// After a Load that met values giving no date: how many, and the short date
// format they were read with.
QString UnreadableDatesMessage(int32_t count, const std::string& shortDateFormat) {
  return TForm1::tr("Не удалось прочитать даты в файле года: %1. Возможно, файл записан при "
                    "других региональных настройках (сейчас: %2).")
      .arg(QString::number(count), ToQString(shortDateFormat));
}

// A face of the given kind where the named one is not installed.
QFont PixelFont(const QStringList& families, QFont::StyleHint kind, int pixels, bool bold = false) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(kind);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont WindowFont() { return PixelFont({QStringLiteral("Tahoma")}, QFont::SansSerif, 11); }

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// A panel; Panel1 and Panel2 carry a one-pixel raised bevel.
QFrame* NewPanel(const char* name, QWidget* parent, const QRect& geometry, bool bevel) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(geometry);
  if (bevel) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
  }
  return panel;
}

// Every list line is ListItemHeight pixels high.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ListItemHeight);
  }
};

QGroupBox* NewGroupBox(const char* name, const QString& title, QWidget* parent,
                       const QRect& geometry) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(geometry);
  return box;
}

QListWidget* NewListBox(const char* name, QWidget* parent, const QRect& geometry) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(geometry);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new FixedHeightDelegate(list));
  return list;
}

QPushButton* NewButton(const char* name, const QString& text, QWidget* parent,
                       const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  // Enter (and the keypad's Enter) presses the button that has the focus, as
  // Space does.
  button->setAutoDefault(true);
  return button;
}

void AppendLines(QListWidget* list, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) list->addItem(ToQString(line));
}

}  // namespace

// ---- List lines ------------------------------------------------------------

void AssignNamedLine(QListWidget* list, const QString& name, const QString& value) {
  QListWidgetItem* found = nullptr;
  for (int row = 0; row < list->count() && !found; ++row) {
    const QString text = list->item(row)->text();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals >= 0 && QString::compare(text.left(equals), name, Qt::CaseInsensitive) == 0)
      found = list->item(row);
  }
  if (value.isEmpty()) {
    delete found;  // removes the line from the list
  } else if (found) {
    found->setText(name + QLatin1Char('=') + value);
  } else {
    list->addItem(name + QLatin1Char('=') + value);
  }
}

// ---- Building the window ---------------------------------------------------

namespace {

YearFolder FolderGiven(const QString& appDir) {
  if (appDir.isEmpty())
    return ChooseYearFolder(QCoreApplication::applicationDirPath().toStdString());
  return {appDir.toStdString(), false};
}

}  // namespace

TForm1::TForm1(const QString& appDir, QWidget* parent) : TForm1(FolderGiven(appDir), parent) {}

TForm1::TForm1(const YearFolder& yearFolder, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(WindowTitle());
  // A close box, no minimise or maximise box; the border resizes the window
  // up to its natural size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  SetBackground(this, Qt::white);
  CreateMenuBar();
  CreateScrollArea();
  CreateControls();
  CreateEclipseStrip(ClientHeight);
  CreateStatusLine();
  LayOutWindow();
  CreateExportCommands();
  tooltips_ = std::make_unique<PanelTooltips>(Panel4);
  settingsAnnouncements_ = std::make_unique<RegionalSettingsAnnouncements>([this] { RegionalSettingsChanged(); });
  FormCreate(yearFolder);
}

TForm1::~TForm1() { AppDir.clear(); }

// «Файл» holds the commands on files and «Выход»; «Справка» «Руководство»
// (F1) and «О программе…».
// The bar is the window's own, never the desktop's global menu, so that the
// client area lies at the same place on every desktop.
void TForm1::CreateMenuBar() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  menuBar_->setNativeMenuBar(false);

  fileMenu_ = menuBar_->addMenu(tr("&Файл"));
  fileMenu_->setObjectName(QStringLiteral("FileMenu"));
  fileCommandsEnd_ = fileMenu_->addSeparator();
  fileCommandsEnd_->setVisible(false);  // until a command comes above it
  QAction* exit = fileMenu_->addAction(tr("В&ыход"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("ExitAction"));
  // The platform's key for quitting (Ctrl+Q); Windows has none but Alt+F4,
  // which closes a window there and stands beside the command as Windows
  // programs show it.
  const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
  exit->setShortcuts(quit.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_F4)} : quit);

  settingsMenu_ = menuBar_->addMenu(tr("&Настройка"));
  settingsMenu_->setObjectName(QStringLiteral("SettingsMenu"));
  SettingsAction = settingsMenu_->addAction(tr("&Параметры…"), this, &TForm1::ShowSettings);
  SettingsAction->setObjectName(QStringLiteral("SettingsAction"));

  helpMenu_ = menuBar_->addMenu(tr("&Справка"));
  helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
  helpMenu_->addAction(NewUserGuideAction(this));
  QAction* about = helpMenu_->addAction(tr("&О программе…"), this, &TForm1::ShowAbout);
  about->setObjectName(QStringLiteral("AboutAction"));

  menuBar_->setGeometry(0, 0, ClientWidth, menuBar_->sizeHint().height());
  KeepMnemonicsAcrossLayouts(menuBar_);
}

// The layout's client area, with the eclipses' strip under it, in a scroll
// area. Made before the controls: a widget moved into a scroll area takes the
// focus away from the controls in it, the year box's among them.
void TForm1::CreateScrollArea() {
  ScrollArea = new QScrollArea(this);
  ScrollArea->setObjectName(QStringLiteral("ScrollArea"));
  ScrollArea->setFrameShape(QFrame::NoFrame);
  ScrollArea->setFocusPolicy(Qt::NoFocus);  // not a stop of the Tab order
  ScrollContent = new QWidget;
  ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
  ScrollContent->setFixedSize(ClientWidth, ClientHeight + EclipseStripHeight);
  ClientArea = new QWidget(ScrollContent);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setGeometry(0, 0, ClientWidth, ClientHeight);
  ScrollArea->setWidget(ScrollContent);
}

// The menu bar above and the status line below stay in sight; the client
// area and the eclipses' strip between them scroll where the window is
// smaller than its natural size (app/window_fit.h).
void TForm1::LayOutWindow() {
  auto* statusRow = new QHBoxLayout;
  statusRow->setContentsMargins(4, 0, 4, 0);
  statusRow->addWidget(StatusLine);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(ScrollArea, 1);
  layout->addLayout(statusRow);
  fit_ = new WindowFit(this, ScrollArea,
                       QSize(ClientWidth, menuBar_->height() + ScrollContent->height() + StatusLineHeight));
}

void TForm1::AddFileCommand(QAction* command) {
  fileMenu_->insertAction(fileCommandsEnd_, command);
  fileCommandsEnd_->setVisible(true);
}

// Controls in creation order: a later one lies above an earlier one.
void TForm1::CreateControls() {
  CreateProgressBar();
  CreateDialSide();
  CreateInputSide();
  SetTabOrder();
  NameControls();
}

void TForm1::CreateProgressBar() {
  ProgressBar1 = new QProgressBar(ClientArea);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(0, 644, 1001, 17);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
}

void TForm1::CreateDialSide() {
  Panel1 = NewPanel("Panel1", ClientArea, QRect(297, 0, 704, 644), true);
  SetBackground(Panel1, Qt::white);

  Panel3 = new QLabel(QStringLiteral("2013"), Panel1);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setGeometry(1, 1, 702, 41);
  Panel3->setAlignment(Qt::AlignCenter);
  Panel3->setFont(dial::CaptionFont());
  SetBackground(Panel3, Qt::white);
  QPalette navy = Panel3->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));  // clNavy
  Panel3->setPalette(navy);

  Panel4 = NewPanel("Panel4", Panel1, QRect(1, 42, 702, 601), false);
  SetBackground(Panel4, Qt::white);

  Image1 = new DialImage(dial_, Panel4);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 702, 601);

  Image2 = new SunburstImage(Panel4);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(0, 0, 702, 601);
  connect(Image2, &SunburstImage::PointerMoved, this, &TForm1::Image2MouseMove);
  connect(Image2, &SunburstImage::ButtonReleased, this, &TForm1::Image2MouseUp);

  DialKeys = new DialKeyboard(dial_, TooltipFont(), Panel4);
  DialKeys->setObjectName(QStringLiteral("Dial"));
}

void TForm1::CreateInputSide() {
  Panel2 = NewPanel("Panel2", ClientArea, QRect(0, 0, 297, 644), true);
  SetBackground(Panel2, palette().color(QPalette::Button));  // clBtnFace

  Label1 = new QLabel(tr("Год:"), Panel2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(112, 16, 25, 13);
  Label1->setFont(PixelFont({QStringLiteral("Tahoma")}, QFont::SansSerif, 11, true));
  // A translation longer than «Год:» widens the box about its middle.
  if (const int needed = Label1->fontMetrics().horizontalAdvance(Label1->text()); needed > Label1->width())
    Label1->setGeometry(Label1->geometry().center().x() - needed / 2, Label1->y(), needed + 1, Label1->height());

  Edit1 = new QLineEdit(QStringLiteral("2013"), Panel2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(104, 35, 49, 24);
  Edit1->setFont(PixelFont({QStringLiteral("Tahoma")}, QFont::SansSerif, 13));

  Button2 = NewButton("Button2", tr("Загрузить"), Panel2, QRect(216, 26, 75, 25));
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  Button1 = NewButton("Button1", tr("Рассчитать"), Panel2, QRect(216, 57, 75, 25));
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  // Aligned to the bottom in this order, the group boxes stack upwards.
  GroupBox1 = NewGroupBox("GroupBox1", tr("Полнолуния"), Panel2, QRect(1, 453, 295, 190));
  ListBox1 = NewListBox("ListBox1", GroupBox1, QRect(2, 15, 291, 173));
  GroupBox2 = NewGroupBox("GroupBox2", tr("Новолуния"), Panel2, QRect(1, 263, 295, 190));
  ListBox2 = NewListBox("ListBox2", GroupBox2, QRect(2, 15, 291, 173));
  GroupBox3 = NewGroupBox("GroupBox3", tr("Праздники"), Panel2, QRect(1, 88, 295, 175));
  ListBox3 = NewListBox("ListBox3", GroupBox3, QRect(2, 15, 291, 158));

  Button3 = NewButton("Button3", QStringLiteral("<"), Panel2, QRect(65, 35, 33, 25));
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  Button4 = NewButton("Button4", QStringLiteral(">"), Panel2, QRect(159, 35, 33, 25));
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

// The eclipses have lines of their own, apart from the three lists, so that
// a reader of the lists (or a screen reader) learns of them too.
void TForm1::CreateEclipseStrip(int top) {
  GroupBox4 = NewGroupBox("GroupBox4", tr("Затмения"), ScrollContent, QRect(0, top, ClientWidth, EclipseStripHeight));
  ListBox4 = NewListBox("ListBox4", GroupBox4, QRect(2, 15, ClientWidth - 4, EclipseStripHeight - 17));
  ListBox4->setAccessibleName(GroupBox4->title());  // named by its group box, as the other lists
  setTabOrder(DialKeys, ListBox4);
}

void TForm1::CreateStatusLine() {
  StatusLine = new QLabel(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  // A long text is cut at the window's edge; it never widens the window.
  StatusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  StatusLine->setFixedHeight(StatusLineHeight);
  StatusLine->setAccessibleName(tr("Следующее событие"));
  nextEventTimer_ = new QTimer(this);
  nextEventTimer_->setObjectName(QStringLiteral("NextEventTimer"));
  nextEventTimer_->setInterval(MillisecondsPerMinute);
  connect(nextEventTimer_, &QTimer::timeout, this, &TForm1::ShowNextEvent);
}

void TForm1::SetTabOrder() {
  setTabOrder(Edit1, Button2);
  setTabOrder(Button2, Button1);
  setTabOrder(Button1, ListBox1);
  setTabOrder(ListBox1, ListBox2);
  setTabOrder(ListBox2, ListBox3);
  setTabOrder(ListBox3, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, DialKeys);
  // The window opens with the focus on the first of the order, the year box,
  // not on the dial, which comes earlier in creation; the dial's focus frame
  // shows once Tab takes the focus there.
  Edit1->setFocus();
}

// ---- Start-up ----------------------------------------------------------------

void TForm1::FormCreate(const YearFolder& yearFolder) {
  AppDir = yearFolder.Path;
  if (!AppDir.empty() && !AppDir.ends_with('/')) AppDir += '/';
  appDirIsDataFolder_ = yearFolder.InDataFolder;
  Edit1->setText(ToQString(YearText(YearOf(CurrentLocalTime()))));
  ReadSettings();
}

// A settings file that cannot be read, is broken or names a zone gone from
// the database gives the defaults; the window starts all the same and tells
// why once it is shown.
void TForm1::ReadSettings() {
  ReadChoice read = ReadPlaceChoice();
  placeChoice_ = read.choice;
  settingsProblem_ = std::move(read.problem);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    fit_->FitToScreen();
    FormShow();
    if (!settingsProblem_.isEmpty()) {
      QTimer::singleShot(0, this, [this] { ShowMessage(std::exchange(settingsProblem_, QString())); });
    }
  }
}

void TForm1::FormShow() {
  dial_.FormShow(Image1->width(), Image1->height());
  Image1->update();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (activity_ != Activity::kIdle) {
    // Honoured once the scan has ended and the year file is complete.
    closeWaiting_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool TForm1::SetActivity(Activity activity) {
  activity_ = activity;
  EnableControls();
  if (activity != Activity::kIdle || !closeWaiting_) return false;
  closeWaiting_ = false;
  close();
  return true;
}

void TForm1::EnableControls() {
  const bool idle = activity_ == Activity::kIdle;
  Button1->setEnabled(idle);
  Button2->setEnabled(idle);
  SettingsAction->setEnabled(idle);
  for (QAction* command : {ExportCalendarAction, SavePictureAction, PrintAction})
    command->setEnabled(idle && yearOnShow_.has_value());
}

// ---- Commands ----------------------------------------------------------------

void TForm1::ResetDial() {
  DialKeys->ClearSelection();
  dial_.ResetDial(tooltips_.get());
  ListBox1->clear();
  ListBox2->clear();
  ListBox3->clear();
  ListBox4->clear();
  Image1->update();
}

std::optional<int32_t> TForm1::EditYear() const { return ParseYear(Edit1->text().toStdString()); }

// The common start of Calculate and Load: the dial reset, the year read from
// Edit1 (a bad text is told and ends the command) and shown in the caption.
std::optional<int32_t> TForm1::StartCommand() {
  SetYearOnShow(std::nullopt);
  ShowPlace(std::nullopt);
  ResetDial();
  const std::optional<int32_t> year = EditYear();
  if (!year) {
    ShowMessage(BadYearMessage());
    return std::nullopt;
  }
  Panel3->setText(ToQString(YearText(*year)));
  return year;
}

std::optional<Place> TForm1::ChosenPlace() {
  try {
    return PlaceOf(placeChoice_);
  } catch (const UnknownZoneError& error) {
    ShowError(UnknownChosenZoneMessage(error.ZoneName()));
    return std::nullopt;
  }
}

void TForm1::Button1Click() {
  const std::optional<int32_t> year = StartCommand();
  if (!year) return;
  if (AppDir.empty()) {
    ShowError(NoHomeFolderMessage());
    return;
  }
  const std::optional<Place> place = ChosenPlace();
  if (!place) return;
  // A failure shows at the first write, as "Unable to write to <path>".
  if (appDirIsDataFolder_) MakeFolder(AppDir);
  ShowPlace(year, PlaceText(*place));
  ProgressBar1->setMaximum(YearLength(*year));
  ProgressBar1->setValue(0);
  SetActivity(Activity::kCalculating);
  YearRun run{*year, *place, AppDir};
  run.onRecorded = [this](const ScanEvent& event) { ShowReport(event); };
  run.onDay = [this] { OnScanDayStarted(); };
  const YearRunResult result = RunYear(run);
  ProgressBar1->setValue(0);
  if (!result.error) SetYearOnShow(YearOnShow{result.calendar, *place, QString(), result.yearFile});
  if (SetActivity(Activity::kIdle)) return;
  if (result.error) ShowError(QString::fromStdString(*result.error));
  if (result.otherPlaceFile) ShowMessage(OtherPlaceFileMessage(*result.otherPlaceFile));
}

void TForm1::ShowReport(const ScanEvent& event) {
  dial_.DrawEvent(event);
  Image1->update();
  if (QListWidget* list = ListOf(event.Kind)) {
    AssignNamedLine(list, ToQString(IsHoliday(event.Kind) ? event.Name : event.Key),
                    ToQString(MomentText(event.When)));
  }
  if (KindRow(event.Kind).Group == EventGroup::kEclipses) ListBox4->addItem(ToQString(event.Label));
}

void TForm1::OnScanDayStarted() {
  ProgressBar1->setValue(ProgressBar1->value() + 1);
  QApplication::processEvents();  // the only place the window runs during a scan
}

// Eclipses have their own list: the three stay as they were.
QListWidget* TForm1::ListOf(ScanEventKind kind) const {
  switch (KindRow(kind).Group) {
    case EventGroup::kHolidays: return ListBox3;
    case EventGroup::kFullMoons: return ListBox1;
    case EventGroup::kNewMoons: return ListBox2;
    case EventGroup::kEclipses:
    case EventGroup::kNone: break;
  }
  return nullptr;
}

void TForm1::Button2Click() {
  const std::optional<int32_t> year = StartCommand();
  if (!year) return;
  if (AppDir.empty()) {
    ShowMessage(NoYearFileMessage());
    return;
  }
  // The year of the place chosen in the settings.
  const std::optional<Place> place = ChosenPlace();
  if (!place) return;
  const std::optional<std::string> path = YearFileToLoad(AppDir, *year, *place);
  if (!path) {
    ShowMessage(NoYearFileMessage());
    return;
  }
  YearFile file(*path);
  ShowStoredYear(*year, file);
}

// The year in the place its file records: the wheel orders the holidays, the
// zone gives the current minute and the calendar's instants.
void TForm1::ShowStoredYear(int32_t year, YearFile& file) {
  const StoredPlace place = ReadStoredPlace(file);
  const Moment now = place.zone ? LocalTimeIn(*place.zone) : CurrentLocalTime();
  const LoadedYear loaded = LoadYear(file, year, now, place.hemisphere);
  for (const LoadedMark& mark : loaded.Marks) dial_.DrawMarkAtDate(mark.Kind, mark.When, mark.Label);
  Image1->update();
  AppendLines(ListBox1, loaded.FullMoonLines);
  AppendLines(ListBox2, loaded.NewMoonLines);
  AppendLines(ListBox3, loaded.HolidayLines);
  QString placeText = PlaceText(place.zoneName, place.zone && place.zone->IsSystem(), place.hemisphere);
  AppendLines(ListBox4, loaded.EclipseLines);
  if (!place.recorded) placeText += tr(" (место в файле года не записано)");
  if (!place.zone) placeText += tr(" (пояс не известен этой системе)");
  ShowPlace(year, placeText);
  if (const std::optional<Place> known = place.Loaded()) {
    SetYearOnShow(YearOnShow{CalendarFromYearFile(file, year, known->zone, known->hemisphere), known, QString(),
                             file.Path()});
  } else {
    SetYearOnShow(YearOnShow{CalendarYear{year, {}, {}}, std::nullopt, UnknownFileZoneRefusal(place.zoneName),
                             file.Path()});
  }
  file.Close();
  if (!place.zone) ShowMessage(UnknownFileZoneMessage(place.zoneName));
  if (loaded.UnreadableValues > 0) {
    ShowMessage(UnreadableDatesMessage(loaded.UnreadableValues, CurrentSettings().shortDateFormat));
  }
}

void TForm1::ShowPlace(const std::optional<int32_t>& year, const QString& place) {
  placeOnShow_ = year ? place : QString();
  if (!year) {
    setWindowTitle(WindowTitle());
    return;
  }
  setWindowTitle(QStringLiteral("%1 — %2 — %3").arg(WindowTitle(), ToQString(YearText(*year)), place));
}

void TForm1::StepYear(int32_t delta) {
  const std::optional<int32_t> year = EditYear();
  if (!year) return;
  // 32-bit two's-complement: stepping past either end wraps to the other.
  const auto stepped = static_cast<int32_t>(static_cast<uint32_t>(*year) + static_cast<uint32_t>(delta));
  Edit1->setText(ToQString(YearText(stepped)));
}

void TForm1::Button3Click() { StepYear(-1); }
void TForm1::Button4Click() { StepYear(+1); }

// ---- The pointer over the dial -----------------------------------------------

void TForm1::Image2MouseMove(int x, int y) { dial::PointerMoved(dial_.HotSpots, x, y, *tooltips_); }

// Every button counts; one message per spot under the pointer, in table order.
void TForm1::Image2MouseUp(Qt::MouseButton, int x, int y) {
  for (const std::string& label : dial::LabelsAt(dial_.HotSpots, x, y)) ShowMessage(ToQString(label));
}

// ---- Settings ----------------------------------------------------------------

// One dialog at a time, never during a calculation (its action is disabled
// then); an accepted choice is kept at once and applies from the next command.
void TForm1::ShowSettings() {
  if (activity_ != Activity::kIdle) return;
  if (auto* open = findChild<SettingsDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* dialog = new SettingsDialog(placeChoice_, UtSecondOfReading(CurrentClock()()), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    placeChoice_ = dialog->Choice();
    if (!WritePlaceChoice(placeChoice_)) {
      ShowError(tr("Не удалось сохранить настройки в файл %1").arg(SettingsFilePath()));
    }
  });
  dialog->open();
}

// ---- Help --------------------------------------------------------------------

// One box at a time; it does not block, so a running scan goes on under it.
void TForm1::ShowAbout() {
  if (auto* open = findChild<AboutBox*>(QString(), Qt::FindDirectChildrenOnly)) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* box = new AboutBox(ToQString(AppDir), appDirIsDataFolder_, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace lunokrai
