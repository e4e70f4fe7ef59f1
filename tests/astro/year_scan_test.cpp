// The year scan: one real year under UTC, the failure years, local zones and
// scans of two zones at once. Most scans run against a stand-in for the library (a
// fast synthetic sky, or the real library inside short windows of time) so
// that a whole year costs a fraction of a second; the real year is scanned
// once and shared by the tests that read it.
#include "astro/year_scan.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/zone.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/program_stamp.h"
#include "tests/support/synthetic_sky.h"

namespace lunokrai {
namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr int64_t kMinuteMs = 60'000;
constexpr int kPrescanDays = 31;
constexpr long kCallsPerDay = 2 * 1440;

Clock FixedClock(DateTimeFields f) {
  return [f] { return f; };
}

// A clock in a year no test scans, so that no current-minute report appears.
const DateTimeFields kElsewhen{2000, 6, 15, 12, 0, 0, 0};

// What one scan gave: every report, the number of reports made before each
// day call, and the error that ended it.
struct ScanRecord {
  std::vector<ScanEvent> events;
  std::vector<size_t> dayStarts;
  std::string errorType;  // "ConversionError", "EphemerisError", "other" or ""
  std::string error;
  friend bool operator==(const ScanRecord&, const ScanRecord&) = default;
};

// Scans the year exhaustively (most stand-in skies here jump, so only the
// exhaustive scan sees their events), or with the fast scan.
constexpr bool kExhaustive = true, kFast = false;
ScanRecord Scan(int32_t year, bool exhaustive, const Clock& clock = FixedClock(kElsewhen),
                std::optional<Zone> zone = std::nullopt) {
  ScanRecord r;
  ScanOptions options;
  options.exhaustive = exhaustive;
  options.clock = clock;
  if (zone) options.place = Place{std::move(*zone)};
  try {
    ScanYear(
        year, [&](const ScanEvent& e) { r.events.push_back(e); },
        [&] { r.dayStarts.push_back(r.events.size()); }, options);
  } catch (const ConversionError& e) {
    r.errorType = "ConversionError";
    r.error = e.what();
  } catch (const EphemerisError& e) {
    r.errorType = "EphemerisError";
    r.error = e.what();
  } catch (const std::exception& e) {
    r.errorType = "other";
    r.error = e.what();
  }
  return r;
}

std::string MinuteText(Moment m) {
  const DateTimeFields f = DecodeMoment(m);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute);
  return text;
}

double MinutesBetween(Moment from, Moment to) { return std::round((to - from) * 1440); }

// The minute of a Moment read as Universal Time, counted like Unix time / 60.
int64_t UnixMinuteOf(Moment m) {
  return static_cast<int64_t>(MinutesBetween(BuildMoment(1970, 1, 1), m));
}

// ---- Stand-ins for the library -------------------------------------------------

std::atomic<long> g_calls{0};

// Longitudes with no event anywhere: phase 25, the Sun between quarters.
void Quiet(int32_t planet, double* result) { result[0] = planet == kSun ? 45.0 : 135.0; }

// The synthetic sky, counting its calls.
int32_t CountedSyntheticSky(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  g_calls.fetch_add(1, std::memory_order_relaxed);
  return SyntheticSky(jd, planet, flags, result, text);
}

// Julian days at or after which the synthetic sky fails.
double g_failFrom = 1e300;
int32_t FailingSyntheticSky(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  if (jd >= g_failFrom) {
    std::strcpy(text, "synthetic sky ends here");
    return -1;
  }
  return CountedSyntheticSky(jd, planet, flags, result, text);
}

// Stretches of Universal Time where the real library answers.
struct JdWindow {
  double from;
  double to;
};
std::vector<JdWindow> g_windows;

bool InWindow(double jd) {
  return std::any_of(g_windows.begin(), g_windows.end(),
                     [&](const JdWindow& w) { return jd >= w.from && jd < w.to; });
}

int32_t WindowedRealSky(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  if (InWindow(jd)) return swe_calc_ut(jd, planet, flags, result, text);
  Quiet(planet, result);
  return flags;
}

// Serial scans only: keeps every Julian day asked for the Sun; puts the Sun
// at 0 degrees inside the windows, so that each scanned minute there reports.
std::vector<double> g_sunDays;
int32_t TracingSky(double jd, int32_t planet, int32_t flags, double* result, char*) {
  if (planet == kSun) g_sunDays.push_back(jd);
  Quiet(planet, result);
  if (planet == kSun && InWindow(jd)) result[0] = 0;
  return flags;
}

// The Sun at 0 degrees inside the first window, the Moon opposite the Sun
// inside the second, no event anywhere else.
int32_t MarkedSky(double jd, int32_t planet, int32_t flags, double* result, char*) {
  Quiet(planet, result);
  const bool solar = jd >= g_windows[0].from && jd < g_windows[0].to;
  const bool full = jd >= g_windows[1].from && jd < g_windows[1].to;
  if (solar) result[0] = planet == kSun ? 0.0 : 90.0;
  if (full) result[0] = planet == kSun ? 45.0 : 225.0;
  return flags;
}

// The reports of the per-minute rules alone: the eclipses come from the
// library's own search whatever the stand-in sky (astro/eclipses.h).
std::vector<ScanEvent> SkyReports(const ScanRecord& r) {
  std::vector<ScanEvent> reports;
  for (const ScanEvent& e : r.events) {
    if (!IsEclipse(e.Kind)) reports.push_back(e);
  }
  return reports;
}

double UtJulianDay(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0) {
  return JulianDay(BuildMoment(y, mo, d, h, mi));
}

class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseZone("UTC");
    SetCurrentSettings(RussianSettings());
    SetCurrentClock(FixedClock(kElsewhen));
    g_calls = 0;
    g_windows.clear();
    g_failFrom = 1e300;
  }
  void TearDown() override {
    SetEphemerisFunction(nullptr);
    SetCurrentClock(Clock());
    UseZone("UTC");
  }
};

// ---- One real year ---------------------------------------------------------------

// 2013 under UTC with the clock at 10 May 2013 12:34:56.789, scanned once per
// test run: each case runs in a process of its own, so the scan is kept in a
// file of the build tree. WholeYear2013Record.ScanOnce makes it afresh at the
// start of every run (CTest runs it first, as the fixture of the cases that
// read it) and the WholeYear2013 cases read it. A record made by another
// build of this program is refused, so a fault in the scan cannot hide behind
// an earlier result.
constexpr DateTimeFields kWholeYearNow{2013, 5, 10, 12, 34, 56, 789};
const char* const kWholeYearRecordPath = LUNOKRAI_WHOLE_YEAR_RECORD;

// A double in hexadecimal, read back exactly by strtod.
std::string ExactText(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// One line per item, fields separated by tabs (no text of a report holds a
// tab or a line end).
void WriteRecord(const ScanRecord& r, std::ostream& out) {
  out << "program\t" << ProgramStamp() << "\n";
  out << "days";
  for (const size_t start : r.dayStarts) out << "\t" << start;
  out << "\n";
  for (const ScanEvent& e : r.events) {
    out << "event\t" << e.Kind << "\t" << ExactText(e.When) << "\t" << e.UtMinute << "\t"
        << ExactText(e.Angle) << "\t" << e.Name << "\t" << e.Key << "\t" << e.Type << "\t" << e.Label << "\n";
  }
  out << "error\t" << r.errorType << "\t" << r.error << "\n";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
    fields.push_back(line.substr(from, tab - from));
  }
  fields.push_back(line.substr(from));
  return fields;
}

// The record in the file, or nothing with the reason in why.
std::optional<ScanRecord> ReadRecord(const char* path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = std::string("no record of the real year at ") + path;
    return std::nullopt;
  }
  ScanRecord r;
  std::string line;
  bool ended = false;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "program" && f.size() == 2) {
      if (f[1] != ProgramStamp()) {
        why = "the record of the real year was made by another build of this program";
        return std::nullopt;
      }
    } else if (f[0] == "days") {
      for (size_t i = 1; i < f.size(); ++i) r.dayStarts.push_back(std::stoul(f[i]));
    } else if (f[0] == "event" && f.size() == 9) {
      ScanEvent e;
      e.Kind = static_cast<ScanEventKind>(std::stoi(f[1]));
      e.When = std::strtod(f[2].c_str(), nullptr);
      e.UtMinute = std::stoll(f[3]);
      e.Angle = std::strtod(f[4].c_str(), nullptr);
      e.Name = f[5];
      e.Key = f[6];
      e.Type = f[7];
      e.Label = f[8];
      r.events.push_back(e);
    } else if (f[0] == "error" && f.size() == 3) {
      r.errorType = f[1];
      r.error = f[2];
      ended = true;
    } else {
      why = "a line of the record of the real year cannot be read: " + line;
      return std::nullopt;
    }
  }
  if (!ended) {
    why = "the record of the real year is cut short";
    return std::nullopt;
  }
  return r;
}

// Scans the year and replaces the record; the earlier record is gone first,
// so that a failed scan leaves none.
TEST(WholeYear2013Record, ScanOnce) {
  std::remove(kWholeYearRecordPath);
  UseZone("UTC");
  SetCurrentSettings(RussianSettings());
  SetEphemerisFunction(nullptr);
  const ScanRecord record = Scan(2013, kExhaustive, FixedClock(kWholeYearNow));
  EXPECT_EQ(record.error, "");
  const std::string temporary = std::string(kWholeYearRecordPath) + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    WriteRecord(record, out);
    out.close();
    ASSERT_TRUE(out) << "cannot write " << temporary;
  }
  ASSERT_EQ(std::rename(temporary.c_str(), kWholeYearRecordPath), 0) << std::strerror(errno);
  // It reads back as it was.
  std::string why;
  const std::optional<ScanRecord> back = ReadRecord(kWholeYearRecordPath, why);
  ASSERT_TRUE(back) << why;
  EXPECT_TRUE(*back == record);
}

class WholeYear2013 : public ScanTest {
 protected:
  static constexpr DateTimeFields kNow = kWholeYearNow;

  static void SetUpTestSuite() {
    record_ = nullptr;
    if (std::optional<ScanRecord> r = ReadRecord(kWholeYearRecordPath, problem_)) {
      record_ = new ScanRecord(std::move(*r));
    }
  }
  static void TearDownTestSuite() {
    delete record_;
    record_ = nullptr;
  }
  void SetUp() override {
    ScanTest::SetUp();
    ASSERT_NE(record_, nullptr) << problem_ << " (WholeYear2013Record.ScanOnce makes it)";
    ASSERT_EQ(record_->error, "");
  }

  static std::vector<ScanEvent> Events(ScanEventKind kind) {
    std::vector<ScanEvent> out;
    for (const ScanEvent& e : record_->events) {
      if (e.Kind == kind) out.push_back(e);
    }
    return out;
  }

  static double ElongationAt(Moment m) {
    const double jd = JulianDay(m);
    return Elongation(PlanetLongitude(kSun, jd), PlanetLongitude(kMoon, jd));
  }

  static ScanRecord* record_;
  static std::string problem_;  // why there is no record
};
ScanRecord* WholeYear2013::record_ = nullptr;
std::string WholeYear2013::problem_;

// Published instants, UT rounded to the minute: USNO Astronomical
// Applications, "Phases of the Moon" and "Earth's Seasons", 2013.
const char* const kUsnoFullMoons[] = {
    "2013-01-27T04:38", "2013-02-25T20:26", "2013-03-27T09:27", "2013-04-25T19:57",
    "2013-05-25T04:25", "2013-06-23T11:32", "2013-07-22T18:15", "2013-08-21T01:45",
    "2013-09-19T11:13", "2013-10-18T23:38", "2013-11-17T15:16", "2013-12-17T09:28"};
const char* const kUsnoNewMoons[] = {
    "2013-01-11T19:44", "2013-02-10T07:20", "2013-03-11T19:51", "2013-04-10T09:35",
    "2013-05-10T00:28", "2013-06-08T15:56", "2013-07-08T07:14", "2013-08-06T21:51",
    "2013-09-05T11:36", "2013-10-05T00:34", "2013-11-03T12:50", "2013-12-03T00:22"};
const char* const kUsnoSeasons[] = {"2013-03-20T11:02", "2013-06-21T05:04", "2013-09-22T20:44",
                                    "2013-12-21T17:11"};

Moment FromMinuteText(const std::string& text) {
  int y, mo, d, h, mi;
  std::sscanf(text.c_str(), "%d-%d-%dT%d:%d", &y, &mo, &d, &h, &mi);
  return BuildMoment(y, mo, d, h, mi);
}

// The reported minute lies within [0, maxLate] minutes after the published
// one; the scan reports the first whole minute at or after the instant, and
// the published minute is rounded.
void ExpectCloseAfter(const std::vector<Moment>& reported, const char* const* published,
                      size_t count, double maxLate) {
  ASSERT_EQ(reported.size(), count);
  double worst = 0;
  for (size_t i = 0; i < count; ++i) {
    const double late = MinutesBetween(FromMinuteText(published[i]), reported[i]);
    SCOPED_TRACE(published[i]);
    EXPECT_GE(late, 0);
    EXPECT_LE(late, maxLate);
    worst = std::max(worst, std::fabs(late));
  }
  std::printf("worst difference from the published minutes: %.0f min\n", worst);
}

// The first minute at or after start that passes a test, stepping under UTC.
template <typename Test>
Moment FirstMinute(Moment start, Test test) {
  Moment m = start;
  while (!test(JulianDay(m))) m = AddMilliseconds(m, kMinuteMs);
  return m;
}

bool InFullMoonWindow(double jd) {
  const double elongation = Elongation(PlanetLongitude(kSun, jd), PlanetLongitude(kMoon, jd));
  return RoundToHundredths(static_cast<double>(static_cast<long double>(elongation) * 100 / 360)) ==
         50;
}

bool AtOrJustAfterSolstice(double jd) {
  const double sun = PlanetLongitude(kSun, jd);
  return sun >= 270 && sun < 270.001;
}

Moment CutToMinute(Moment m) {
  DateTimeFields f = DecodeMoment(m);
  return BuildMoment(f.year, f.month, f.day, f.hour, f.minute);
}

TEST_F(WholeYear2013, MoonsAreReportedAtTheirWindowsAndNumberedWithoutGaps) {
  {  // full moons: twice, one key, around opposition
    const std::vector<ScanEvent> full = Events(ekFullMoon);
    ASSERT_EQ(full.size(), 24u);
    std::vector<Moment> recorded;
    for (size_t i = 0; i < full.size(); i += 2) {
      const ScanEvent& first = full[i];
      const ScanEvent& second = full[i + 1];
      SCOPED_TRACE(MinuteText(second.When));
      EXPECT_EQ(first.Key, "moon" + std::to_string(i / 2 + 1));  // numbered without gaps
      EXPECT_EQ(second.Key, first.Key);
      const double apart = MinutesBetween(first.When, second.When);
      EXPECT_GE(apart, 1);
      EXPECT_LE(apart, 3);
      EXPECT_LT(ElongationAt(first.When), 180);
      EXPECT_GE(ElongationAt(second.When), 180);
      EXPECT_LT(ElongationAt(AddMilliseconds(second.When, -kMinuteMs)), 180);
      recorded.push_back(second.When);
    }
    ExpectCloseAfter(recorded, kUsnoFullMoons, 12, 1);
  }
  {  // new moons: once, at the first minute after conjunction
    const std::vector<ScanEvent> fresh = Events(ekNewMoon);
    std::vector<Moment> recorded;
    for (size_t i = 0; i < fresh.size(); ++i) {
      SCOPED_TRACE(MinuteText(fresh[i].When));
      EXPECT_EQ(fresh[i].Key, "moon" + std::to_string(i + 1));
      EXPECT_LE(ElongationAt(fresh[i].When), 0.018);
      EXPECT_GT(ElongationAt(AddMilliseconds(fresh[i].When, -kMinuteMs)), 359);
      recorded.push_back(fresh[i].When);
    }
    ExpectCloseAfter(recorded, kUsnoNewMoons, 12, 1);
  }
}
TEST_F(WholeYear2013, HolidaysComeInOrderAndCrossQuartersTheDelayAfterTheirFullMoonWindows) {
  {  // order, and solar reports on consecutive minutes
    std::vector<std::string> order;
    std::vector<Moment> lastSolar;
    const ScanEvent* previous = nullptr;
    for (const ScanEvent& e : record_->events) {
      if (e.Kind != ekSolar && e.Kind != ekCrossQuarter) continue;
      const bool repeat = previous != nullptr && previous->Key == e.Key;
      if (repeat) {
        SCOPED_TRACE(e.Label);
        EXPECT_EQ(e.Kind, ekSolar);
        EXPECT_EQ(MinutesBetween(previous->When, e.When), 1);
        lastSolar.back() = e.When;
      } else {
        order.push_back(e.Name);
        if (e.Kind == ekSolar) lastSolar.push_back(e.When);
      }
      previous = &e;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Имболк", "Остара", "Бельтайн", "Лита", "Лугнасад",
                                               "Мабон", "Самайн", "Йоль"}));
    ExpectCloseAfter(lastSolar, kUsnoSeasons, 4, 2);
  }
  {  // cross-quarter minutes
    // Imbolk follows the December 2012 solstice, which the pre-scan saw.
    const Moment yule2012 = FirstMinute(BuildMoment(2012, 12, 20), AtOrJustAfterSolstice);
    std::vector<Moment> solarMinutes = {yule2012};
    for (const ScanEvent& e : Events(ekSolar)) solarMinutes.push_back(e.When);

    const std::vector<ScanEvent> cross = Events(ekCrossQuarter);
    ASSERT_EQ(cross.size(), 4u);
    const char* const keys[] = {"Imbolk", "Beltain", "Lammas", "Samhain"};
    const std::vector<ScanEvent> full = Events(ekFullMoon);
    for (size_t i = 0; i < cross.size(); ++i) {
      SCOPED_TRACE(cross[i].Label);
      EXPECT_EQ(cross[i].Key, keys[i]);
      // The solar event that set it off: the last before the holiday.
      Moment solar = 0;
      for (const Moment m : solarMinutes) {
        if (m < cross[i].When) solar = m;
      }
      Moment window = 0;
      if (i == 0) {
        window = FirstMinute(solar, InFullMoonWindow);
      } else {
        // A full moon's first report is its window's first minute.
        for (const ScanEvent& f : full) {
          if (f.When > solar) {
            window = f.When;
            break;
          }
        }
      }
      EXPECT_EQ(cross[i].When, CutToMinute(AddMilliseconds(window, CrossQuarterDelay)));
    }
  }
}
TEST_F(WholeYear2013, ReportsCarryAnglesAndLabelsAndFollowTheirDayCalls) {
  {  // angles and labels
    struct Expected {
      ScanEventKind kind;
      const char* when;
      const char* key;
      const char* name;
      const char* label;
      double angle;
    };
    const Expected table[] = {
        {ekNewMoon, "2013-01-11T19:44", "moon1", "", "Новолуние: 11.01.2013 19:44:00", 280.673973},
        {ekCrossQuarter, "2013-01-17T08:15", "Imbolk", "Имболк", "Имболк: 17.01.2013 08:15:00",
         286.119863},
        {ekFullMoon, "2013-01-27T04:39", "moon1", "", "Полнолуние: 27.01.2013 04:39:00",
         295.834932},
        {ekSolar, "2013-03-20T11:02", "Eostara", "Остара", "Остара: 20.03.2013 11:02:00",
         347.384932},
        {ekNow, "2013-05-10T12:34", "", "", "Текущая дата: 10.05.2013 12:34:00", 397.749315},
        {ekSolar, "2013-12-21T17:12", "Yule", "Йоль", "Йоль: 21.12.2013 17:12:00", 619.857534},
    };
    for (const Expected& x : table) {
      SCOPED_TRACE(x.label);
      const auto found = std::find_if(record_->events.begin(), record_->events.end(), [&](auto& e) {
        return e.Kind == x.kind && MinuteText(e.When) == x.when;
      });
      ASSERT_NE(found, record_->events.end());
      EXPECT_EQ(found->Key, x.key);
      EXPECT_EQ(found->Name, x.name);
      EXPECT_EQ(found->Label, x.label);
      EXPECT_NEAR(found->Angle, x.angle, 1e-6);
    }
    EXPECT_EQ(Events(ekNow).size(), 1u);
    // Reports come in time order, so their angles never go back.
    for (size_t i = 1; i < record_->events.size(); ++i) {
      EXPECT_LE(record_->events[i - 1].Angle, record_->events[i].Angle);
    }
  }
  {  // each day call comes before the day's reports
    ASSERT_EQ(record_->dayStarts.size(), 365u);
    for (size_t i = 0; i < record_->events.size(); ++i) {
      const int day = MinuteOfYear(record_->events[i].When) / 1440;  // 0-based
      SCOPED_TRACE(record_->events[i].Label);
      EXPECT_LE(record_->dayStarts[day], i);
      if (day + 1 < 365) {
        EXPECT_GT(record_->dayStarts[day + 1], i);
      }
    }
  }
}

TEST_F(WholeYear2013, TheExhaustiveScanGivesTheRecordAgain) {
  EXPECT_TRUE(Scan(2013, kExhaustive, FixedClock(kNow)) == *record_);
}

// ---- Days, the clock and failures (synthetic sky) ----------------------------------

TEST_F(ScanTest, DayCallsComeBeforeEachDaysFirstMinute) {
  SetEphemerisFunction(&CountedSyntheticSky);
  for (const int32_t year : {2013, 2024}) {
    SCOPED_TRACE(year);
    g_calls = 0;
    std::vector<long> callsAtDayStart;
    ScanOptions options;
    options.exhaustive = true;
    ScanYear(year, nullptr, [&] { callsAtDayStart.push_back(g_calls.load()); }, options);
    ASSERT_EQ(callsAtDayStart.size(), static_cast<size_t>(YearLength(year)));
    for (size_t d = 0; d < callsAtDayStart.size(); ++d) {
      ASSERT_EQ(callsAtDayStart[d], static_cast<long>(kPrescanDays + d) * kCallsPerDay) << d;
    }
    EXPECT_EQ(g_calls.load(), (kPrescanDays + YearLength(year)) * kCallsPerDay);
  }
}

// The clock is read once, and again only where a minute of the machine's
// steady clock has passed since the last reading: a year's scan takes far
// less than a minute, so it reads the clock once or twice, in both modes,
// and finds the current minute where the clock says.
TEST_F(ScanTest, TheClockIsReadOncePerMinuteOfTheScansRunningTime) {
  SetEphemerisFunction(&CountedSyntheticSky);
  struct Case {
    DateTimeFields now;
    bool exhaustive;
    size_t nowReports;
  };
  const Case cases[] = {
      {{2014, 5, 10, 12, 34, 0, 0}, kExhaustive, 0},
      {{2013, 5, 10, 12, 34, 56, 789}, kExhaustive, 1},
      {{2013, 5, 10, 12, 34, 56, 789}, kFast, 1},
      {{2013, 12, 31, 23, 59, 59, 999}, kFast, 1},
      {{2013, 1, 1, 0, 0, 0, 0}, kFast, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MinuteText(BuildMoment(c.now)) + (c.exhaustive ? " exhaustive" : " fast"));
    long reads = 0;
    const DateTimeFields now = c.now;
    const auto started = std::chrono::steady_clock::now();
    const ScanRecord r = Scan(2013, c.exhaustive, [&reads, now] {
      ++reads;
      return now;
    });
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - started);
    EXPECT_GE(reads, 1);
    EXPECT_LE(reads, 2 + minutes.count());
    const auto nows = std::find_if(r.events.begin(), r.events.end(), [](const ScanEvent& e) { return e.Kind == ekNow; });
    EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(), [](const ScanEvent& e) { return e.Kind == ekNow; }),
              static_cast<long>(c.nowReports));
    if (nows != r.events.end()) {
      EXPECT_EQ(nows->When, BuildMoment(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute));
    }
  }
}

TEST_F(ScanTest, YearsTheCalendarCannotBuildFailWithTheConversionError) {
  SetEphemerisFunction(&CountedSyntheticSky);
  struct Case {
    int32_t year;
    const char* message;
    size_t dayCalls;
    long libraryCalls;
  };
  const Case cases[] = {
      {0, "''-1.12.1 0:0:0,0'' is not a valid date and time", 0, 0},
      {1, "''0.12.1 0:0:0,0'' is not a valid date and time", 0, 0},
      {10000, "''10000.1.1 0:0:0,0'' is not a valid date and time", 1, kPrescanDays * kCallsPerDay},
      {10001, "''10000.12.1 0:0:0,0'' is not a valid date and time", 0, 0},
      {INT32_MIN, "''2147483647.12.1 0:0:0,0'' is not a valid date and time", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    g_calls = 0;
    const ScanRecord r = Scan(c.year, kExhaustive);
    EXPECT_EQ(r.errorType, "ConversionError");
    EXPECT_EQ(r.error, c.message);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.dayStarts.size(), c.dayCalls);
    EXPECT_EQ(g_calls.load(), c.libraryCalls);
  }
}

TEST_F(ScanTest, AYearPastTheLibrarysRangeFailsWithItsText) {
  double result[6];
  char expected[256] = {};
  ASSERT_LT(swe_calc_ut(UtJulianDay(4999, 12, 1), SE_SUN, 260, result, expected), 0);
  const ScanRecord r = Scan(5000, kExhaustive);
  EXPECT_EQ(r.errorType, "EphemerisError");
  EXPECT_EQ(r.error, expected);
  EXPECT_TRUE(r.events.empty());
  EXPECT_TRUE(r.dayStarts.empty());
}

TEST_F(ScanTest, ALibraryFailureMidYearStopsAtThatMinute) {
  SetEphemerisFunction(&FailingSyntheticSky);
  g_failFrom = UtJulianDay(2013, 6, 15, 10, 17);
  const ScanRecord serial = Scan(2013, kExhaustive);
  EXPECT_EQ(serial.errorType, "EphemerisError");
  EXPECT_EQ(serial.error, "synthetic sky ends here");
  EXPECT_EQ(serial.dayStarts.size(), 166u);  // 15 June is day 166
  ASSERT_FALSE(serial.events.empty());
  EXPECT_LT(serial.events.back().When, BuildMoment(2013, 6, 15, 10, 17));
}

TEST_F(ScanTest, ALeapYearInADaylightSavingZoneHasAllItsDaysAndItsCurrentMinute) {
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  SetEphemerisFunction(&CountedSyntheticSky);
  const ScanRecord serial = Scan(2024, kExhaustive, FixedClock({2024, 7, 4, 9, 30, 0, 0}));
  EXPECT_EQ(serial.error, "");
  EXPECT_GT(serial.events.size(), 40u);
  EXPECT_EQ(serial.dayStarts.size(), 366u);
  const auto now = std::find_if(serial.events.begin(), serial.events.end(),
                                [](const ScanEvent& e) { return e.Kind == ekNow; });
  ASSERT_NE(now, serial.events.end());
  EXPECT_EQ(now->UtMinute, UnixMinuteOf(BuildMoment(2024, 7, 4, 13, 30)));  // 09:30 EDT
}

struct StopScan {};

TEST_F(ScanTest, AnExceptionFromACallbackEndsTheScanAtOnce) {
  SetEphemerisFunction(&CountedSyntheticSky);
  for (const bool fromDay : {false, true}) {
    SCOPED_TRACE(fromDay ? "onDay" : "onEvent");
    g_calls = 0;
    int events = 0;
    int days = 0;
    bool calledAfterThrow = false;
    bool thrown = false;
    const auto onEvent = [&](const ScanEvent&) {
      calledAfterThrow |= thrown;
      if (++events == 5 && !fromDay) {
        thrown = true;
        throw StopScan{};
      }
    };
    const auto onDay = [&] {
      calledAfterThrow |= thrown;
      if (++days == 100 && fromDay) {
        thrown = true;
        throw StopScan{};
      }
    };
    ScanOptions options;
    options.exhaustive = true;
    options.clock = FixedClock(kElsewhen);
    EXPECT_THROW(ScanYear(2013, onEvent, onDay, options), StopScan);
    EXPECT_FALSE(calledAfterThrow);
    // The scan went no more than a few days past the throw.
    EXPECT_LT(g_calls.load(), (kPrescanDays + days + 4L) * kCallsPerDay);
  }
}

// ---- Local zones ------------------------------------------------------------------------

// The real library inside windows around known 2013 events, under UTC and
// under another zone: the same events, shifted by the zone's offset.
// Each report carries the Universal Time of its minute.
void ExpectShiftedEvents(const char* zone, const std::vector<JdWindow>& windows,
                         double (*expectedShiftMinutes)(Moment utcWhen)) {
  g_windows = windows;
  UseZone("UTC");
  const ScanRecord utc = Scan(2013, kExhaustive);
  UseZone(zone);
  const ScanRecord local = Scan(2013, kExhaustive);
  ASSERT_EQ(utc.error, "");
  ASSERT_EQ(local.error, "");
  ASSERT_FALSE(utc.events.empty());
  ASSERT_EQ(local.events.size(), utc.events.size());
  for (size_t i = 0; i < utc.events.size(); ++i) {
    SCOPED_TRACE(utc.events[i].Label);
    EXPECT_EQ(local.events[i].Kind, utc.events[i].Kind);
    EXPECT_EQ(local.events[i].Key, utc.events[i].Key);
    const double shift = MinutesBetween(utc.events[i].When, local.events[i].When);
    const double offset = expectedShiftMinutes(utc.events[i].When);
    EXPECT_NEAR(shift, offset, 1);
    EXPECT_EQ(utc.events[i].UtMinute, UnixMinuteOf(utc.events[i].When));
    EXPECT_EQ(local.events[i].UtMinute,
              UnixMinuteOf(local.events[i].When) - static_cast<int64_t>(offset));
  }
}

TEST_F(ScanTest, AZoneEastOfGreenwichShowsEveryEventThatMuchLater) {
  SetEphemerisFunction(&WindowedRealSky);
  // The March equinox (20 March 11:02) and the full moon of 27 March.
  ExpectShiftedEvents("XXX-3", {{UtJulianDay(2013, 3, 19), UtJulianDay(2013, 3, 28)}},
                      [](Moment) { return 180.0; });
}

TEST_F(ScanTest, ADaylightSavingZoneShiftsWinterAndSummerEventsByTheirOffsets) {
  SetEphemerisFunction(&WindowedRealSky);
  // The new moon of 11 January 19:44 and the solstice of 21 June 05:04; the
  // year's eclipses, from 25 April to 3 November 12:46, fall on either side
  // of the clock's changes (10 March 07:00 and 3 November 06:00 UT).
  ExpectShiftedEvents("EST5EDT,M3.2.0,M11.1.0",
                      {{UtJulianDay(2013, 1, 10), UtJulianDay(2013, 1, 12)},
                       {UtJulianDay(2013, 6, 20), UtJulianDay(2013, 6, 22)}},
                      [](Moment when) {
                        const bool summer = when >= BuildMoment(2013, 3, 10, 7) && when < BuildMoment(2013, 11, 3, 6);
                        return summer ? -240.0 : -300.0;
                      });
}

TEST_F(ScanTest, ARepeatedHourIsScannedTwiceAndASkippedHourNotAtAll) {
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  SetEphemerisFunction(&TracingSky);
  g_sunDays.clear();
  g_sunDays.reserve(600'000);
  // UT 06:30-07:30 on 10 March is 01:30-01:59 EST and 03:00-03:29 EDT; UT
  // 04:30-07:30 on 3 November is 00:30-01:59 EDT and 01:00-02:29 EST.
  g_windows = {{UtJulianDay(2013, 3, 10, 6, 30), UtJulianDay(2013, 3, 10, 7, 30)},
               {UtJulianDay(2013, 11, 3, 4, 30), UtJulianDay(2013, 11, 3, 7, 30)}};
  const ScanRecord r = Scan(2013, kExhaustive);
  ASSERT_EQ(r.error, "");

  std::vector<std::string> seen;
  for (const ScanEvent& e : SkyReports(r)) seen.push_back(MinuteText(e.When).substr(5));
  std::vector<std::string> expected;
  const auto add = [&](const char* day, int fromMinute, int toMinute) {
    for (int m = fromMinute; m < toMinute; ++m) {
      char text[16];
      std::snprintf(text, sizeof text, "%sT%02d:%02d", day, m / 60, m % 60);
      expected.push_back(text);
    }
  };
  add("03-10", 90, 120);
  add("03-10", 180, 210);
  add("11-03", 30, 120);
  add("11-03", 60, 150);
  EXPECT_EQ(seen, expected);

  // The time line itself has no gap and no repeat: one minute after another
  // from 1 December 2012 00:00 EST to the end of 2013.
  ASSERT_EQ(g_sunDays.size(), 570'240u);
  EXPECT_NEAR(g_sunDays.front(), UtJulianDay(2012, 12, 1, 5), 1e-9);
  double worst = 0;
  for (size_t i = 1; i < g_sunDays.size(); ++i) {
    worst = std::max(worst, std::fabs(g_sunDays[i] - g_sunDays[i - 1] - kMinute));
  }
  EXPECT_LT(worst, 1e-8);
}

// Where the clock is turned back the current local minute comes twice; the
// mark goes to the occurrence that holds the clock's instant.
TEST_F(ScanTest, TheCurrentMinuteOfARepeatedHourIsMarkedOnceAtItsOwnOccurrence) {
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  SetEphemerisFunction(&CountedSyntheticSky);
  const int64_t firstOneThirty = 1'383'456'600'000;  // 3 November 2013 05:30 UT, 01:30 EDT
  const int64_t secondOneThirty = firstOneThirty + 3'600'000;  // 06:30 UT, 01:30 EST
  const struct {
    const char* name;
    Clock clock;
    std::vector<int64_t> markedUtMinutes;
  } cases[] = {
      {"the first occurrence", StoppedClock(firstOneThirty + 12'345), {firstOneThirty / kMinuteMs}},
      {"the second occurrence", StoppedClock(secondOneThirty + 59'999), {secondOneThirty / kMinuteMs}},
      {"a clock of local fields alone cannot tell them apart",
       FixedClock({2013, 11, 3, 1, 30, 0, 0}),
       {firstOneThirty / kMinuteMs, secondOneThirty / kMinuteMs}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScanRecord r = Scan(2013, kExhaustive, c.clock);
    ASSERT_EQ(r.error, "");
    std::vector<int64_t> marked;
    for (const ScanEvent& e : r.events) {
      if (e.Kind != ekNow) continue;
      marked.push_back(e.UtMinute);
      EXPECT_EQ(MinuteText(e.When), "2013-11-03T01:30");
      EXPECT_EQ(e.Label, "Текущая дата: 03.11.2013 01:30:00");
    }
    EXPECT_EQ(marked, c.markedUtMinutes);
  }
}

TEST_F(ScanTest, ACrossQuarterMomentInAnHourTheClockSkipsIsReportedAtItsUniversalTime) {
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  SetEphemerisFunction(&MarkedSky);
  // An equinox on 1 February and a full moon at 04:34 EST on 18 February put
  // the cross-quarter moment at 07:30:35.52 UT on 10 March: 02:30 on the
  // wall clock of the winter, an hour that the clock skips, and 03:30 EDT.
  g_windows = {{UtJulianDay(2013, 2, 1, 5), UtJulianDay(2013, 2, 1, 5, 1)},
               {UtJulianDay(2013, 2, 18, 9, 34), UtJulianDay(2013, 2, 18, 9, 35)}};
  const ScanRecord r = Scan(2013, kExhaustive);
  ASSERT_EQ(r.error, "");
  const std::vector<ScanEvent> reports = SkyReports(r);
  std::vector<std::string> seen;
  for (const ScanEvent& e : reports) seen.push_back(e.Label);
  EXPECT_EQ(seen, (std::vector<std::string>{"Остара: 01.02.2013", "Полнолуние: 18.02.2013 04:34:00",
                                            "Бельтайн: 10.03.2013 03:30:00"}));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].UtMinute, UnixMinuteOf(BuildMoment(2013, 3, 10, 7, 30)));
}

// The real library around the 2013 equinoxes and the full moons after them:
// Beltain follows the full moon of 27 March, Samhain that of 18 October. A
// daylight-saving change falls between each full moon and its holiday in one
// of the zones (New York on 3 November, Lord Howe, by half an hour, on
// 7 April), yet the holidays come at the same instant everywhere.
TEST_F(ScanTest, CrossQuarterHolidaysComeAtTheSameInstantInEveryZone) {
  SetEphemerisFunction(&WindowedRealSky);
  g_windows = {{UtJulianDay(2013, 3, 20, 10), UtJulianDay(2013, 3, 20, 12)},
               {UtJulianDay(2013, 3, 27, 9), UtJulianDay(2013, 3, 27, 10)},
               {UtJulianDay(2013, 9, 22, 20), UtJulianDay(2013, 9, 22, 22)},
               {UtJulianDay(2013, 10, 18, 23), UtJulianDay(2013, 10, 19, 0)}};
  struct Case {
    const char* zone;
    int64_t winterOffset;  // seconds east of Greenwich on 15 January 2013
    const char* beltain;   // the holidays' labels: their local minutes
    const char* samhain;
  };
  const Case cases[] = {
      {"UTC", 0, "Бельтайн: 16.04.2013 07:22:00", "Самайн: 07.11.2013 21:32:00"},
      {"America/New_York", -18'000, "Бельтайн: 16.04.2013 03:22:00",
       "Самайн: 07.11.2013 16:32:00"},
      {"Australia/Lord_Howe", 39'600, "Бельтайн: 16.04.2013 17:52:00",
       "Самайн: 08.11.2013 08:32:00"},
  };
  std::vector<int64_t> utcInstants;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    UseZone(c.zone);
    ASSERT_EQ(Zone::System().UtcOffsetAt(UnixMinuteOf(BuildMoment(2013, 1, 15)) * 60), c.winterOffset)
        << "the zone database (tzdata) does not know this zone";
    const ScanRecord r = Scan(2013, kExhaustive);
    ASSERT_EQ(r.error, "");
    std::vector<std::string> labels;
    std::vector<int64_t> instants;
    for (const ScanEvent& e : r.events) {
      if (e.Kind != ekCrossQuarter) continue;
      labels.push_back(e.Label);
      instants.push_back(e.UtMinute);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{c.beltain, c.samhain}));
    if (utcInstants.empty()) {
      utcInstants = instants;
      ASSERT_EQ(instants.size(), 2u);
      EXPECT_EQ(instants[0], UnixMinuteOf(BuildMoment(2013, 4, 16, 7, 22)));
      EXPECT_EQ(instants[1], UnixMinuteOf(BuildMoment(2013, 11, 7, 21, 32)));
    }
    EXPECT_EQ(instants, utcInstants);
  }
}

// A named zone's scan reads no process-wide zone state: two named zones
// scanned at once, each on its own thread, give what a scan of each under
// TZ gives alone.
TEST_F(ScanTest, ScansOfTwoNamedZonesRunAtOnceAndGiveTheirOwnZonesReports) {
  SetEphemerisFunction(&SyntheticSky);
  const char* const names[] = {"Europe/Moscow", "America/St_Johns"};
  std::vector<ScanRecord> alone;
  for (const char* name : names) {
    UseZone(name);
    alone.push_back(Scan(2013, kExhaustive));
  }
  UseZone("UTC");
  std::vector<ScanRecord> together(2);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < 2; ++i) {
    threads.emplace_back([&, i] { together[i] = Scan(2013, kExhaustive, FixedClock(kElsewhen), Zone::Named(names[i])); });
  }
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(together[i].error, "");
    EXPECT_GT(together[i].events.size(), 30u);
    EXPECT_EQ(together[i], alone[i]);
  }
  EXPECT_NE(together[0].events.front().When, together[1].events.front().When);
}

// Samoa skipped 30 December 2011: its day call comes, none of its minutes is
// scanned, and every minute of Universal Time is scanned once.
TEST_F(ScanTest, ADayTheZoneSkipsWholeHasItsDayCallAndNoMinute) {
  SetEphemerisFunction(&CountedSyntheticSky);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "system");
    UseZone(named ? "UTC" : "Pacific/Apia");
    g_calls = 0;
    const ScanRecord r = Scan(2011, kExhaustive, FixedClock(kElsewhen),
                              named ? std::optional<Zone>(Zone::Named("Pacific/Apia")) : std::nullopt);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.dayStarts.size(), 365u);
    // 1 December 2010 00:00 at -10:00 to 31 December 2011 23:59 at +14:00:
    // 395 days of Universal Time, one local day fewer than the 396 scanned.
    EXPECT_EQ(g_calls.load(), 2L * 395 * 1440);
    for (const ScanEvent& e : r.events) EXPECT_NE(MinuteText(e.When).substr(0, 10), "2011-12-30");
  }
}

// ---- The fast scan against the exhaustive one ----------------------------------

// On the synthetic sky, whose rates lie within the fast scan's bounds: whole
// years in zones with clock changes, each with a current minute (in a
// repeated hour where there is one), and a lost day.
TEST_F(ScanTest, TheFastScanGivesTheExhaustiveScansReportsAndDayCalls) {
  SetEphemerisFunction(&SyntheticSky);
  struct Case {
    const char* zone;
    int32_t year;
    int64_t nowMs;  // the clock's instant, Unix milliseconds
  };
  const Case cases[] = {
      {"UTC", 2013, 1'368'189'296'789},                  // 10 May 12:34:56.789
      {"UTC", 2024, 1'368'189'296'789},                  // no current minute
      {"Europe/Berlin", 2024, 1'729'992'600'000},        // 27 October 02:30, the second time
      {"Australia/Lord_Howe", 2013, 1'365'261'000'000},  // 7 April 01:40, the second time
      {"Europe/Moscow", 2014, 1'414'276'200'000},        // 26 October 01:30, the second time
      {"Pacific/Apia", 2011, 1'325'282'400'000},         // 31 December 12:00, after the lost day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
    UseZone(c.zone);
    const ScanRecord exhaustive = Scan(c.year, kExhaustive, StoppedClock(c.nowMs));
    ASSERT_EQ(exhaustive.error, "");
    ASSERT_GT(exhaustive.events.size(), 40u);
    EXPECT_TRUE(Scan(c.year, kFast, StoppedClock(c.nowMs)) == exhaustive);
  }
}

// The synthetic sky with its Moon moved so that opposition falls half a
// minute after Samoa's clock jumped from 29 to 31 December 2011 (10:00 UT):
// the full-moon window's minutes lie either side of the lost day, and the
// minute after it is a whole local day after the window's first report.
int32_t FullMoonAtSamoasLostDay(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  SyntheticSky(jd, planet, flags, result, text);
  if (planet == kMoon) {
    const double opposition = UtJulianDay(2011, 12, 30, 10, 0) + 0.5 / 1440;
    const double elongation = 180 + (SyntheticSpeed(kMoon) - SyntheticSpeed(kSun)) * (jd - opposition);
    result[0] = std::fmod(SyntheticLongitude(jd, kSun) + elongation + 360, 360.0);
  }
  return flags;
}

// A window's pass that a clock's jump of a day splits is two moons to the
// scan, a report on either side of the jump: the fast scan asks every
// minute of it as the exhaustive one does.
TEST_F(ScanTest, AFullMoonAcrossALostDayIsScannedAsTheExhaustiveScanDoes) {
  SetEphemerisFunction(&FullMoonAtSamoasLostDay);
  UseZone("Pacific/Apia");
  const ScanRecord exhaustive = Scan(2011, kExhaustive);
  ASSERT_EQ(exhaustive.error, "");
  int32_t fullMoonsAtTheJump = 0;
  for (const ScanEvent& e : exhaustive.events) {
    if (e.Kind == ekFullMoon && std::llabs(e.UtMinute - UnixMinuteOf(BuildMoment(2011, 12, 30, 10, 0))) <= 3) ++fullMoonsAtTheJump;
  }
  EXPECT_GE(fullMoonsAtTheJump, 2);
  EXPECT_TRUE(Scan(2011, kFast) == exhaustive);
}

// The fast scan asks ahead; a library that fails from some minute on is met
// at that first minute, with the reports before it, as the exhaustive scan
// meets it: at a question asked ahead, asked in turn, and in the pre-scan.
TEST_F(ScanTest, TheFastScanMeetsALibraryFailureAtItsFirstMinute) {
  SetEphemerisFunction(&FailingSyntheticSky);
  const double failures[] = {UtJulianDay(2013, 6, 15, 10, 17), UtJulianDay(2013, 1, 27, 4, 0),
                             UtJulianDay(2012, 12, 9, 0, 1), UtJulianDay(2013, 12, 31, 23, 59)};
  for (const double failFrom : failures) {
    SCOPED_TRACE(failFrom);
    g_failFrom = failFrom;
    const ScanRecord exhaustive = Scan(2013, kExhaustive);
    ASSERT_EQ(exhaustive.errorType, "EphemerisError");
    EXPECT_TRUE(Scan(2013, kFast) == exhaustive);
  }
}

TEST_F(ScanTest, TheFastScanFailsForUnbuildableYearsAsTheExhaustiveOne) {
  SetEphemerisFunction(&SyntheticSky);
  for (const int32_t year : {0, 1, 10000, 10001, INT32_MIN}) {
    SCOPED_TRACE(year);
    const ScanRecord exhaustive = Scan(year, kExhaustive);
    ASSERT_EQ(exhaustive.errorType, "ConversionError");
    EXPECT_TRUE(Scan(year, kFast) == exhaustive);
  }
}

// The largest change of the Sun's longitude and of the elongation over one
// minute, sampled every 53 days (so at every phase of the Moon's and the
// Sun's orbits) from the year 2 to 3003, stays under the bounds that the
// fast scan assumes; the worst case is printed.
TEST(FastScanBounds, TheRatesExceedEveryChangeTheLibraryGivesOverTheRange) {
  SetEphemerisFunction(nullptr);
  const double first = UtJulianDay(1, 12, 1);
  const double last = UtJulianDay(3003, 4, 1);
  const auto wrapped = [](double d) { return d - 360 * std::floor(d / 360 + 0.5); };  // -180..180
  double sunWorst = 0, elongationWorst = 0;
  for (double jd = first; jd < last; jd += 53.1) {
    const double sun0 = PlanetLongitude(kSun, jd), moon0 = PlanetLongitude(kMoon, jd);
    const double sun1 = PlanetLongitude(kSun, jd + kMinute), moon1 = PlanetLongitude(kMoon, jd + kMinute);
    sunWorst = std::max(sunWorst, std::fabs(wrapped(sun1 - sun0)));
    elongationWorst = std::max(elongationWorst, std::fabs(wrapped(Elongation(sun1, moon1) - Elongation(sun0, moon0))));
  }
  std::printf("largest change in a minute: Sun %.6f deg/day, elongation %.6f deg/day\n", sunWorst * 1440,
              elongationWorst * 1440);
  EXPECT_LT(sunWorst * 1440, kSunDegreesPerDay);
  EXPECT_LT(elongationWorst * 1440, kElongationDegreesPerDay);
  EXPECT_GT(sunWorst * 1440, 1.0);          // the sample reached the fast part of each orbit
  EXPECT_GT(elongationWorst * 1440, 14.0);
  EXPECT_LT(kWindowMarginDegrees, kMoonWindowHalfWidth);
}

// The real library: the fast scan against the exhaustive one for a table of
// years under UTC and in zones with clock changes. 354 is the year whose June
// solstice's last minute lies the closest before a full-moon window; 3003
// fails in April, where the library's range ends. Each exhaustive year takes
// some seconds, so these run once (not under the sanitizers).
struct RealYearCase {
  const char* zone;
  int32_t year;
};

class WholeYearFastScan : public ScanTest, public ::testing::WithParamInterface<RealYearCase> {};

TEST_P(WholeYearFastScan, GivesTheExhaustiveScansReportsDayCallsAndError) {
  SetEphemerisFunction(nullptr);
  UseZone(GetParam().zone);
  // A current minute on 1 June of the year, where it can be built.
  const int32_t year = GetParam().year;
  const Clock clock = FixedClock(DateTimeFields{year, 6, 1, 12, 0, 0, 0});
  const ScanRecord exhaustive = Scan(year, kExhaustive, clock);
  EXPECT_TRUE(Scan(year, kFast, clock) == exhaustive);
  if (year == 3003) {
    EXPECT_EQ(exhaustive.errorType, "EphemerisError");
  } else {
    EXPECT_EQ(exhaustive.error, "");
  }
}

std::string RealYearName(const ::testing::TestParamInfo<RealYearCase>& info) {
  std::string name = std::string(info.param.zone) + "_" + std::to_string(info.param.year);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Years, WholeYearFastScan,
    ::testing::Values(RealYearCase{"UTC", 2}, RealYearCase{"UTC", 354}, RealYearCase{"UTC", 2024},
                      RealYearCase{"UTC", 3002}, RealYearCase{"UTC", 3003},
                      RealYearCase{"Europe/Berlin", 2024}, RealYearCase{"Australia/Lord_Howe", 2024},
                      RealYearCase{"Pacific/Apia", 2011},
                      // A sample spread over the range.
                      RealYearCase{"UTC", 777}, RealYearCase{"UTC", 1582}, RealYearCase{"UTC", 2613}),
    RealYearName);

// A year in each century between the first and the last above, and zones
// whose clocks skip the hour of midnight (São Paulo) or repeat an hour in
// winter time (Dublin's rules are written with a negative summer offset).
RealYearCase CenturyYear(int32_t century) { return RealYearCase{"UTC", 100 * century + 2}; }
INSTANTIATE_TEST_SUITE_P(
    Centuries, WholeYearFastScan,
    ::testing::Values(CenturyYear(1), CenturyYear(2), CenturyYear(3), CenturyYear(4), CenturyYear(5),
                      CenturyYear(6), CenturyYear(7), CenturyYear(8), CenturyYear(9), CenturyYear(10),
                      CenturyYear(11), CenturyYear(12), CenturyYear(13), CenturyYear(14), CenturyYear(15),
                      CenturyYear(16), CenturyYear(17), CenturyYear(18), CenturyYear(19), CenturyYear(20),
                      CenturyYear(21), CenturyYear(22), CenturyYear(23), CenturyYear(24), CenturyYear(25),
                      CenturyYear(26), CenturyYear(27), CenturyYear(28), CenturyYear(29),
                      RealYearCase{"America/Sao_Paulo", 2018}, RealYearCase{"Europe/Dublin", 2020}),
    RealYearName);

// The fast scan of 2024 under UTC: its four eclipses, each at the minute of
// its greatest eclipse, after the minute's other reports (the current
// minute's here), numbered per kind, named and typed by the vocabulary.
TEST_F(ScanTest, EclipsesAreReportedAtTheirMinutesAfterTheMinutesOtherReports) {
  SetEphemerisFunction(nullptr);
  const ScanRecord r = Scan(2024, kFast, FixedClock(DateTimeFields{2024, 4, 8, 18, 17, 0, 0}));
  ASSERT_EQ(r.error, "");
  struct Expected {
    const char* minute;
    ScanEventKind kind;
    const char* key;
    const char* type;
    const char* name;
  };
  const Expected expected[] = {
      {"2024-03-25T07:12", ekLunarEclipse, "lunar1", "penumbral", "Полутеневое лунное затмение"},
      {"2024-04-08T18:17", ekSolarEclipse, "solar1", "total", "Полное солнечное затмение"},
      {"2024-09-18T02:44", ekLunarEclipse, "lunar2", "partial", "Частное лунное затмение"},
      {"2024-10-02T18:45", ekSolarEclipse, "solar2", "annular", "Кольцеобразное солнечное затмение"},
  };
  size_t next = 0;
  for (size_t i = 0; i < r.events.size(); ++i) {
    const ScanEvent& e = r.events[i];
    if (!IsEclipse(e.Kind)) continue;
    ASSERT_LT(next, std::size(expected));
    const Expected& x = expected[next++];
    SCOPED_TRACE(x.key);
    EXPECT_EQ(MinuteText(e.When), x.minute);
    EXPECT_EQ(e.UtMinute, UnixMinuteOf(e.When));
    EXPECT_EQ(e.Kind, x.kind);
    EXPECT_EQ(e.Key, x.key);
    EXPECT_EQ(e.Type, x.type);
    EXPECT_EQ(e.Name, x.name);
    EXPECT_EQ(e.Label, std::string(x.name) + ": " + MomentText(e.When));
    EXPECT_EQ(e.Angle, static_cast<double>(270 + 360.0L * MinuteOfYear(e.When) / (366.0L * 1440)));
    // Reports come in time order; those of the same minute stand before it.
    if (i + 1 < r.events.size()) {
      EXPECT_GT(r.events[i + 1].UtMinute, e.UtMinute);
    }
    if (e.Key == std::string("solar1")) {
      EXPECT_EQ(r.events.at(i - 1).Kind, ekNow);
      EXPECT_EQ(r.events.at(i - 1).UtMinute, e.UtMinute);
    }
  }
  EXPECT_EQ(next, std::size(expected));
}

// The last years of the library's range, with the fast scan: 3002 ends as
// before with its eclipses, although the search for the next eclipse after
// it fails; 3003 reports its eclipses before April and then fails with the
// scan's own error at the same minute as before.
TEST_F(ScanTest, Year3002HasItsEclipsesAndYear3003FailsWithTheScansOwnError) {
  SetEphemerisFunction(nullptr);
  const ScanRecord last = Scan(3002, kFast);
  EXPECT_EQ(last.error, "");
  const auto eclipses = [](const ScanRecord& r) {
    return std::count_if(r.events.begin(), r.events.end(), [](const ScanEvent& e) { return IsEclipse(e.Kind); });
  };
  EXPECT_EQ(eclipses(last), 5);
  const ScanRecord beyond = Scan(3003, kFast);
  EXPECT_EQ(beyond.errorType, "EphemerisError");
  EXPECT_NE(beyond.error.find("outside Moshier's Moon range"), std::string::npos) << beyond.error;
  EXPECT_EQ(eclipses(beyond), 2);
  ASSERT_FALSE(beyond.events.empty());
  EXPECT_EQ(beyond.events.back().Label, "Бельтайн: 29.04.3003 03:24:00");
}

// An eclipse belongs to the year whose own minutes hold it: the annular
// eclipse of 26 December 2019 lies in the silent December pre-scan of 2020
// and is 2019's last eclipse, never 2020's first; so too far east of
// Greenwich, where 2020's first local minute is still 2019 in Universal Time.
TEST_F(ScanTest, AnEclipseOfTheDecemberBeforeTheYearIsTheYearBeforesNotTheYears) {
  SetEphemerisFunction(nullptr);
  struct Case {
    const char* zone;
    int32_t year;
    const char* firstKey;
    const char* firstMinute;
    const char* lastKey;
    const char* lastMinute;
  };
  const Case cases[] = {
      {"UTC", 2019, "solar1", "2019-01-06T01:41", "solar3", "2019-12-26T05:17"},
      {"UTC", 2020, "lunar1", "2020-01-10T19:10", "solar2", "2020-12-14T16:13"},
      {"Pacific/Kiritimati", 2019, "solar1", "2019-01-06T15:41", "solar3", "2019-12-26T19:17"},
      {"Pacific/Kiritimati", 2020, "lunar1", "2020-01-11T09:10", "solar2", "2020-12-15T06:13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
    const ScanRecord r = Scan(c.year, kFast, FixedClock(kElsewhen), Zone::Named(c.zone));
    ASSERT_EQ(r.error, "");
    std::vector<const ScanEvent*> eclipses;
    for (const ScanEvent& e : r.events) {
      if (IsEclipse(e.Kind)) eclipses.push_back(&e);
    }
    ASSERT_FALSE(eclipses.empty());
    EXPECT_EQ(eclipses.front()->Key, c.firstKey);
    EXPECT_EQ(MinuteText(eclipses.front()->When), c.firstMinute);
    EXPECT_EQ(eclipses.back()->Key, c.lastKey);
    EXPECT_EQ(MinuteText(eclipses.back()->When), c.lastMinute);
  }
}

// The record of 2013 is the exhaustive scan's: the fast scan gives it too.
TEST_F(WholeYear2013, TheFastScanGivesTheRecordedReports) {
  EXPECT_TRUE(Scan(2013, kFast, FixedClock(kNow)) == *record_);
}

}  // namespace
}  // namespace lunokrai
