// Лунокрай — the main window: its controls, the year input, the Calculate and
// Load commands' user-interface side, the pointer over the dial, and the
// «Файл» commands that take the year on show out (calendar, picture, print).
// Every message box goes through app/messages.h, every file question and
// print set-up through app/dialogs.h.
//
// The «Настройка» menu's «Параметры…» chooses the zone and the wheel of the
// next calculation (app/place.h, app/settings_dialog.h); the title names the
// place of the year on show.
//
// The window computes nothing itself: it reads its controls, calls astro/,
// yearfile/, dial/ and export/, and shows what they give.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "app/calendar_export.h"
#include "app/dialogs.h"
#include "app/messages.h"
#include "app/place.h"
#include "app/settings_file.h"
#include "dial/dial.h"
#include "export/calculation_record.h"
#include "export/calendar.h"
#include "yearfile/year_folder.h"

class QAction;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPrinter;
class QPushButton;
class QScrollArea;
class QShowEvent;

namespace lunokrai {

// ---- List lines ------------------------------------------------------------

// Writes name + "=" + value into the list: over the first line whose name
// (the text before its first "=") equals name without regard to case, in
// place and keeping the selection, else as a new last line. An empty value
// deletes that line instead, if there is one. Cannot fail.
void AssignNamedLine(QListWidget* list, const QString& name, const QString& value);

// ---- The window ------------------------------------------------------------

class DialImage;
class DialKeyboard;
class PanelTooltips;
class RegionalSettingsAnnouncements;
class SunburstImage;
class WindowFit;
class YearFile;

// Form1: the one main window: a menu bar above a 1001 x 661 client area
// ("ClientArea") whose children keep the names of the layout (Edit1, Button1
// .. Button4, ListBox1 .. ListBox3, Panel1 .. Panel4, Image1, Image2,
// ProgressBar1, ...), the eclipses' strip under it and the status line at the
// bottom. It opens at that natural size where the screen holds it, and can be
// made smaller, never larger: then the client area and the strip scroll
// between the menu bar and the status line (app/window_fit.h).
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // appDir: the folder of the year files; empty means the folder that
  // ChooseYearFolder gives for the program file. Builds every control, then
  // runs FormCreate.
  explicit TForm1(const QString& appDir = QString(), QWidget* parent = nullptr);
  // The year files' folder as chosen at start-up.
  explicit TForm1(const YearFolder& yearFolder, QWidget* parent = nullptr);
  ~TForm1() override;

  // The folder the year files go to, ending with "/".
  const std::string& AppDirectory() const { return AppDir; }

  // The dial's hot spots, one per mark drawn since the last reset (read only).
  const dial::tmcs& HotSpots() const { return dial_.HotSpots; }

  // True from the start of a calculation's scan to its end.
  bool Calculating() const { return activity_ == Activity::kCalculating; }

  // Shows in the status line the next event of the year on show and the time
  // until it, when that year is the current one in its place; clears the
  // line otherwise. Runs after every Calculate and Load and once a minute.
  void ShowNextEvent();

  // The system announced a change of the user's regional settings: they are
  // read again, and the status line and the lists, labels and tooltips of
  // the year on show take them (the year is shown again from its year
  // file). During a calculation the lines formed from the next scanned day
  // on take them; its year file keeps the forms it began with.
  void RegionalSettingsChanged();

  // The «Файл» menu ("FileMenu"). A command added with AddFileCommand goes
  // after those added before it, above the separator and «Выход».
  QMenu* FileMenu() const { return fileMenu_; }
  void AddFileCommand(QAction* command);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Image2MouseMove(int x, int y);
  void Image2MouseUp(Qt::MouseButton button, int x, int y);
  void ShowAbout();
  void ShowSettings();
  void ExportCalendar();
  void SavePicture();
  void PrintYear();

 private:

  // What the window is doing: nothing that blocks the commands, a
  // calculation, or the calendar export's scans.
  enum class Activity { kIdle, kCalculating, kExporting };

  void CreateMenuBar();
  void CreateScrollArea();
  void CreateControls();
  void CreateEclipseStrip(int top);
  void CreateStatusLine();
  void LayOutWindow();
  void CreateProgressBar();
  void CreateDialSide();
  void CreateInputSide();
  void SetTabOrder();
  // Accessible names and descriptions of the controls whose text does not
  // say what they are (control_names.cpp).
  void NameControls();
  void FormCreate(const YearFolder& yearFolder);
  void FormShow();

  // The dial redrawn empty with its year-start mark, its tooltips removed,
  // and ListBox1, ListBox2, ListBox3 emptied in that order.
  void ResetDial();
  // The year Edit1 holds, or nothing for a text that is no year.
  std::optional<int32_t> EditYear() const;
  // Reset, year check and caption, shared by Calculate and Load; nothing
  // when the year text was bad (the message has been shown).
  std::optional<int32_t> StartCommand();
  // Edit1's text stepped by delta when it holds a valid year.
  void StepYear(int32_t delta);
  // The one place the window's activity changes. Calculate, Load and the
  // settings are available only when idle, the «Файл» commands only when
  // idle with a year on show. Back to idle, a close that waited for the
  // activity's end is carried out: then it gives true, and the command
  // tells nothing more.
  bool SetActivity(Activity activity);
  // The controls as the activity and the year on show allow.
  void EnableControls();
  // One report of the scan, after its year-file entry: mark, list line.
  void ShowReport(const ScanEvent& event);
  // One day of the scan begins: a progress step, then the window's events.
  void OnScanDayStarted();
  QListWidget* ListOf(ScanEventKind kind) const;

  // The «Файл» commands that take the year on show out of the program:
  // «Экспорт в календарь…», «Сохранить изображение…», «Печать…».
  void CreateExportCommands();
  // The year on show, after a Calculate that completed or a Load that found
  // its file; nothing before the first such command, while a command runs
  // and after one that failed. The export commands are enabled only with it.
  void SetYearOnShow(std::optional<YearOnShow> year);
  // The place chosen in the settings, its zone loaded now; nothing after
  // telling that the zone has gone from the zone database.
  std::optional<Place> ChosenPlace();
  // The window's title names the year on show and its place (PlaceText),
  // with a note; "Лунокрай" alone without a year.
  void ShowPlace(const std::optional<int32_t>& year, const QString& place = QString());
  // The settings read at start-up: the choice, and a message for later.
  void ReadSettings();
  // A Load's marks and lines, in the file's place; its messages afterwards.
  void ShowStoredYear(int32_t year, YearFile& file);
  // The path the user chose for a file of the year on show, proposing
  // fileName in the folder last chosen; empty when cancelled.
  QString AskExportPath(const QString& caption, const std::string& fileName, const QString& filters,
                        QString* chosenFilter = nullptr);

  std::string AppDir;
  bool appDirIsDataFolder_ = false;  // made at the first write if missing
  dial::Dial dial_;
  std::unique_ptr<PanelTooltips> tooltips_;
  std::unique_ptr<RegionalSettingsAnnouncements> settingsAnnouncements_;
  bool shownOnce_ = false;
  Activity activity_ = Activity::kIdle;
  bool closeWaiting_ = false;  // a close asked for during an activity

  QMenuBar* menuBar_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* fileCommandsEnd_ = nullptr;  // the separator above «Выход»
  QMenu* settingsMenu_ = nullptr;
  QAction* SettingsAction = nullptr;
  QMenu* helpMenu_ = nullptr;
  QScrollArea* ScrollArea = nullptr;
  QWidget* ScrollContent = nullptr;  // the client area and the eclipses' strip
  QWidget* ClientArea = nullptr;
  WindowFit* fit_ = nullptr;
  QAction* ExportCalendarAction = nullptr;
  QAction* SavePictureAction = nullptr;
  QAction* PrintAction = nullptr;
  std::optional<YearOnShow> yearOnShow_;
  QString placeOnShow_;           // the place of the year on show as the window's title names it
  PlaceChoice placeChoice_;       // the place of the next Calculate
  QString settingsProblem_;       // told once the window is shown
  QString exportFolder_;          // where the last export went

  QProgressBar* ProgressBar1 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Panel3 = nullptr;
  QWidget* Panel4 = nullptr;
  DialImage* Image1 = nullptr;
  SunburstImage* Image2 = nullptr;
  DialKeyboard* DialKeys = nullptr;  // the dial for the keyboard, over Image2
  QWidget* Panel2 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QListWidget* ListBox3 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  // Below the layout's client area, scrolling with it: the year's eclipses,
  // one line each.
  QGroupBox* GroupBox4 = nullptr;
  QListWidget* ListBox4 = nullptr;
  // Under it: the next event from now and the time until it.
  QLabel* StatusLine = nullptr;
  QTimer* nextEventTimer_ = nullptr;
};

}  // namespace lunokrai
