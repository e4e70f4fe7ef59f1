// The place of the years in the window: «Настройка» → «Параметры…», the
// settings file across a restart and when broken, a southern year and a
// named zone's year through Calculate, Load and the calendar export.
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include "app/settings_dialog.h"
#include "export/calendar.h"
#include "app/settings_file.h"
#include "tests/app/window_fixture.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai::testing {
namespace {

class PlaceWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previousStamp_ = SetStampClock([] { return int64_t{1'371'297'600}; });
    SetSaveFileHandler([this](const QString&, const QString&, const QString&, QString*) { return answer; });
  }
  void TearDown() override {
    SetSaveFileHandler(nullptr);
    SetStampClock(previousStamp_);
    WindowTest::TearDown();
  }

  QAction* Command(const char* name) { return Window().findChild<QAction*>(QLatin1String(name)); }

  SettingsDialog* OpenSettings() {
    Command("SettingsAction")->trigger();
    return Window().findChild<SettingsDialog*>();
  }
  static QListWidget* Zones(SettingsDialog* dialog) { return dialog->findChild<QListWidget*>("ZoneList"); }
  static QRadioButton* Radio(SettingsDialog* dialog, const char* name) {
    return dialog->findChild<QRadioButton*>(name);
  }
  static QString CurrentZone(SettingsDialog* dialog) { return Zones(dialog)->currentItem()->text(); }

  // Types into the dialog's search box, picks the wheel and presses OK.
  void Choose(const QString& search, const char* hemisphereButton) {
    SettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("ZoneFilter")->setText(search);
    Radio(dialog, hemisphereButton)->click();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QApplication::processEvents();
  }

  // Picks the system's zone (the list's first row) and the wheel, and
  // presses OK.
  void ChooseSystemZone(const char* hemisphereButton) {
    SettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("ZoneFilter")->clear();
    Zones(dialog)->setCurrentRow(0);
    Radio(dialog, hemisphereButton)->click();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QApplication::processEvents();
  }

  std::string ExportCalendar(const QString& name) {
    answer = FolderPath() + name;
    Command("ExportCalendarAction")->trigger();
    return FileText(answer);
  }

  void Calculate(const QString& year) {
    TypeYear(year);
    Click("Button1");
  }
  void Load(const QString& year) {
    TypeYear(year);
    Click("Button2");
  }
  // The settings file in the test's own folder, where this system keeps it.
  QString SettingsFile() const { return SettingsFilePath(); }
  QString SettingsFolder() const { return QFileInfo(SettingsFile()).absolutePath(); }

  QString answer;
  UtcClock previousStamp_;
};

TEST_F(PlaceWindowTest, SettingsWaitWhileACalculationRuns) {
  OpenWindow();
  EXPECT_TRUE(Command("SettingsAction")->isEnabled());
  // A folder at the year file's path: the calculation fails at its first entry.
  ASSERT_TRUE(QDir(FolderPath()).mkdir("2013.ini"));
  bool enabledWhileCalculating = true;
  QTimer::singleShot(0, [&] { enabledWhileCalculating = Command("SettingsAction")->isEnabled(); });
  Calculate("2013");
  EXPECT_FALSE(enabledWhileCalculating);
  EXPECT_TRUE(Command("SettingsAction")->isEnabled());
  EXPECT_EQ(Window().findChild<SettingsDialog*>(), nullptr);
}

TEST_F(PlaceWindowTest, ChoiceMadeInTheDialogIsKeptAcrossARestart) {
  OpenWindow();
  SettingsDialog* dialog = OpenSettings();
  ASSERT_NE(dialog, nullptr);
  QListWidget* zones = Zones(dialog);
  EXPECT_EQ(zones->item(0)->text(), "Системный (UTC, UTC+00:00)");
  EXPECT_EQ(zones->currentRow(), 0);
  EXPECT_GT(zones->count(), 300);
  EXPECT_TRUE(Radio(dialog, "NorthButton")->isChecked());
  // Offsets of 15 June 2013: Sydney's winter, Kolkata's half hour.
  auto* filter = dialog->findChild<QLineEdit*>("ZoneFilter");
  for (const auto& [search, found] : {std::pair{"Sydney", "Australia/Sydney (UTC+10:00) — Australia"},
                                      {"kolkata", "Asia/Kolkata (UTC+05:30) — India"},
                                      {"sao paulo", "America/Sao_Paulo (UTC-03:00) — Brazil"}}) {
    SCOPED_TRACE(search);
    filter->setText(QString::fromUtf8(search));
    EXPECT_EQ(CurrentZone(dialog), found);
    for (int row = 0; row < zones->count(); ++row) {
      if (!zones->item(row)->isHidden()) {
        EXPECT_TRUE(zones->item(row)->text().replace('_', ' ').contains(search, Qt::CaseInsensitive));
      }
    }
  }
  dialog->reject();
  QApplication::processEvents();
  EXPECT_FALSE(QFile::exists(SettingsFile()));  // a cancelled dialog keeps nothing

  Choose("Sao_Paulo", "SouthButton");
  const std::string settings = FileText(SettingsFile());
  EXPECT_NE(settings.find("zone=America/Sao_Paulo"), std::string::npos) << settings;
  EXPECT_NE(settings.find("hemisphere=south"), std::string::npos) << settings;

  OpenWindow();  // a restart: the window reads the file again
  QApplication::processEvents();
  EXPECT_TRUE(messages.empty());
  dialog = OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CurrentZone(dialog), "America/Sao_Paulo (UTC-03:00) — Brazil");
  EXPECT_TRUE(Radio(dialog, "SouthButton")->isChecked());
}

// The list holds the canonical zones with their countries, not the database's
// aliases; an alias typed in full is offered and taken, and one stored in the
// settings is shown selected.
TEST_F(PlaceWindowTest, ZoneListHoldsCanonicalZonesAndStillTakesAnAlias) {
  OpenWindow();
  SettingsDialog* dialog = OpenSettings();
  ASSERT_NE(dialog, nullptr);
  QStringList names;
  for (int row = 1; row < Zones(dialog)->count(); ++row)
    names << Zones(dialog)->item(row)->data(Qt::UserRole).toString();
  for (const char* canonical : {"UTC", "Australia/Sydney", "America/Rio_Branco", "Europe/Berlin", "America/Chicago"})
    EXPECT_TRUE(names.contains(canonical)) << canonical;
  for (const char* alias : {"Brazil/Acre", "CST6CDT", "Australia/Yancowinna", "US/Central", "Etc/GMT+5"})
    EXPECT_FALSE(names.contains(alias)) << alias;
  auto* filter = dialog->findChild<QLineEdit*>("ZoneFilter");
  filter->setText("germany");
  EXPECT_EQ(CurrentZone(dialog), "Europe/Berlin (UTC+02:00) — Germany");
  filter->setText("Brazil/Acr");  // not yet a name: nothing to offer
  int shown = 0;
  for (int row = 0; row < Zones(dialog)->count(); ++row) shown += !Zones(dialog)->item(row)->isHidden();
  EXPECT_EQ(shown, 0);
  dialog->reject();
  QApplication::processEvents();

  Choose("Brazil/Acre", "NorthButton");
  const std::string settings = FileText(SettingsFile());
  EXPECT_NE(settings.find("zone=Brazil/Acre"), std::string::npos) << settings;
  OpenWindow();  // a restart with the alias stored
  QApplication::processEvents();
  EXPECT_TRUE(messages.empty());
  dialog = OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CurrentZone(dialog), "Brazil/Acre (UTC-04:00)");
  dialog->reject();
}

TEST_F(PlaceWindowTest, BrokenSettingsGiveTheDefaultsAndOneMessageForTheZone) {
  struct Case {
    const char* name;
    std::string text;
    QString message;  // empty: none
    bool south;
  };
  const QString gone = "Часовой пояс «%1» из настроек не известен этой системе; взят системный пояс.";
  const Case cases[] = {
      {"a zone gone from the database", "[place]\nzone=Mars/Olympus\nhemisphere=south\n",
       gone.arg("Mars/Olympus"), true},
      {"a path for a zone", "[place]\nzone=../../../etc/localtime\n", gone.arg("../../../etc/localtime"), false},
      {"no hemisphere of ours", "[place]\nhemisphere=west\n", QString(), false},
      {"bytes that are no settings", std::string("\xff\xfe[[place\n\0=\x01zone\n", 18), QString(), false},
      {"control characters in the zone", "[place]\nzone=Mars\x01Olympus\x7f\n", gone.arg("Mars?Olympus?"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir().mkpath(SettingsFolder());
    std::ofstream(SettingsFile().toStdString(), std::ios::binary) << c.text;
    messages.clear();
    OpenWindow();
    QApplication::processEvents();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      EXPECT_EQ(messages, (std::vector<Message>{{mkPlain, ApplicationTitle(), c.message}}));
    }
    SettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Zones(dialog)->currentRow(), 0);
    EXPECT_EQ(Radio(dialog, "SouthButton")->isChecked(), c.south);
    dialog->reject();
  }
}

// The settings file's folder by the XDG rule: XDG_CONFIG_HOME where it is an
// absolute path; unset, empty or relative, ~/.config.
TEST_F(PlaceWindowTest, SettingsFileFollowsTheXdgRuleForItsFolder) {
  const QByteArray home = qgetenv("HOME");
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", "/home/someone");
  struct Case {
    const char* name;
    std::optional<QByteArray> value;  // nothing: unset
    QString path;
  };
  const Case cases[] = {
      {"absolute", QByteArray("/etc/xdg/mine"), "/etc/xdg/mine/lunokrai/lunokrai.conf"},
      {"unset", std::nullopt, "/home/someone/.config/lunokrai/lunokrai.conf"},
      {"empty", QByteArray(""), "/home/someone/.config/lunokrai/lunokrai.conf"},
      {"relative", QByteArray("settings"), "/home/someone/.config/lunokrai/lunokrai.conf"},
      {"relative with a dot", QByteArray("./settings"), "/home/someone/.config/lunokrai/lunokrai.conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      qputenv("XDG_CONFIG_HOME", *c.value);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(SettingsFilePath(), c.path);
  }
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", config);
}

// A settings file that cannot be written (a file stands where its folder
// should be) is told, never taken as kept.
TEST_F(PlaceWindowTest, ASettingsFileThatCannotBeWrittenIsReported) {
  std::ofstream((ConfigPath() + "/lunokrai").toStdString()) << "not a folder";
  OpenWindow();
  Choose("Sao_Paulo", "SouthButton");
  EXPECT_EQ(messages, (std::vector<Message>{{mkError, ApplicationTitle(),
                                             "Не удалось сохранить настройки в файл " + SettingsFile() + "."}}));
}

// The system's zone by a TZ that holds a control character reaches the
// window's title and the year file's [PLACE] with that character as "?", so
// that every text stays one line of visible characters.
TEST_F(PlaceWindowTest, TheSystemZonesNameReachesTheTitleAndThePlaceWithoutControlCharacters) {
  QDir().mkpath(SettingsFolder());
  std::ofstream(SettingsFile().toStdString(), std::ios::binary) << "[place]\nhemisphere=south\n";
  UseZone("UTC\x1b");
  OpenWindow();
  Calculate("2014");
  UseZone("UTC");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2014 — системный пояс UTC?, южное полушарие");
  EXPECT_TRUE(FileText(FolderPath() + "places/UTC%1B.south/2014.ini")
                  .starts_with("[PLACE]\r\nzone=UTC?\r\nhemisphere=south\r\n"));
}

TEST_F(PlaceWindowTest, WholeYear2013SouthernWheelThroughCalculateLoadAndTheCalendar) {
  OpenWindow();
  Choose("", "SouthButton");
  Calculate("2013");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — системный пояс UTC, южное полушарие");
  const QStringList calculated = Lines("ListBox3");
  for (const char* line : {"Лугнасад=17.01.2013 08:15:00", "Мабон=20.03.2013 11:03:00", "Йоль=21.06.2013 05:05:00",
                           "Остара=22.09.2013 20:45:00", "Лита=21.12.2013 17:12:00"}) {
    EXPECT_TRUE(calculated.contains(QString::fromUtf8(line))) << line << "\n" << calculated.join('\n').toStdString();
  }
  const std::string calculatedCalendar = ExportCalendar("calculated.ics");
  EXPECT_NE(calculatedCalendar.find("DTSTART:20130621T050500Z\r\nDURATION:PT1M\r\nTRANSP:TRANSPARENT\r\n"
                                    "SUMMARY:Йоль\r\n"),
            std::string::npos);

  Load("2013");  // the southern year, from its place's folder
  ASSERT_EQ(Lines("ListBox3").size(), 8);
  QStringList names;
  for (const QString& line : Lines("ListBox3")) names << line.section(':', 0, 0);
  EXPECT_EQ(names, QStringList({"Лугнасад", "Мабон", "Самайн", "Йоль", "Имболк", "Остара", "Бельтайн", "Лита"}));
  EXPECT_EQ(Lines("ListBox3")[3], "Йоль: 21.06.2013 05:05:00");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — системный пояс UTC, южное полушарие");
  EXPECT_EQ(EventBlocks(ExportCalendar("loaded.ics")), EventBlocks(calculatedCalendar));
}

// The years of two places side by side: the default place's year in the
// year folder (its zone recorded), another place's in its own folder under
// places/, neither touching the other; Load shows the year of the place
// chosen in the settings, and a year file in the year folder that records
// another place (a year folder brought from a computer in Moscow) loads in
// that place, for the default place and for the place it records.
TEST_F(PlaceWindowTest, YearsOfTwoPlacesStandSideBySideAndLoadShowsTheChosenPlacesYear) {
  const QString sydney = FolderPath() + "places/Australia.Sydney.south/2013.ini";
  OpenWindow();
  Calculate("2013");
  const std::string own = FileText(FolderPath() + "2013.ini");
  Choose("Australia/Sydney", "SouthButton");
  Calculate("2013");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FileText(FolderPath() + "2013.ini"), own);
  EXPECT_TRUE(FileText(sydney).starts_with("[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n"));
  EXPECT_EQ(FilesInFolder(), (QStringList{"2013.ini", "places"}));
  const QStringList sydneyHolidays = Lines("ListBox3");

  Load("2013");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — пояс Australia/Sydney, южное полушарие");
  EXPECT_EQ(Lines("ListBox3").size(), 8);
  EXPECT_TRUE(Lines("ListBox3").contains("Йоль: 21.06.2013 15:05:00")) << Lines("ListBox3").join('\n').toStdString();
  ChooseSystemZone("NorthButton");
  Load("2013");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — системный пояс UTC, северное полушарие");
  ASSERT_EQ(Lines("ListBox3").size(), 8);
  EXPECT_EQ(Lines("ListBox3")[7], "Йоль: 21.12.2013 17:12:00");
  EXPECT_TRUE(messages.empty());

  WriteYearFile(2012, "[PLACE]\r\nzone=Europe/Moscow\r\nhemisphere=north\r\n[SUN]\r\nYule=21.12.2012 15:12:00\r\n");
  for (const QString& chosen : {QString(), QStringLiteral("Europe/Moscow")}) {
    SCOPED_TRACE(chosen.toStdString());
    if (chosen.isEmpty()) {
      ChooseSystemZone("NorthButton");
    } else {
      Choose(chosen, "NorthButton");
    }
    Load("2012");
    EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2012 — пояс Europe/Moscow, северное полушарие");
    ASSERT_EQ(Lines("ListBox3").size(), 8);
    EXPECT_EQ(Lines("ListBox3")[7], "Йоль: 21.12.2012 15:12:00");
  }
  Choose("Asia/Tokyo", "NorthButton");
  Load("2013");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Файл не найден! Сперва произведите расчет!");
}

// Calculated in Sydney, loaded on a computer in UTC (the tests' TZ): the
// calendar keeps Sydney's instants.
TEST_F(PlaceWindowTest, WholeYear2013OfANamedZoneLoadedElsewhereExportsThatZonesInstants) {
  OpenWindow();
  Choose("Australia/Sydney", "NorthButton");
  Calculate("2013");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — пояс Australia/Sydney, северное полушарие");
  EXPECT_TRUE(Lines("ListBox3").contains("Имболк=17.01.2013 19:15:00"));
  const std::string calculated = ExportCalendar("calculated.ics");

  Load("2013");
  ASSERT_EQ(Lines("ListBox3").size(), 8);
  EXPECT_EQ(Lines("ListBox3")[0], "Имболк: 17.01.2013 19:15:00");
  EXPECT_EQ(Window().windowTitle(), "Лунокрай — 2013 — пояс Australia/Sydney, северное полушарие");
  const std::string loaded = ExportCalendar("loaded.ics");
  EXPECT_NE(loaded.find("DTSTART:20130117T081500Z\r\n"), std::string::npos);
  EXPECT_EQ(EventBlocks(loaded), EventBlocks(calculated));
}

// A recorded zone this system does not know is named (a control character
// of it shown as "?") and the calendar refused.
TEST_F(PlaceWindowTest, ARecordedZoneThisSystemDoesNotKnowIsNamedAndTheCalendarRefused) {
  OpenWindow();
  for (const auto& [recorded, shown] : {std::pair<std::string, QString>{"Mars/Olympus", "Mars/Olympus"},
                                        {"Mars\x01Olympus\x7f", "Mars?Olympus?"}}) {
    SCOPED_TRACE(shown.toStdString());
    WriteYearFile(2013, "[PLACE]\r\nzone=" + recorded + "\r\nhemisphere=north\r\n"
                        "[SUN]\r\nYule=21.12.2013 17:12:00\r\n");
    messages.clear();
    Load("2013");
    EXPECT_EQ(Lines("ListBox3")[7], "Йоль: 21.12.2013 17:12:00");
    EXPECT_EQ(Window().windowTitle(),
              "Лунокрай — 2013 — пояс " + shown + ", северное полушарие (пояс не известен этой системе)");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("«" + shown + "»")) << messages[0].text.toStdString();
    messages.clear();
    ExportCalendar("refused.ics");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, mkError);
    EXPECT_TRUE(messages[0].text.contains("«" + shown + "»"));
    EXPECT_FALSE(QFile::exists(answer));
  }
  // A file without [PLACE] is the system's zone and the northern wheel, and says so.
  WriteYearFile(2013, "[SUN]\r\nYule=21.12.2013 17:12:00\r\n");
  Load("2013");
  EXPECT_EQ(Window().windowTitle(),
            "Лунокрай — 2013 — системный пояс UTC, северное полушарие (место в файле года не записано)");
}

}  // namespace
}  // namespace lunokrai::testing
