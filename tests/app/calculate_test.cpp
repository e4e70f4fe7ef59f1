// The Calculate command through the window: a whole year, the years the
// calendar cannot build, a folder that cannot be written, and a close request
// in the middle of a scan. Whole-year scans are kept to two.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <QAbstractItemModel>
#include <QEvent>
#include <QRegularExpression>
#include <QTimer>

#include "astro/ephemeris.h"
#include "astro/year_scan.h"
#include "tests/app/window_fixture.h"
#include "tests/support/test_locales.h"
#include "yearfile/year_file.h"
#include "tests/support/synthetic_sky.h"

namespace lunokrai::testing {
namespace {

// A line "name=value" split at its first "=".
std::pair<QString, QString> SplitLine(const QString& line) {
  const qsizetype equals = line.indexOf('=');
  return {line.left(equals), line.mid(equals + 1)};
}

// Runs a callback whenever the watched widget is hidden.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) onHide_();
    return false;
  }

 private:
  std::function<void()> onHide_;
};

// An eclipse's mark as the window shows it: its label, its hot spot and the
// colour of its ring (the pixels of its box in the ring's colour: a ray of a
// holiday drawn later may cross it); in the order of the labels (a Load
// draws the lunar ones first, a calculation in time order).
struct EclipseMark {
  std::string label;
  int32_t left = 0, top = 0;
  QRgb ring = 0;
  friend bool operator==(const EclipseMark&, const EclipseMark&) = default;
};

std::vector<EclipseMark> EclipseMarks(const dial::tmcs& spots, const QImage& dial) {
  std::vector<EclipseMark> marks;
  for (const dial::tmc& spot : spots) {
    if (spot.Text.find("затмение") == std::string::npos) continue;
    const QRgb ring = spot.Text.find("лунное") != std::string::npos ? qRgb(192, 0, 0) : qRgb(255, 140, 0);
    const int32_t reach = dial::RingHalfSize - dial::MarkHalfSize;
    int ringPixels = 0;
    for (int32_t y = spot.Top - reach; y < spot.Bottom + reach; ++y) {
      for (int32_t x = spot.Left - reach; x < spot.Right + reach; ++x) ringPixels += dial.pixel(x, y) == ring;
    }
    marks.push_back({spot.Text, spot.Left, spot.Top, ringPixels > 100 ? ring : 0});
  }
  std::sort(marks.begin(), marks.end(), [](const EclipseMark& a, const EclipseMark& b) { return a.label < b.label; });
  return marks;
}

TEST_F(WindowTest, WholeYearCalculationFillsTheFileTheListsAndTheDialAndLoadShowsItAgain) {
  OpenWindow();
  TypeYear("2013");
  std::vector<int> progress;
  QObject::connect(Progress(), &QProgressBar::valueChanged, [&](int value) { progress.push_back(value); });
  // Every report but the current minute's adds a list line or replaces one.
  int linesAssigned = 0;
  for (const char* name : {"ListBox1", "ListBox2", "ListBox3"}) {
    const QAbstractItemModel* model = Child<QListWidget>(name)->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++linesAssigned; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++linesAssigned; });
  }
  // Once the scan lets the window run: the state then, and a year step.
  bool calculating = false, button1Enabled = true, button2Enabled = true;
  QTimer::singleShot(0, [&] {
    calculating = Window().Calculating();
    button1Enabled = Button("Button1")->isEnabled();
    button2Enabled = Button("Button2")->isEnabled();
    Click("Button4");
  });

  Click("Button1");

  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(calculating);
  EXPECT_FALSE(button1Enabled);
  EXPECT_FALSE(button2Enabled);
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_TRUE(Button("Button2")->isEnabled());
  // One step per day, then back to 0.
  std::vector<int> expectedProgress;
  for (int day = 1; day <= 365; ++day) expectedProgress.push_back(day);
  expectedProgress.push_back(0);
  EXPECT_EQ(progress, expectedProgress);
  EXPECT_EQ(Progress()->maximum(), 365);
  // The scan kept the year read at its start.
  EXPECT_EQ(Edit1()->text(), "2014");
  EXPECT_EQ(Panel3()->text(), "2013");
  EXPECT_EQ(FilesInFolder(), QStringList{"2013.ini"});

  // Named lines, one per key, and each as the year file holds it.
  const YearFile file(FolderPath().toStdString(), 2013);
  const auto expectStored = [&](const QString& line, const std::string& section, const std::string& key) {
    SCOPED_TRACE(line.toStdString());
    ASSERT_TRUE(file.KeyExists(section, key));
    EXPECT_EQ(SplitLine(line).second.toStdString(), MomentText(file.ReadMoment(section, key)));
  };
  const QStringList fullMoons = Lines("ListBox1");
  const QStringList newMoons = Lines("ListBox2");
  for (const auto& [lines, section] : {std::pair{fullMoons, "FULLMOON"}, std::pair{newMoons, "NEWMOON"}}) {
    EXPECT_GE(lines.size(), 12);
    EXPECT_LE(lines.size(), 13);
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(SplitLine(lines[i]).first, QString("moon%1").arg(i + 1));
      expectStored(lines[i], section, "moon" + std::to_string(i + 1));
    }
  }
  std::map<QString, std::pair<std::string, std::string>> holidayEntry;  // name -> section, key
  for (const Holiday& h : SolarHolidays) holidayEntry[QString::fromUtf8(h.Name)] = {h.Section, h.Key};
  for (const Holiday& h : CrossQuarterHolidays) holidayEntry[QString::fromUtf8(h.Name)] = {h.Section, h.Key};
  const QStringList holidays = Lines("ListBox3");
  QStringList holidayNames;
  for (const QString& line : holidays) {
    holidayNames << SplitLine(line).first;
    const auto& [section, key] = holidayEntry[SplitLine(line).first];
    expectStored(line, section, key);
  }
  EXPECT_EQ(holidayNames, QStringList({"Имболк", "Остара", "Бельтайн", "Лита", "Лугнасад", "Мабон",
                                       "Самайн", "Йоль"}));

  // A hot spot per report, the current minute's and the five eclipses'
  // included, after the year start's.
  const dial::tmcs& spots = Window().HotSpots();
  ASSERT_FALSE(spots.empty());
  EXPECT_EQ(spots.front().Text, "1 Января");
  const std::vector<EclipseMark> eclipses = EclipseMarks(spots, Child<QWidget>("Image1")->grab().toImage());
  EXPECT_EQ(eclipses.size(), 5u);
  for (const EclipseMark& mark : eclipses) EXPECT_NE(mark.ring, 0u) << mark.label;
  // And a line each, apart from the three lists, in time order (the order
  // of the reports).
  QStringList eclipseLines;
  for (const dial::tmc& spot : spots)
    if (spot.Text.find("затмение") != std::string::npos) eclipseLines << QString::fromStdString(spot.Text);
  EXPECT_EQ(eclipseLines.size(), 5);
  EXPECT_EQ(Lines("ListBox4"), eclipseLines);
  EXPECT_EQ(spots.size(), size_t(linesAssigned) + 1 + 1 + eclipses.size());
  EXPECT_EQ(std::count_if(spots.begin(), spots.end(),
                          [](const dial::tmc& s) { return s.Text == "Текущая дата: 15.06.2013 12:00:00"; }),
            1);

  // Loading the year again shows the same moments in the Load forms.
  TypeYear("2013");
  Click("Button2");
  EXPECT_TRUE(messages.empty());
  QStringList expectedFullMoons, expectedNewMoons, expectedHolidays;
  for (const QString& line : fullMoons) expectedFullMoons << SplitLine(line).second;
  for (const QString& line : newMoons) expectedNewMoons << SplitLine(line).second;
  for (const QString& line : holidays) expectedHolidays << SplitLine(line).first + ": " + SplitLine(line).second;
  EXPECT_EQ(Lines("ListBox1"), expectedFullMoons);
  EXPECT_EQ(Lines("ListBox2"), expectedNewMoons);
  EXPECT_EQ(Lines("ListBox3"), expectedHolidays);  // 2013 detects them in the fixed order
  // The eclipses' marks are the same: labels, places and pixels.
  EXPECT_EQ(EclipseMarks(Window().HotSpots(), Child<QWidget>("Image1")->grab().toImage()), eclipses);
  EXPECT_EQ(Lines("ListBox4"), eclipseLines);
}

TEST_F(WindowTest, ClosingDuringAWholeYearCalculationWaitsForTheCompleteYearFile) {
  OpenWindow();
  TypeYear("2013");
  const QString path = FolderPath() + "2013.ini";
  bool visibleAfterRequest = false;
  QTimer::singleShot(0, [&] {
    Window().close();
    visibleAfterRequest = Window().isVisible();
  });
  bool hidden = false, calculatingWhenHidden = true;
  std::string fileWhenHidden;
  HideWatcher watcher([&] {
    hidden = true;
    calculatingWhenHidden = Window().Calculating();
    fileWhenHidden = FileText(path);
  });
  Window().installEventFilter(&watcher);

  Click("Button1");

  EXPECT_TRUE(visibleAfterRequest);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(calculatingWhenHidden);
  EXPECT_EQ(fileWhenHidden, FileText(path));
  for (const char* entry : {"[SUN]", "[Moon]", "[FULLMOON]", "[NEWMOON]", "Yule=", "Samhain="})
    EXPECT_NE(fileWhenHidden.find(entry), std::string::npos) << entry;
  EXPECT_TRUE(messages.empty());
}

// The scan's own error text for a year, as ScanYear throws it.
std::string ScanErrorOf(int32_t year) {
  try {
    ScanYear(year, [](const ScanEvent&) {}, [] {});
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

struct FailingYear {
  const char* text;
  QString shown;  // the error box's text
};

TEST_F(WindowTest, YearsTheScanCannotTakeEndInAnErrorBoxWithoutAYearFile) {
  OpenWindow();
  const FailingYear table[] = {
      {"0", "''-1.12.1 0:0:0,0'' is not a valid date and time."},
      {"-2147483648", "''2147483647.12.1 0:0:0,0'' is not a valid date and time."},
      // Past the analytic ephemeris' range the library refuses the first minute.
      {"10000", WithClosingFullStop(QString::fromStdString(ScanErrorOf(10000)))},
  };
  for (const FailingYear& c : table) {
    SCOPED_TRACE(c.text);
    messages.clear();
    std::vector<int> progress;
    const auto connection = QObject::connect(Progress(), &QProgressBar::valueChanged,
                                             [&](int value) { progress.push_back(value); });
    TypeYear(c.text);
    Click("Button1");
    QObject::disconnect(connection);
    EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(), c.shown}}));
    EXPECT_TRUE(progress.empty());  // it failed before the first day
    EXPECT_EQ(Progress()->value(), 0);
    EXPECT_TRUE(Button("Button1")->isEnabled());
    EXPECT_TRUE(Button("Button2")->isEnabled());
    EXPECT_EQ(Panel3()->text(), c.text);
    EXPECT_EQ(Window().HotSpots().size(), 1u);
    EXPECT_TRUE(FilesInFolder().isEmpty());
  }
}

TEST_F(WindowTest, AFolderThatCannotBeWrittenEndsTheCalculationAtItsFirstEntry) {
  // The folder's path runs through a regular file: nothing can be made in it,
  // not even by root.
  std::ofstream(FolderPath().toStdString() + "blocker") << "not a folder";
  OpenWindow(FolderPath() + "blocker");
  // The progress bar counts the days of the year, a leap year's too.
  for (const auto& [year, days] : {std::pair{"2013", 365}, std::pair{"2024", 366}}) {
    SCOPED_TRACE(year);
    messages.clear();
    TypeYear(year);
    Click("Button1");
    EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(),
                                               "Unable to write to " + FolderPath() + "blocker/" + year +
                                                   ".ini: Not a directory."}}));
    EXPECT_EQ(Progress()->value(), 0);
    EXPECT_EQ(Progress()->maximum(), days);
    EXPECT_TRUE(Button("Button1")->isEnabled());
    EXPECT_TRUE(Button("Button2")->isEnabled());
    for (const char* list : {"ListBox1", "ListBox2", "ListBox3"}) EXPECT_TRUE(Lines(list).isEmpty()) << list;
    EXPECT_EQ(Window().HotSpots().size(), 1u);
  }
}


// "name=moment" lines as a Load shows them: the moment alone, or "name: moment".
QStringList MomentsOf(const QStringList& lines) {
  QStringList moments;
  for (const QString& line : lines) moments << SplitLine(line).second;
  return moments;
}
QStringList HolidaysOf(const QStringList& lines) {
  QStringList holidays;
  for (const QString& line : lines) holidays << SplitLine(line).first + ": " + SplitLine(line).second;
  holidays.sort();
  return holidays;
}

// Under the settings of a real locale, what a Calculate writes a Load shows
// again, moment for moment, without a word of complaint.
TEST_F(WindowTest, UnderARealLocaleLoadShowsTheMomentsThatCalculateFound) {
  struct Case {
    const char* source;
    const char* year;
    const char* moment;  // the pattern of every moon's moment
  };
  const Case cases[] = {
      {"ko_KR", "2013", R"(2013-\d\d-\d\d( \d\d:\d\d:\d\d)?)"},
      {"nb_NO", "2014", R"(\d\d\.\d\d\.2014( \d\d\.\d\d\.\d\d)?)"},
      {"en_GB", "2015", R"(\d\d/\d\d/2015( \d\d:\d\d:\d\d)?)"},
      {"ar_EG", "2016", R"(\d\d\.\d\d\.2016( \d\d:\d\d:\d\d [صم])?)"},
  };
  struct SkyInUse {
    SkyInUse() { SetEphemerisFunction(&SyntheticSky); }
    ~SkyInUse() { SetEphemerisFunction(nullptr); }
  } sky;
  OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    REQUIRE_TEST_LOCALE(c.source);
    SetCurrentSettings(SettingsFromLocale(TestLocaleName(c.source)));
    messages.clear();
    TypeYear(c.year);
    Click("Button1");
    ASSERT_TRUE(messages.empty());
    const QStringList fullMoons = MomentsOf(Lines("ListBox1"));
    const QStringList newMoons = MomentsOf(Lines("ListBox2"));
    const QStringList holidays = HolidaysOf(Lines("ListBox3"));
    ASSERT_EQ(holidays.size(), 8);
    const QRegularExpression moment(QRegularExpression::anchoredPattern(QString::fromUtf8(c.moment)));
    for (const QString& text : fullMoons + newMoons) EXPECT_TRUE(moment.match(text).hasMatch()) << text.toStdString();

    Click("Button2");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Lines("ListBox1"), fullMoons);
    EXPECT_EQ(Lines("ListBox2"), newMoons);
    QStringList loadedHolidays = Lines("ListBox3");
    loadedHolidays.sort();
    EXPECT_EQ(loadedHolidays, holidays);
  }
}

// A year written under one locale's settings loads under another's as it
// does under its own: the same lines and marks, no complaint. The file records
// the text forms it was written in.
TEST_F(WindowTest, AYearWrittenUnderOneLocaleLoadsTheSameUnderAnother) {
  const char* const locales[] = {"ru_RU", "en_US", "de_DE"};
  struct SkyInUse {
    SkyInUse() { SetEphemerisFunction(&SyntheticSky); }
    ~SkyInUse() { SetEphemerisFunction(nullptr); }
  } sky;
  for (const char* source : locales) REQUIRE_TEST_LOCALE(source);
  OpenWindow();
  const auto settingsOf = [](const char* source) { return SettingsFromLocale(TestLocaleName(source)); };
  // What each locale's own Load shows of its own year.
  struct Shown {
    QStringList fullMoons, newMoons, holidays;
    std::vector<std::string> spots;
  };
  const auto shown = [&] {
    Shown s{Lines("ListBox1"), Lines("ListBox2"), Lines("ListBox3"), {}};
    for (const dial::tmc& spot : Window().HotSpots())
      s.spots.push_back(spot.Text + "@" + std::to_string(spot.Left) + "," + std::to_string(spot.Top));
    return s;
  };
  std::map<std::string, Shown> own;
  for (const char* reader : locales) {
    SetCurrentSettings(settingsOf(reader));
    TypeYear("2026");
    Click("Button1");
    Click("Button2");
    ASSERT_TRUE(messages.empty()) << reader;
    own[reader] = shown();
    ASSERT_EQ(own[reader].holidays.size(), 8);
  }
  ASSERT_NE(own["en_US"].fullMoons, own["ru_RU"].fullMoons);  // the settings do differ
  for (const char* writer : locales) {
    SetCurrentSettings(settingsOf(writer));
    TypeYear("2026");
    Click("Button1");
    std::ifstream written((FolderPath() + "2026.ini").toStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[FORMAT]\r\n"), std::string::npos);
    for (const char* reader : locales) {
      SCOPED_TRACE(std::string(writer) + " -> " + reader);
      SetCurrentSettings(settingsOf(reader));
      messages.clear();
      Click("Button2");
      EXPECT_TRUE(messages.empty());
      const Shown loaded = shown();
      EXPECT_EQ(loaded.fullMoons, own[reader].fullMoons);
      EXPECT_EQ(loaded.newMoons, own[reader].newMoons);
      EXPECT_EQ(loaded.holidays, own[reader].holidays);
      EXPECT_EQ(loaded.spots, own[reader].spots);
    }
  }
}

}  // namespace
}  // namespace lunokrai::testing
