// Zones as values: the local minutes of the days around each transition, and
// local minutes back to Universal Time. Every row with a name of the zone
// database runs twice, through the system zone (TZ=name, the C library's
// rules) and as a named zone (cctz), with the same expectations; POSIX rules
// run through the system zone only.
#include "astro/zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"

namespace lunokrai {
namespace {

// Unix time of a UT date and time, counted by hand from a known day:
// 2013-01-01 00:00 UT is 1,356,998,400.
constexpr int64_t Jan1st2013 = 1'356'998'400;
constexpr int64_t Day = 86'400, Hour = 3'600, Minute = 60;

bool IsPosixRule(const std::string& tz) { return tz.find_first_of(",<0123456789") != std::string::npos; }

// The zone of a row in each way it can be had: "system" and, for a name of
// the zone database, "named".
std::vector<std::pair<std::string, Zone>> ZonesOf(const char* tz) {
  std::vector<std::pair<std::string, Zone>> zones;
  UseZone(tz);
  zones.emplace_back("system", Zone::System());
  if (!IsPosixRule(tz)) zones.emplace_back("named", Zone::Named(tz));
  return zones;
}

class ZoneTest : public ::testing::Test {
 protected:
  void TearDown() override { UseZone("UTC"); }
};

struct ZoneDayCase {
  const char* zone;
  int32_t year, month, day;
  size_t minutes;
  int32_t firstOffset, lastOffset;
  std::vector<int32_t> absent;    // first and last minute of the day not on the time line
  std::vector<int32_t> repeated;  // first and last minute of the day that occur twice
};

TEST_F(ZoneTest, LocalMinutesOfADayFollowTheZoneToTheSecond) {
  const ZoneDayCase cases[] = {
      {"UTC", 2013, 6, 1, 1440, 0, 0, {}, {}},
      {"EST5EDT,M3.2.0,M11.1.0", 2013, 3, 10, 1380, -18000, -14400, {120, 179}, {}},
      {"EST5EDT,M3.2.0,M11.1.0", 2013, 11, 3, 1500, -14400, -18000, {}, {60, 119}},
      {"America/New_York", 2013, 3, 10, 1380, -18000, -14400, {120, 179}, {}},
      {"America/New_York", 2013, 11, 3, 1500, -14400, -18000, {}, {60, 119}},
      // Half-hour daylight saving: 02:00-02:29 skipped, 01:30-01:59 repeated.
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 2013, 10, 6, 1410, 37800, 39600, {120, 149}, {}},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 2013, 4, 7, 1470, 39600, 37800, {}, {90, 119}},
      {"Australia/Lord_Howe", 2013, 10, 6, 1410, 37800, 39600, {120, 149}, {}},
      {"Australia/Lord_Howe", 2013, 4, 7, 1470, 39600, 37800, {}, {90, 119}},
      // Farthest east: the day starts 14 hours before its UTC date (as
      // Pacific/Kiritimati), or 13 in a New Zealand summer that ends at 03:00.
      {"<+14>-14", 2013, 6, 1, 1440, 50400, 50400, {}, {}},
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", 2013, 4, 7, 1500, 46800, 43200, {}, {120, 179}},
      // Samoa crossed the date line: 30 December 2011 never came.
      {"Pacific/Apia", 2011, 12, 29, 1440, -36000, -36000, {}, {}},
      {"Pacific/Apia", 2011, 12, 30, 0, 0, 0, {0, 1439}, {}},
      {"Pacific/Apia", 2011, 12, 31, 1440, 50400, 50400, {}, {}},
      // A quarter-hour zone: +12:45, and +13:45 in summer (from 02:45 to 03:45).
      {"Pacific/Chatham", 2013, 4, 7, 1500, 49500, 45900, {}, {165, 224}},
      {"Pacific/Chatham", 2013, 9, 29, 1380, 45900, 49500, {165, 224}, {}},
      // +5:30 until 1986, then +5:45: the new year's first quarter hour never came.
      {"Asia/Kathmandu", 1985, 12, 31, 1440, 19800, 19800, {}, {}},
      {"Asia/Kathmandu", 1986, 1, 1, 1425, 20700, 20700, {0, 14}, {}},
      {"America/St_Johns", 2013, 3, 10, 1380, -12600, -9000, {120, 179}, {}},
      {"America/St_Johns", 2013, 11, 3, 1500, -9000, -12600, {}, {60, 119}},
      // Moscow on +4 from spring 2011 (no change in the autumn) to autumn 2014.
      {"Europe/Moscow", 2011, 3, 27, 1380, 10800, 14400, {120, 179}, {}},
      {"Europe/Moscow", 2011, 10, 30, 1440, 14400, 14400, {}, {}},
      {"Europe/Moscow", 2014, 10, 26, 1500, 14400, 10800, {}, {60, 119}},
      {"EST5EDT,M3.2.0,M11.1.0", 10000, 1, 1, 1440, 0, 0, {}, {}},  // not a calendar year
      {"Europe/Moscow", 10000, 1, 1, 1440, 0, 0, {}, {}},
  };
  std::vector<LocalMinute> out;
  for (const ZoneDayCase& c : cases) {
    for (const auto& [way, zone] : ZonesOf(c.zone)) {
      SCOPED_TRACE(std::string(c.zone) + " (" + way + ") " + std::to_string(c.year) + "-" +
                   std::to_string(c.month) + "-" + std::to_string(c.day));
      LocalMinutesOfDay(zone, c.year, c.month, c.day, out);
      ASSERT_EQ(out.size(), c.minutes);
      if (out.empty()) continue;
      EXPECT_EQ(out.front().utcOffset, c.firstOffset);
      EXPECT_EQ(out.back().utcOffset, c.lastOffset);
      std::vector<int> occurrences(1440, 0);
      const int64_t dayStart = DaysFromCivil(c.year, c.month, c.day) * Day;
      for (size_t i = 0; i < out.size(); ++i) {
        ++occurrences[out[i].minuteOfDay];
        EXPECT_EQ(out[i].utSecond, dayStart + out[i].minuteOfDay * 60 - out[i].utcOffset);
        // Universal Time runs on by exactly one minute from entry to entry.
        if (i > 0) {
          EXPECT_EQ(out[i].utSecond - out[i - 1].utSecond, 60);
        }
      }
      for (int m = 0; m < 1440; ++m) {
        const bool absent = !c.absent.empty() && m >= c.absent[0] && m <= c.absent[1];
        const bool repeated = !c.repeated.empty() && m >= c.repeated[0] && m <= c.repeated[1];
        EXPECT_EQ(occurrences[m], absent ? 0 : repeated ? 2 : 1) << m;
      }
    }
  }
}

TEST_F(ZoneTest, TheDaysAroundATransitionJoinWithoutAGapOrAnOverlap) {
  // The last minute of one day and the first of the next lie one minute
  // apart in Universal Time, across the date line too.
  const char* const zones[] = {"Pacific/Apia", "Pacific/Chatham", "Asia/Kathmandu", "Europe/Moscow"};
  std::vector<LocalMinute> before, after;
  for (const char* name : zones) {
    const Zone zone = Zone::Named(name);
    for (int64_t day = DaysFromCivil(1985, 12, 25); day < DaysFromCivil(2015, 1, 1); day += 1) {
      const DateTimeFields f = UniversalTimeFields(day * Day);
      const DateTimeFields g = UniversalTimeFields((day + 1) * Day);
      LocalMinutesOfDay(zone, f.year, f.month, f.day, before);
      LocalMinutesOfDay(zone, g.year, g.month, g.day, after);
      if (before.empty() || after.empty()) continue;  // Apia's lost day: its neighbours join
      ASSERT_EQ(after.front().utSecond - before.back().utSecond, 60) << name << " " << f.year << "-"
                                                                     << f.month << "-" << f.day;
    }
  }
}

bool SameMinutes(const std::vector<LocalMinute>& a, const std::vector<LocalMinute>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].minuteOfDay != b[i].minuteOfDay || a[i].utcOffset != b[i].utcOffset || a[i].utSecond != b[i].utSecond) {
      return false;
    }
  }
  return true;
}

TEST_F(ZoneTest, DaysAskedInTurnGiveWhatEachDayAloneGives) {
  // The scan asks for its days one after another and keeps the zone's
  // answers between them; every day must come out as if asked alone, around
  // skipped and repeated hours, half and quarter hours, a lost day, a change
  // of standard offset, and the end of the calendar's years. Days are asked
  // forwards, then backwards, and once every third day.
  struct Span {
    const char* zone;
    int32_t fromYear, toYear;  // 1 December before the first to 31 January after the last
  };
  const Span spans[] = {
      {"UTC", 2012, 2013},
      {"EST5EDT,M3.2.0,M11.1.0", 2012, 2013},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 2013, 2013},
      {"America/New_York", 2012, 2013},
      {"Australia/Lord_Howe", 2013, 2013},
      {"Pacific/Apia", 2011, 2011},
      {"Pacific/Chatham", 2013, 2013},
      {"Asia/Kathmandu", 1985, 1986},
      {"Europe/Moscow", 2011, 2014},
      {"Europe/Moscow", 9999, 9999},
  };
  std::vector<LocalMinute> inTurn, alone;
  for (const Span& span : spans) {
    for (const auto& [way, zone] : ZonesOf(span.zone)) {
      std::vector<int64_t> days;
      for (int64_t day = DaysFromCivil(span.fromYear - 1, 12, 1); day <= DaysFromCivil(span.toYear + 1, 1, 31); ++day) {
        days.push_back(day);
      }
      std::vector<std::vector<int64_t>> orders{days, {days.rbegin(), days.rend()}, {}};
      for (size_t i = 0; i < days.size(); i += 3) orders.back().push_back(days[i]);
      for (const std::vector<int64_t>& order : orders) {
        LocalDays localDays(zone);
        for (const int64_t day : order) {
          const DateTimeFields f = UniversalTimeFields(day * Day);
          localDays.MinutesOf(f.year, f.month, f.day, inTurn);
          LocalMinutesOfDay(zone, f.year, f.month, f.day, alone);
          ASSERT_TRUE(SameMinutes(inTurn, alone)) << span.zone << " (" << way << ") " << f.year << "-" << f.month
                                                  << "-" << f.day;
        }
      }
    }
  }
}

struct LocalMinuteCase {
  const char* zone;
  int32_t year, month, day, hour, minute;
  std::vector<int64_t> instants;  // Unix seconds, earliest first
};

TEST_F(ZoneTest, ALocalMinuteHasOneInstantNoneWhenSkippedAndTwoWhenRepeated) {
  const LocalMinuteCase cases[] = {
      {"UTC", 2013, 1, 1, 0, 0, {Jan1st2013}},
      {"UTC", 2013, 12, 31, 23, 59, {Jan1st2013 + 364 * Day + 23 * Hour + 59 * Minute}},
  };
  // 10 March and 3 November 2013, as a POSIX rule and by name.
  const char* const newYorks[] = {"EST5EDT,M3.2.0,M11.1.0", "America/New_York"};
  std::vector<LocalMinuteCase> all(std::begin(cases), std::end(cases));
  for (const char* NewYork : newYorks) {
    const LocalMinuteCase zoneCases[] = {
        // Winter: UT = local + 5 h; summer: local + 4 h.
        {NewYork, 2013, 1, 27, 4, 38, {Jan1st2013 + 26 * Day + 9 * Hour + 38 * Minute}},
        {NewYork, 2013, 6, 23, 7, 32, {Jan1st2013 + 173 * Day + 11 * Hour + 32 * Minute}},
        // The hour the clock skips in spring, and the minutes on either side of it.
        {NewYork, 2013, 3, 10, 1, 59, {Jan1st2013 + 68 * Day + 6 * Hour + 59 * Minute}},
        {NewYork, 2013, 3, 10, 2, 0, {}},
        {NewYork, 2013, 3, 10, 2, 59, {}},
        {NewYork, 2013, 3, 10, 3, 0, {Jan1st2013 + 68 * Day + 7 * Hour}},
        // The hour the clock repeats in autumn: first in summer time, then in winter time.
        {NewYork, 2013, 11, 3, 1, 30,
         {Jan1st2013 + 306 * Day + 5 * Hour + 30 * Minute, Jan1st2013 + 306 * Day + 6 * Hour + 30 * Minute}},
        {NewYork, 2013, 11, 3, 2, 0, {Jan1st2013 + 306 * Day + 7 * Hour}},
    };
    all.insert(all.end(), std::begin(zoneCases), std::end(zoneCases));
  }
  const LocalMinuteCase noMinute[] = {
      // Fields that name no minute, a year outside the calendar, a lost day.
      {"UTC", 2013, 2, 30, 12, 0, {}},   {"UTC", 2013, 1, 1, 24, 0, {}},
      {"UTC", 2013, 1, 1, 0, 60, {}},    {"UTC", 10000, 1, 1, 0, 0, {}},
      {"UTC", 0, 12, 31, 0, 0, {}},      {"Pacific/Apia", 2011, 12, 30, 12, 0, {}},
  };
  all.insert(all.end(), std::begin(noMinute), std::end(noMinute));
  for (const LocalMinuteCase& c : all) {
    for (const auto& [way, zone] : ZonesOf(c.zone)) {
      SCOPED_TRACE(std::string(c.zone) + " (" + way + ") " + std::to_string(c.year) + "-" +
                   std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                   std::to_string(c.hour) + ":" + std::to_string(c.minute));
      EXPECT_EQ(UniversalTimesOfLocalMinute(zone, c.year, c.month, c.day, c.hour, c.minute), c.instants);
    }
  }
}

TEST_F(ZoneTest, ANamedZoneIsNeverASilentUtcAndTheSystemZoneHasAName) {
  for (const char* bad : {"", "Europe/Atlantis", "EST5EDT,M3.2.0,M11.1.0", "../../etc/passwd"}) {
    SCOPED_TRACE(bad);
    try {
      Zone::Named(bad);
      ADD_FAILURE() << "loaded";
    } catch (const UnknownZoneError& e) {
      EXPECT_EQ(e.ZoneName(), bad);
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
    }
  }
  // Names of the database load, a sign in the name included (the Etc zones
  // count their hours the POSIX way: Etc/GMT+5 lies west of Greenwich).
  const std::pair<const char*, int64_t> named[] = {
      {"Asia/Kolkata", 5 * Hour + 30 * Minute}, {"Etc/GMT+5", -5 * Hour}, {"Etc/GMT-14", 14 * Hour}};
  for (const auto& [name, offset] : named) {
    SCOPED_TRACE(name);
    const Zone zone = Zone::Named(name);
    EXPECT_EQ(zone.Name(), name);
    EXPECT_FALSE(zone.IsSystem());
    EXPECT_EQ(zone.UtcOffsetAt(Jan1st2013), offset);
  }
  // The system zone by the value of TZ, without the leading colon.
  const std::pair<const char*, const char*> systemNames[] = {
      {"Europe/Berlin", "Europe/Berlin"}, {":Europe/Berlin", "Europe/Berlin"},
      {"EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0"}};
  for (const auto& [tz, name] : systemNames) {
    UseZone(tz);
    EXPECT_EQ(Zone::System().Name(), name);
    EXPECT_TRUE(Zone::System().IsSystem());
    EXPECT_EQ(Zone::System().UtcOffsetAt(Jan1st2013), tz[0] == 'E' && tz[1] == 'S' ? -18000 : 3600);
  }
}

// The zones a person picks from: zone.tab's (or zone1970.tab's where there
// is no zone.tab), with their countries' names, sorted, UTC first; the
// database's aliases, which the tables do not name, are not among them.
TEST(CanonicalZonesTest, AreTheTablesZonesWithTheirCountries) {
  const std::string folder = MakeTemporaryFolder("lunokrai-zones");
  ASSERT_FALSE(folder.empty());
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
  };
  write("iso3166.tab", "# codes\nAU\tAustralia\nBR\tBrazil\nDE\tGermany\n");
  const std::string zone1970 =
      "# comment\nAU\t-3352+15113\tAustralia/Sydney\tNew South Wales\n"
      "DE,DK,NO\t+5230+01322\tEurope/Berlin\n"
      "BR\t-0958-06748\tAmerica/Rio_Branco\tAcre\n"
      "XX\t+0000+00000\t../etc/passwd\n";
  write("zone1970.tab", zone1970);
  const char* before = std::getenv("TZDIR");
  const std::string saved = before ? before : "";
  SetVariable("TZDIR", folder.c_str());
  const std::vector<ListedZone> fromZone1970 = CanonicalZones();
  write("zone.tab", "NO\t+5955+01045\tEurope/Oslo\nAU\t-3352+15113\tAustralia/Sydney\tNSW\nZZ\t+0+0\tEtc/Nowhere\n");
  const std::vector<ListedZone> fromZoneTab = CanonicalZones();
  SetVariable("TZDIR", (folder + "/none").c_str());
  const std::vector<ListedZone> fromNothing = CanonicalZones();
  if (before) SetVariable("TZDIR", saved.c_str()); else ClearVariable("TZDIR");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);

  EXPECT_EQ(fromZone1970, (std::vector<ListedZone>{{"UTC", ""},
                                                   {"America/Rio_Branco", "Brazil"},
                                                   {"Australia/Sydney", "Australia"},
                                                   {"Europe/Berlin", "Germany"}}));
  EXPECT_EQ(fromZoneTab, (std::vector<ListedZone>{
                             {"UTC", ""}, {"Australia/Sydney", "Australia"}, {"Etc/Nowhere", "ZZ"}, {"Europe/Oslo", "NO"}}));
  EXPECT_TRUE(fromNothing.empty());
}

}  // namespace
}  // namespace lunokrai
