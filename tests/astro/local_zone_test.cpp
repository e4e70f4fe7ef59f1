// Local minutes back to Universal Time under the zone rules: ordinary,
// skipped and repeated minutes, and fields that name no minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/local_zone.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai {
namespace {

// Unix time of a UT date and time, counted by hand from a known day:
// 2013-01-01 00:00 UT is 1,356,998,400.
constexpr int64_t Jan1st2013 = 1'356'998'400;
constexpr int64_t Day = 86'400, Hour = 3'600, Minute = 60;

struct LocalMinuteCase {
  const char* zone;
  int32_t year, month, day, hour, minute;
  std::vector<int64_t> instants;  // Unix seconds, earliest first
};

TEST(LocalZoneTest, ALocalMinuteHasOneInstantNoneWhenSkippedAndTwoWhenRepeated) {
  const char* const NewYork = "EST5EDT,M3.2.0,M11.1.0";  // 10 March and 3 November 2013
  const LocalMinuteCase cases[] = {
      {"UTC", 2013, 1, 1, 0, 0, {Jan1st2013}},
      {"UTC", 2013, 12, 31, 23, 59, {Jan1st2013 + 364 * Day + 23 * Hour + 59 * Minute}},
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
      // Fields that name no minute, and a year outside the calendar.
      {"UTC", 2013, 2, 30, 12, 0, {}},
      {"UTC", 2013, 1, 1, 24, 0, {}},
      {"UTC", 2013, 1, 1, 0, 60, {}},
      {"UTC", 10000, 1, 1, 0, 0, {}},
      {"UTC", 0, 12, 31, 0, 0, {}},
  };
  for (const LocalMinuteCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) +
                 "-" + std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    UseZone(c.zone);
    LoadZoneRules();
    EXPECT_EQ(UniversalTimesOfLocalMinute(c.year, c.month, c.day, c.hour, c.minute), c.instants);
  }
}

}  // namespace
}  // namespace lunokrai
