// The window in the user's language: the language chosen from the
// environment by gettext's rule, English texts after a Calculate and a Load,
// and a year file that is the same in every language.
#include <fstream>
#include <map>
#include <sstream>

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "app/calendar_export.h"
#include "language/language.h"
#include "app/place.h"
#include "app/settings_dialog.h"
#include "astro/ephemeris.h"
#include "export/calendar.h"
#include "tests/app/window_fixture.h"
#include "tests/support/synthetic_sky.h"

namespace lunokrai::testing {
namespace {

using Environment = std::map<std::string, std::string>;

// The languages of an environment given as a table, not the process's own,
// on a system whose own display languages are those given.
QStringList LanguagesOf(const Environment& environment, const QStringList& system = {}) {
  return UserLanguages(
      [&](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
      },
      system);
}

std::string FileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const Environment English = {{"LANGUAGE", "en"}, {"LC_MESSAGES", "en_GB.UTF-8"}};

class LanguageTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetEphemerisFunction(&SyntheticSky);  // a whole year in a fraction of a second
  }
  void TearDown() override {
    WindowTest::TearDown();
    spoken.reset();
    SetEphemerisFunction(nullptr);
  }

  void Speak(const Environment& environment) {
    spoken.reset();
    spoken = std::make_unique<SpokenLanguage>(
        ChooseInterfaceLanguage(LanguagesOf(environment), QStringLiteral(LUNOKRAI_TRANSLATIONS_DIR)));
  }

  // Calculate of 2013 in a new window; the year file's bytes.
  // The year file's bytes, at its path in the year folder.
  std::string Calculate2013(const QString& file = "2013.ini") {
    OpenWindow();
    TypeYear("2013");
    Click("Button1");
    EXPECT_TRUE(messages.empty());
    return FileBytes(FolderPath() + file);
  }

  QStringList SpotLabels() {
    QStringList labels;
    for (const dial::tmc& spot : Window().HotSpots()) labels << QString::fromStdString(spot.Text);
    return labels;
  }

  std::unique_ptr<SpokenLanguage> spoken;
};

TEST_F(LanguageTest, UserLanguagesFollowGettextsRule) {
  const struct {
    Environment environment;
    QStringList languages;
  } table[] = {
      {{}, {}},
      {{{"LANGUAGE", "en"}}, {}},  // no locale: C
      {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}, {"LANG", "en_GB.UTF-8"}}, {}},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, {}},
      {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}}, {}},
      {{{"LANG", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, {"fr", "en_GB", "de_DE.UTF-8"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"ru_RU.UTF-8"}},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, {"en_US.UTF-8"}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.languages.join(':').toStdString());
    EXPECT_EQ(LanguagesOf(row.environment), row.languages);
  }
}

// Where the environment names no language at all (Windows sets none of the
// variables), the system's display languages count; any of the variables
// set keeps gettext's rule, so that tests and users can still choose.
TEST_F(LanguageTest, WithoutTheVariablesTheSystemsDisplayLanguagesCount) {
  const QStringList system = {"en_GB", "ru_RU"};
  const struct {
    Environment environment;
    QStringList languages;
  } table[] = {
      {{}, system},
      {{{"LC_ALL", ""}, {"LANG", ""}}, system},
      {{{"LANGUAGE", "de"}}, {}},
      {{{"LC_ALL", "C.UTF-8"}}, {}},
      {{{"LANG", "ru_RU.UTF-8"}}, {"ru_RU.UTF-8"}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.languages.join(':').toStdString());
    EXPECT_EQ(LanguagesOf(row.environment, system), row.languages);
  }
}

// English where the user asks for it and a translation exists; Russian under
// C and POSIX, for Russian first, and for languages without a translation.
TEST_F(LanguageTest, WindowSpeaksTheFirstOfTheUsersLanguagesThatItHas) {
  const struct {
    Environment environment;
    bool english;
  } table[] = {
      {{}, false},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, false},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en_GB"}}, false},
      {{{"LANG", "ru_RU.UTF-8"}}, false},
      {{{"LANG", "de_DE.UTF-8"}}, false},
      {{{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}}, false},
      {{{"LANG", "en_GB.UTF-8"}}, true},
      {{{"LANGUAGE", "de:en_US"}, {"LANG", "de_DE.UTF-8"}}, true},
      {English, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(LanguagesOf(row.environment).join(':').toStdString());
    Speak(row.environment);
    OpenWindow();
    EXPECT_EQ(Window().windowTitle(), row.english ? "Lunokrai" : "Лунокрай");
    EXPECT_EQ(Button("Button1")->text(), row.english ? "Calculate" : "Рассчитать");
    TypeYear("1900");
    Click("Button2");  // no year file: the year-start mark, and a message
    EXPECT_EQ(SpotLabels(), QStringList{row.english ? "1 January" : "1 Января"});
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(),
                                               row.english ? "File not found! Calculate the year first!"
                                                           : NoYearFile}}));
    messages.clear();
  }
}

// Qt's own texts (the year box's context menu, the dialogs' buttons) speak
// the window's language: from Qt's translations beside the program's own
// where they are shipped with it (Windows), else from Qt's folder.
TEST_F(LanguageTest, QtsOwnTextsSpeakTheWindowsLanguage) {
  const char* const undo = "&Undo";
  Speak({{"LANG", "ru_RU.UTF-8"}});
  EXPECT_NE(QCoreApplication::translate("QLineEdit", undo), QString::fromLatin1(undo));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  Speak(English);
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", undo), QString::fromLatin1(undo));
}

TEST_F(LanguageTest, CalculatedYearShowsEnglishNamesAndWritesTheSameYearFile) {
  const std::string russianFile = Calculate2013();
  const QStringList russianHolidays = Lines("ListBox3");
  const QStringList russianMoons = Lines("ListBox1") + Lines("ListBox2");
  ASSERT_EQ(russianHolidays.size(), 8);
  ASSERT_TRUE(QFile::remove(FolderPath() + "2013.ini"));

  Speak(English);
  const std::string englishFile = Calculate2013();
  EXPECT_EQ(englishFile, russianFile);
  // Holidays by their English names, in the order found; moons as before.
  QStringList names;
  for (const QString& line : Lines("ListBox3")) names << line.section('=', 0, 0);
  EXPECT_EQ(names, QStringList({"Imbolc", "Ostara", "Beltane", "Litha", "Lughnasadh", "Mabon", "Samhain",
                                "Yule"}));
  for (int i = 0; i < names.size(); ++i)
    EXPECT_EQ(Lines("ListBox3")[i].section('=', 1), russianHolidays[i].section('=', 1));
  EXPECT_EQ(Lines("ListBox1") + Lines("ListBox2"), russianMoons);
  // The labels of the marks, which their tooltips and messages show.
  const QStringList labels = SpotLabels();
  EXPECT_EQ(labels.front(), "1 January");
  for (const char* prefix : {"Full moon: ", "New moon: ", "Current date: ", "Imbolc: ", "Yule: ",
                             "Partial lunar eclipse: ", "Annular solar eclipse: ", "Penumbral lunar eclipse: ",
                             "Hybrid solar eclipse: "})
    EXPECT_FALSE(labels.filter(QRegularExpression(QStringLiteral("^") + prefix + "\\d\\d\\.")).isEmpty()) << prefix;
  EXPECT_TRUE(labels.filter(QRegularExpression(QStringLiteral("[А-Яа-я]"))).isEmpty()) << labels.join('\n').toStdString();
  // A mark under the pointer: its tooltip, and its message on a click (the
  // pointer moved into the spot and up-left, so that the tooltip lies clear).
  const dial::tmc& first = Window().HotSpots()[1];
  const QPoint centre((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
  MovePointer(centre.x() + 2, centre.y() + 2);
  MovePointer(centre.x(), centre.y());
  EXPECT_FALSE(Tooltips().empty());
  ClickPointer(centre.x(), centre.y());
  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), QString::fromStdString(first.Text)}}));
  // The window's own texts.
  EXPECT_EQ(Child<QGroupBox>("GroupBox1")->title(), "Full moons");
  EXPECT_EQ(Child<QGroupBox>("GroupBox2")->title(), "New moons");
  EXPECT_EQ(Child<QGroupBox>("GroupBox3")->title(), "Holidays");
  EXPECT_EQ(Child<QLabel>("Label1")->text(), "Year:");
  const QLabel* label = Child<QLabel>("Label1");
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
  EXPECT_EQ(Button("Button2")->text(), "Load");
  EXPECT_EQ(Child<QMenu>("FileMenu")->title(), "&File");
  EXPECT_EQ(Child<QMenu>("HelpMenu")->title(), "&Help");
}

// The southern wheel gives its holidays the same English names as the
// northern one, each to the event it names there; the year file, its keys
// and its [PLACE] are those of the Russian window.
TEST_F(LanguageTest, SouthernWheelShowsEnglishNamesAndWritesTheSameYearFile) {
  ASSERT_TRUE(WritePlaceChoice(PlaceChoice{QString(), Hemisphere::South}));
  const QString southernFile = "places/Etc.UTC.south/2013.ini";
  const std::string russianFile = Calculate2013(southernFile);
  ASSERT_FALSE(russianFile.empty());
  QStringList russianNames;
  for (const QString& line : Lines("ListBox3")) russianNames << line.section('=', 0, 0);
  EXPECT_EQ(russianNames, QStringList({"Лугнасад", "Мабон", "Самайн", "Йоль", "Имболк", "Остара", "Бельтайн",
                                       "Лита"}));
  ASSERT_TRUE(QFile::remove(FolderPath() + southernFile));

  Speak(English);
  EXPECT_EQ(Calculate2013(southernFile), russianFile);
  QStringList names;
  for (const QString& line : Lines("ListBox3")) names << line.section('=', 0, 0);
  EXPECT_EQ(names, QStringList({"Lughnasadh", "Mabon", "Samhain", "Yule", "Imbolc", "Ostara", "Beltane",
                                "Litha"}));
  EXPECT_TRUE(Window().windowTitle().endsWith(", southern hemisphere")) << Window().windowTitle().toStdString();
  EXPECT_EQ(Child<QMenu>("SettingsMenu")->title(), "&Settings");
  Window().findChild<QAction*>(QStringLiteral("SettingsAction"))->trigger();
  auto* dialog = Window().findChild<SettingsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Preferences");
  EXPECT_EQ(dialog->findChild<QRadioButton*>("SouthButton")->text(), "Southern");
  EXPECT_TRUE(dialog->findChild<QRadioButton*>("SouthButton")->isChecked());
  dialog->reject();
}

TEST_F(LanguageTest, LoadOfARussianMadeYearFileShowsEnglishNames) {
  Calculate2013();  // in Russian
  Speak(English);
  OpenWindow();
  TypeYear("2013");
  Click("Button2");
  EXPECT_TRUE(messages.empty());
  QStringList names;
  for (const QString& line : Lines("ListBox3")) names << line.section(':', 0, 0);
  EXPECT_EQ(names, QStringList({"Imbolc", "Ostara", "Beltane", "Litha", "Lughnasadh", "Mabon", "Samhain",
                                "Yule"}));
  const QStringList labels = SpotLabels();
  EXPECT_EQ(labels.filter(QRegularExpression("^Full moon: ")).size(), Lines("ListBox1").size());
  EXPECT_EQ(labels.filter(QRegularExpression("^New moon: ")).size(), Lines("ListBox2").size());
  EXPECT_EQ(labels.filter(QRegularExpression("^(Partial|Penumbral) lunar eclipse: ")).size(), 3);
  EXPECT_EQ(labels.filter(QRegularExpression("^(Annular|Hybrid) solar eclipse: ")).size(), 2);
  EXPECT_EQ(labels.back(), "Current date: 15.06.2013 12:00:00");
}

// The calendar, the picture's file types and the printed page of a year on
// show, in English.
TEST_F(LanguageTest, ExportsSpeakEnglish) {
  Speak(English);
  Calculate2013();
  const UtcClock previousStamp = SetStampClock([] { return int64_t{1'371'297'600}; });
  QString answer = FolderPath() + "lunokrai-2013.ics";
  QStringList offered;
  SetSaveFileHandler([&](const QString&, const QString&, const QString& filters, QString*) {
    offered = filters.split(QStringLiteral(";;"));
    return answer;
  });
  const QString pdf = FolderPath() + "lunokrai-2013.pdf";
  SetPrintSetupHandler([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  const auto trigger = [&](const char* name) {
    QAction* command = Window().findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(command, nullptr) << name;
    command->trigger();
  };

  trigger("ExportCalendarAction");
  const std::string calendar = FileBytes(answer);
  EXPECT_NE(calendar.find("X-WR-CALNAME:Lunokrai 2013 — "), std::string::npos);  // and the place
  for (const char* line : {"CATEGORIES:Lunokrai", "CATEGORIES:Eclipse",
                           "CATEGORIES:Holiday", "SUMMARY:Annular solar eclipse", "SUMMARY:Imbolc"})
    EXPECT_NE(calendar.find(std::string(line) + "\r\n"), std::string::npos) << line;
  // No Russian but the product's identifier, which stays the same.
  const QStringList russian = QString::fromStdString(calendar).split(QStringLiteral("\r\n")).filter(
      QRegularExpression(QStringLiteral("[А-Яа-я]")));
  EXPECT_EQ(russian, QStringList({"PRODID:-//Лунокрай//Лунокрай " LUNOKRAI_VERSION "//RU"}));

  answer.clear();  // cancelled: only the offered file types
  trigger("SavePictureAction");
  EXPECT_EQ(offered, QStringList({"PNG image 1×, 702 × 642 (*.png)", "PNG image 2×, 1404 × 1284 (*.png)",
                                  "PNG image 4×, 2808 × 2568 (*.png)", "SVG drawing (*.svg)"}));

  trigger("PrintAction");
  QProcess text;
  text.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* expected : {"Lunokrai — 2013", "Holidays", "New moons", "Full moons", "Imbolc="})
    EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;

  SetSaveFileHandler(nullptr);
  SetPrintSetupHandler(nullptr);
  SetStampClock(previousStamp);
}

// After a Load of the current year the status line names the next event and
// the time until it, in the two largest units, each count in its plural form
// (Russian has three), and follows the clock once a minute; a year that is
// not the current one leaves it empty.
TEST_F(LanguageTest, StatusLineShowsTheNextEventAndTheTimeUntilItWithPluralForms) {
  const std::string stored =
      "[FULLMOON]\r\nmoon1=16.06.2013 13:01:00\r\nmoon2=17.06.2013 12:00:00\r\n"
      "[NEWMOON]\r\nmoon1=15.06.2013 12:00:30\r\nmoon2=10.06.2013 01:00:00\r\n";
  struct Case {
    DateTimeFields now;
    const char* moment;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {{2013, 6, 15, 12, 0, 0, 0}, "Новолуние: 15.06.2013 12:00:30", "меньше чем через минуту",
       "in less than a minute"},
      {{2013, 6, 15, 12, 1, 0, 0}, "Полнолуние: 16.06.2013 13:01:00", "через 1 день 1 час", "in 1 day 1 hour"},
      {{2013, 6, 14, 10, 0, 0, 0}, "Новолуние: 15.06.2013 12:00:30", "через 1 день 2 часа", "in 1 day 2 hours"},
      {{2013, 6, 12, 0, 0, 0, 0}, "Новолуние: 15.06.2013 12:00:30", "через 3 дня 12 часов", "in 3 days 12 hours"},
      {{2013, 5, 22, 1, 0, 0, 0}, "Новолуние: 10.06.2013 01:00:00", "через 19 дней", "in 19 days"},
      {{2013, 5, 20, 1, 0, 0, 0}, "Новолуние: 10.06.2013 01:00:00", "через 21 день", "in 21 days"},
      {{2013, 6, 16, 8, 0, 0, 0}, "Полнолуние: 16.06.2013 13:01:00", "через 5 часов 1 минуту",
       "in 5 hours 1 minute"},
      {{2013, 6, 16, 10, 59, 0, 0}, "Полнолуние: 16.06.2013 13:01:00", "через 2 часа 2 минуты",
       "in 2 hours 2 minutes"},
      {{2013, 6, 16, 12, 59, 0, 0}, "Полнолуние: 16.06.2013 13:01:00", "через 2 минуты", "in 2 minutes"},
      {{2013, 6, 16, 12, 55, 0, 0}, "Полнолуние: 16.06.2013 13:01:00", "через 6 минут", "in 6 minutes"},
      {{2013, 6, 17, 12, 0, 1, 0}, nullptr, "В этом году событий больше нет", "No more events this year"},
  };
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    Speak(english ? English : Environment{{"LANG", "ru_RU.UTF-8"}});
    WriteYearFile(2013, stored);
    WriteYearFile(2014, stored);
    OpenWindow();
    TypeYear("2013");
    Click("Button2");
    ASSERT_TRUE(messages.empty());
    QLabel* status = Child<QLabel>("StatusLine");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->text().isEmpty());
    const QTimer* timer = Window().findChild<QTimer*>("NextEventTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60 * 1000);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.russian);
      SetCurrentClock([now = c.now] { return now; });
      Window().ShowNextEvent();  // what the timer runs once a minute
      QString expected;
      if (!c.moment) {
        expected = QString::fromUtf8(english ? c.english : c.russian);
      } else {
        QString moment = QString::fromUtf8(c.moment);
        if (english) moment.replace("Новолуние", "New moon").replace("Полнолуние", "Full moon");
        expected = QString(english ? "Next event: %1, %2" : "Следующее событие: %1, %2")
                       .arg(moment, QString::fromUtf8(english ? c.english : c.russian));
      }
      EXPECT_EQ(status->text(), expected);
    }
    // Another year than the current one: nothing to look forward to.
    SetCurrentClock([] { return DateTimeFields{2013, 6, 15, 12, 0, 0, 0}; });
    TypeYear("2014");
    Click("Button2");
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_FALSE(timer->isActive());
  }
}

// The calendar export's closing message counts the years it scanned for the
// calendar alone in the language's plural forms.
TEST_F(LanguageTest, TheExportsClosingMessageCountsTheYearsScannedInTheLanguagesForms) {
  const struct {
    int32_t to;  // the range runs from 2014; 2013 is on show
    const char* russian;
    const char* english;
  } table[] = {
      {2014, "1 год рассчитан", "1 year was calculated"},
      {2015, "2 года рассчитаны", "2 years were calculated"},
      {2018, "5 лет рассчитаны", "5 years were calculated"},
      {2025, "12 лет рассчитаны", "12 years were calculated"},
      {2034, "21 год рассчитан", "21 years were calculated"},
  };
  const UtcClock previousStamp = SetStampClock([] { return int64_t{1'371'297'600}; });
  const QString answer = FolderPath() + "years.ics";
  SetSaveFileHandler([&](const QString&, const QString&, const QString&, QString*) { return answer; });
  for (const bool english : {false, true}) {
    Speak(english ? English : Environment{{"LANG", "ru_RU.UTF-8"}});
    messages.clear();
    Calculate2013();
    for (const auto& row : table) {
      SCOPED_TRACE(std::to_string(row.to) + (english ? " en" : " ru"));
      messages.clear();
      exportAnswer = CalendarExportChoice{2014, row.to, {}};
      Window().findChild<QAction*>(QStringLiteral("ExportCalendarAction"))->trigger();
      ASSERT_EQ(messages.size(), 1u);
      const QString expected =
          english ? QString(row.english) + " for the calendar only: no year file was written or changed."
                  : QString(row.russian) + " только для календаря: файлы лет не записаны и не изменены.";
      EXPECT_TRUE(messages[0].text.endsWith("\n\n" + expected)) << messages[0].text.toStdString();
    }
  }
  SetSaveFileHandler(nullptr);
  SetStampClock(previousStamp);
}

// The reminder's unit agrees with its amount: Russian has three forms.
TEST_F(LanguageTest, ReminderUnitsAgreeWithTheAmount) {
  const struct {
    int amount;
    const char* hours;
    const char* days;
    const char* englishHours;
    const char* englishDays;
  } table[] = {
      {1, "час", "день", "hour", "day"},     {2, "часа", "дня", "hours", "days"},
      {5, "часов", "дней", "hours", "days"}, {11, "часов", "дней", "hours", "days"},
      {21, "час", "день", "hours", "days"},  {24, "часа", "дня", "hours", "days"},
  };
  for (const bool english : {false, true}) {
    Speak(english ? English : Environment{{"LANG", "ru_RU.UTF-8"}});
    CalendarExportDialog dialog(CalendarExportChoice{2013, 2013, {}});
    auto* amount = dialog.findChild<QSpinBox*>("ReminderAmount");
    auto* unit = dialog.findChild<QComboBox*>("ReminderUnit");
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(unit, nullptr);
    for (const auto& row : table) {
      SCOPED_TRACE(row.amount);
      amount->setValue(row.amount);
      EXPECT_EQ(unit->itemText(0), english ? row.englishHours : row.hours);
      EXPECT_EQ(unit->itemText(1), english ? row.englishDays : row.days);
    }
  }
}

}  // namespace
}  // namespace lunokrai::testing
