// Calendar arithmetic, rounding, the clock and the text forms of Moments.
#include "astro/moment.h"
#include "tests/support/fixed_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lunokrai {

namespace {

// Checks the conversions between calendar fields, Moments and text against tables of worked
// values. A Moment counts days linearly from 30 December 1899, so 1.5 is noon on the 31st and
// -0.75 is 06:00 on the 29th. The fixture fixes the environment before each test, so tests that
// switch settings or the clock do so on top of a known start. Most tests walk a local table and
// name the row with SCOPED_TRACE, so one failing row does not hide the rest. Many results are
// compared exactly, without a tolerance.
constexpr int32_t kCurrentYear = 2024;
// The year has to be kCurrentYear: the ParseMomentText overload without a year takes it from this
// clock, and a test compares that result with a date built from the constant.
const DateTimeFields kFixedNow{kCurrentYear, 6, 15, 10, 30, 0, 0};

// Month/day/year, no leading zero in hours, 12 hours, designator after.
RegionalSettings UsSettings() {
  // Fields left unset keep the defaults of RegionalSettings. The time separator is one of them,
  // and the texts expected below show it as a colon.
  RegionalSettings s;
  s.shortDateFormat = "M/d/yyyy";
  s.dateSeparator = "/";
  s.decimalSeparator = ".";
  s.hourLeadingZero = false;
  s.twelveHourClock = true;
  s.amDesignator = "AM";
  s.pmDesignator = "PM";
  return s;
}

// Year first, 12 hours with UTF-8 designators written before the time.
RegionalSettings DesignatorFirstSettings() {
  RegionalSettings s;
  s.shortDateFormat = "yyyy-MM-dd";
  s.dateSeparator = "-";
  s.hourLeadingZero = false;
  s.twelveHourClock = true;
  s.amDesignator = "오전";
  s.pmDesignator = "오후";
  s.designatorBeforeTime = true;
  return s;
}

// The same character separates the date fields and the time fields.
RegionalSettings DotTimeSettings() {
  RegionalSettings s;
  s.timeSeparator = ".";
  return s;
}

class MomentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test, so a test that calls SetCurrentSettings does not pass its settings on
    // to the next one. Tests that use the settings in force without choosing them expect the
    // Russian forms.
    FixEnvironment(kFixedNow);
  }
  // One test installs a clock that refers to a local variable of its own body. That variable is
  // gone when TearDown runs, so the clock must be replaced here before anything reads it again.
  void TearDown() override { SetCurrentClock(Clock()); }
};

// ---- Building and decoding -------------------------------------------------

TEST_F(MomentTest, BuildsKnownValuesAndDecodesThemBack) {
  struct Case {
    DateTimeFields fields;
    Moment moment;
  };
  // Before the zero day the time of day still counts forward: 2 January 1850 06:00 is day -18259
  // plus 0.25, which gives -18258.75. The fraction is not mirrored around the whole number.
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1899, 12, 31, 12, 0, 0, 0}, 1.5},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{1899, 12, 29, 6, 0, 0, 0}, -0.75},
      {{1850, 1, 2, 6, 0, 0, 0}, -18258.75},
      {{2000, 2, 29, 0, 0, 0, 0}, 36585.0},
      {{2013, 1, 1, 0, 0, 0, 0}, 41275.0},
      {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
      {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.fields));
    // Exact equality holds because the times of day in the table are quarters and halves of a day,
    // which a double stores without error.
    EXPECT_EQ(BuildMoment(c.fields), c.moment);
    EXPECT_EQ(DecodeMoment(c.moment), c.fields);
  }
}

// Most milliseconds have no exact value as a fraction of a day. Near the year 9999 neighbouring
// doubles lie about 0.04 ms apart, so the stored error stays well below half a millisecond and
// decoding by rounding gets every field back.
TEST_F(MomentTest, EveryMillisecondFieldSurvivesBuildingAndDecoding) {
  const DateTimeFields cases[] = {
      {1, 1, 1, 0, 0, 0, 1},          {1899, 12, 29, 23, 59, 59, 999},
      {1899, 12, 30, 0, 0, 0, 1},     {2013, 1, 20, 21, 56, 35, 520},
      {9999, 12, 31, 23, 59, 59, 999}, {1600, 2, 29, 12, 34, 56, 789},
  };
  for (const DateTimeFields& f : cases) {
    SCOPED_TRACE(::testing::PrintToString(f));
    EXPECT_EQ(DecodeMoment(BuildMoment(f)), f);
  }
}

TEST_F(MomentTest, DecodingRoundsToTheNearestMillisecondAndContinuesPastTheYear9999) {
  const double ms = 1.0 / 86'400'000;
  struct Case {
    Moment moment;
    DateTimeFields fields;
  };
  // Rounding has to happen before the value is split into date and time, so that it can carry into
  // the date: 0.4 ms before midnight becomes 00:00 of the next day, while 0.6 ms before it stays
  // on the old day as 23:59:59.999. Decoding also accepts the years 0 and 10000, which BuildMoment
  // refuses.
  const Case cases[] = {
      {1.0 - 0.4 * ms, {1899, 12, 31, 0, 0, 0, 0}},       // under half a ms before midnight
      {1.0 - 0.6 * ms, {1899, 12, 30, 23, 59, 59, 999}},
      {-0.4 * ms, {1899, 12, 30, 0, 0, 0, 0}},
      {2958466.0, {10000, 1, 1, 0, 0, 0, 0}},
      {-693594.0, {0, 12, 31, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    EXPECT_EQ(DecodeMoment(c.moment), c.fields);
  }
  EXPECT_EQ(YearOf(2958466.0), 10000);
}

TEST_F(MomentTest, BuildingRejectsEachInvalidFieldWithTheFieldsInTheMessage) {
  struct Case {
    DateTimeFields fields;
    const char* message;
  };
  // The message shows the fields as they were passed, unpadded and uncorrected, even when several
  // are wrong at once, as in -5.13.0. The doubled apostrophes are part of the expected text.
  const Case cases[] = {
      {{1900, 2, 29, 0, 0, 0, 0}, "''1900.2.29 0:0:0,0'' is not a valid date and time"},
      {{0, 1, 1, 0, 0, 0, 0}, "''0.1.1 0:0:0,0'' is not a valid date and time"},
      {{10000, 1, 1, 0, 0, 0, 0}, "''10000.1.1 0:0:0,0'' is not a valid date and time"},
      {{-5, 13, 0, 0, 0, 0, 0}, "''-5.13.0 0:0:0,0'' is not a valid date and time"},
      {{2013, 4, 31, 0, 0, 0, 0}, "''2013.4.31 0:0:0,0'' is not a valid date and time"},
      {{2013, 1, 1, 24, 0, 0, 0}, "''2013.1.1 24:0:0,0'' is not a valid date and time"},
      {{2013, 1, 1, 0, 60, 0, 0}, "''2013.1.1 0:60:0,0'' is not a valid date and time"},
      {{2013, 1, 1, 0, 0, 60, 0}, "''2013.1.1 0:0:60,0'' is not a valid date and time"},
      {{2013, 1, 1, 0, 0, 0, 1000}, "''2013.1.1 0:0:0,1000'' is not a valid date and time"},
      {{2013, 1, 1, -1, 0, 0, 0}, "''2013.1.1 -1:0:0,0'' is not a valid date and time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      BuildMoment(c.fields);
      // Reached only when BuildMoment returns. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "built an invalid date";
    } catch (const ConversionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(MomentTest, BuildingFailureUsesTheSeparatorsInForce) {
  SetCurrentSettings(UsSettings());
  try {
    BuildMoment(2013, 2, 29, 7, 5, 3, 9);
    ADD_FAILURE() << "built 29 February 2013";
  } catch (const ConversionError& e) {
    // The settings change only the separators: the order stays year, month, day although the short
    // date format puts the month first. The final 9 is nine milliseconds written without padding,
    // not nine tenths of a second.
    EXPECT_STREQ(e.what(), "''2013/2/29 7:5:3.9'' is not a valid date and time");
  }
}

TEST_F(MomentTest, CalendarLengthsFollowTheGregorianLeapRule) {
  struct Case {
    int32_t year;
    int32_t yearLength;
    int32_t february;
  };
  // 1900 divides by 100 but not by 400, so it is a common year; 1600 and 2000 divide by 400 and
  // are leap years.
  const Case cases[] = {{1900, 365, 28}, {2000, 366, 29}, {2012, 366, 29},
                        {2013, 365, 28}, {1600, 366, 29}, {1, 365, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(YearLength(c.year), c.yearLength);
    EXPECT_EQ(MonthLength(c.year, 2), c.february);
  }
  const int32_t common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int32_t month = 1; month <= 12; ++month) EXPECT_EQ(MonthLength(2013, month), common[month - 1]);
}

// ---- Day spans and offsets -------------------------------------------------

TEST_F(MomentTest, AddingADayKeepsTheTimeOfDayBeforeAndAfter1900) {
  const DateTimeFields starts[] = {
      {1899, 12, 29, 6, 0, 0, 0},   {1899, 12, 29, 23, 59, 0, 0}, {1850, 2, 28, 7, 30, 0, 0},
      {1, 1, 1, 12, 0, 0, 0},       {2013, 12, 31, 23, 59, 0, 0}, {2000, 2, 28, 0, 1, 0, 0},
  };
  for (const DateTimeFields& start : starts) {
    SCOPED_TRACE(::testing::PrintToString(start));
    const DateTimeFields next = DecodeMoment(AddMilliseconds(BuildMoment(start), 86'400'000));
    // The expected date comes from adding 1 to the start's midnight, independently of
    // AddMilliseconds, and the expected time is copied from the start. For 28 February 2000 00:01
    // this gives 29 February 00:01.
    const Moment expectedDay = BuildMoment(start.year, start.month, start.day) + 1;
    const DateTimeFields expectedDate = DecodeMoment(expectedDay);
    EXPECT_EQ(next, (DateTimeFields{expectedDate.year, expectedDate.month, expectedDate.day,
                                    start.hour, start.minute, start.second, start.millisecond}));
  }
  // These two steps cross zero, where the sign changes but the time of day must stay 06:00 in both
  // directions.
  EXPECT_EQ(AddMilliseconds(-0.75, 86'400'000), 0.25);
  EXPECT_EQ(AddMilliseconds(0.25, -86'400'000), -0.75);
}

TEST_F(MomentTest, AddingMillisecondsKeepsTheMillisecond) {
  // The sum is 19 days (1,641,600,000 ms) and 78,995,520 ms more, which is 21:56:35.520, so the
  // date moves from the 1st to the 20th.
  const Moment m = AddMilliseconds(BuildMoment(2013, 1, 1), 1'720'595'520);
  EXPECT_EQ(DecodeMoment(m), (DateTimeFields{2013, 1, 20, 21, 56, 35, 520}));
}

TEST_F(MomentTest, WholeDaysBetweenTruncatesInEitherOrder) {
  struct Case {
    DateTimeFields a;
    DateTimeFields b;
    int32_t days;
  };
  // The difference is truncated, not the two Moments. From 29 December 1899 06:00 to the 30th at
  // 06:00 is 0.25 - (-0.75) = 1 day, though both values truncate to 0. One minute short of three
  // days counts as 2, and one minute across midnight counts as 0.
  const Case cases[] = {
      {{1850, 6, 1, 23, 59, 0, 0}, {1850, 6, 2, 0, 0, 0, 0}, 0},
      {{2013, 6, 1, 23, 59, 0, 0}, {2013, 6, 2, 0, 0, 0, 0}, 0},
      {{1850, 6, 1, 0, 1, 0, 0}, {1850, 6, 2, 0, 0, 0, 0}, 0},
      {{2013, 6, 1, 0, 0, 0, 0}, {2013, 6, 2, 0, 0, 0, 0}, 1},
      {{1899, 12, 29, 6, 0, 0, 0}, {1899, 12, 30, 6, 0, 0, 0}, 1},
      {{1899, 12, 29, 6, 0, 0, 0}, {1900, 1, 1, 5, 59, 0, 0}, 2},
      {{2012, 1, 1, 0, 0, 0, 0}, {2013, 1, 1, 0, 0, 0, 0}, 366},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a));
    EXPECT_EQ(WholeDaysBetween(BuildMoment(c.a), BuildMoment(c.b)), c.days);
    // Swapping the arguments gives the same count, not its negative.
    EXPECT_EQ(WholeDaysBetween(BuildMoment(c.b), BuildMoment(c.a)), c.days);
  }
}

TEST_F(MomentTest, MinuteOfYearCountsFromTheFirstOfJanuaryInAnyCentury) {
  struct Case {
    DateTimeFields fields;
    int32_t minute;
  };
  // The count starts at 0 and drops seconds. 2 January 06:00 is 1440 + 360 = 1800; the last minute
  // is 365 * 1440 - 1 = 525,599, or 527,039 in a leap year. For 29 December 1899 06:00, 362 full
  // days have passed: 362 * 1440 + 360 = 521,640.
  const Case cases[] = {
      {{1850, 1, 2, 6, 0, 0, 0}, 1800},
      {{2013, 1, 2, 6, 0, 0, 0}, 1800},
      {{2013, 1, 1, 0, 0, 0, 0}, 0},
      {{2013, 1, 1, 0, 0, 59, 999}, 0},
      {{2013, 12, 31, 23, 59, 0, 0}, 525'599},
      {{2012, 12, 31, 23, 59, 0, 0}, 527'039},
      {{1899, 12, 29, 6, 0, 0, 0}, 521'640},   // negative Moment
      {{1899, 12, 30, 12, 0, 0, 0}, 523'440},
      {{1, 3, 1, 0, 0, 0, 0}, 84'960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.fields));
    EXPECT_EQ(MinuteOfYear(BuildMoment(c.fields)), c.minute);
  }
}

// Decoding carries the last half millisecond of 9999 into the year 10000, and
// fuzzed input reaches absurd values: the minute of the year stays defined
// (the sanitizer build fails on any overflow here).
TEST_F(MomentTest, MinuteOfYearIsDefinedPastTheBuildableYears) {
  // BuildMoment rejects the year 10000, so the value is reached by adding 0.6 ms to the last
  // millisecond it can build. Decoding rounds that up to midnight of 1 January 10000, which is
  // minute 0.
  const Moment lastInstant = BuildMoment(9999, 12, 31, 23, 59, 59, 999) + 0.6 / 86'400'000;
  EXPECT_EQ(DecodeMoment(lastInstant).year, 10000);
  EXPECT_EQ(MinuteOfYear(lastInstant), 0);
  for (const double absurd : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(absurd);
    static_cast<void>(MinuteOfYear(absurd));
  }
}

// ---- Rounding --------------------------------------------------------------

TEST_F(MomentTest, RoundHalfEvenTiesGoToTheEvenNeighbour) {
  struct Case {
    long double x;
    int64_t rounded;
  };
  // Ties go to the even neighbour on both sides of zero, so 1.5 and 2.5 both give 2. The last two
  // rows are one step beyond the tie in a long double with a 64-bit significand; narrowed to
  // double they would be exact ties and give 2 and -2.
  const Case cases[] = {
      {0.5L, 0},  {1.5L, 2},  {2.5L, 2},   {-1.5L, -2}, {-0.5L, 0}, {-2.5L, -2},
      {2.4999L, 2}, {-2.7L, -3}, {3.0L, 3},
      {2.5L + 0x1p-62L, 3},  // just above the tie only in extended precision
      {-2.5L - 0x1p-62L, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(RoundHalfEven(c.x), c.rounded);
  }
}

TEST_F(MomentTest, TruncationAndFractionalPartKeepTheSign) {
  EXPECT_EQ(TruncTowardZero(-2.7L), -2);
  EXPECT_EQ(TruncTowardZero(2.7L), 2);
  // The argument is just below 1. If it passed through a double on the way it would become 1.0 and
  // truncate to 1.
  EXPECT_EQ(TruncTowardZero(1.0L - 0x1p-63L), 0);
  EXPECT_EQ(FractionalPart(-2.75L), -0.75L);
  EXPECT_EQ(FractionalPart(2.75L), 0.75L);
  // The same check for the fraction: a double would lose the 2^-63 and leave 0.
  EXPECT_EQ(FractionalPart(1.0L + 0x1p-63L), 0x1p-63L);
}

TEST_F(MomentTest, RoundToHundredthsHitsExactZeroAndFifty) {
  struct Case {
    double x;
    double rounded;
  };
  // The result must be the very double the literal denotes, so callers can compare with 0 and 50
  // directly. For -0.004 a negative zero would pass too, as it compares equal to 0.0.
  const Case cases[] = {
      {49.995000001, 50.0}, {49.994999, 49.99}, {0.004, 0.0},  {-0.004, 0.0},
      {50.0, 50.0},         {12.345678, 12.35}, {-3.14159, -3.14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RoundToHundredths(c.x), c.rounded);
  }
}

// ---- The clock -------------------------------------------------------------

TEST_F(MomentTest, CurrentLocalTimeReadsTheClockAtEveryCall) {
  DateTimeFields now{2013, 3, 20, 11, 2, 0, 500};
  // The lambda holds a reference, so changing the minute below changes what the clock returns. A
  // time cached at the first call would fail the second check.
  SetCurrentClock([&now] { return now; });
  EXPECT_EQ(CurrentLocalTime(), BuildMoment(now));
  now.minute = 3;
  EXPECT_EQ(DecodeMoment(CurrentLocalTime()), now);
}

// ---- Text forms ------------------------------------------------------------

TEST_F(MomentTest, MomentTextWritesTheShortDateAndTheComposedLongTime) {
  RegionalSettings twoDigitYear;
  twoDigitYear.shortDateFormat = "dd/MM/yy";
  twoDigitYear.dateSeparator = "/";
  // Text between apostrophes is copied without them, and MMM writes the month as two digits here,
  // not as a name, hence "2013 г. 5 03".
  RegionalSettings quoted;
  quoted.shortDateFormat = "yyyy' г.' d MMM";
  struct Case {
    RegionalSettings settings;
    DateTimeFields fields;
    const char* text;
  };
  // The time is left out when hour, minute and second are all zero, so 00:00:00.400 gives the date
  // alone. Milliseconds are dropped, never rounded up: 23:59:59.999 stays 23:59:59. On the 12-hour
  // clock, hours 0 and 12 are both written as 12.
  const Case cases[] = {
      {RussianSettings(), {1899, 12, 30, 0, 0, 0, 0}, "30.12.1899"},
      {RussianSettings(), {2013, 3, 20, 11, 2, 0, 0}, "20.03.2013 11:02:00"},
      {RussianSettings(), {2013, 3, 20, 0, 0, 0, 400}, "20.03.2013"},
      {RussianSettings(), {2013, 3, 20, 0, 0, 1, 0}, "20.03.2013 00:00:01"},
      {RussianSettings(), {1899, 12, 29, 6, 0, 0, 0}, "29.12.1899 06:00:00"},
      {RussianSettings(), {1, 1, 1, 23, 59, 59, 999}, "01.01.0001 23:59:59"},
      {UsSettings(), {2013, 3, 20, 11, 2, 0, 0}, "3/20/2013 11:02:00 AM"},
      {UsSettings(), {2013, 3, 20, 0, 30, 0, 0}, "3/20/2013 12:30:00 AM"},
      {UsSettings(), {2013, 3, 20, 12, 0, 0, 0}, "3/20/2013 12:00:00 PM"},
      {UsSettings(), {2013, 12, 5, 23, 2, 5, 0}, "12/5/2013 11:02:05 PM"},
      {DesignatorFirstSettings(), {2013, 3, 20, 9, 5, 0, 0}, "2013-03-20 오전 9:05:00"},
      {DesignatorFirstSettings(), {2013, 3, 20, 13, 5, 0, 0}, "2013-03-20 오후 1:05:00"},
      {twoDigitYear, {2013, 3, 20, 11, 2, 0, 0}, "20/03/13 11:02:00"},
      {quoted, {2013, 3, 5, 0, 0, 0, 0}, "2013 г. 5 03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MomentText(BuildMoment(c.fields), c.settings), c.text);
  }
}

TEST_F(MomentTest, MomentTextUsesTheSettingsInForceAndWritesYearsPast9999) {
  // MomentText can write the year 10000 although BuildMoment cannot build it, so the Moment is
  // given as a number.
  EXPECT_EQ(MomentText(2958466.0), "01.01.10000");
  SetCurrentSettings(UsSettings());
  EXPECT_EQ(MomentText(BuildMoment(2013, 3, 20, 15)), "3/20/2013 3:00:00 PM");
}

TEST_F(MomentTest, EveryWrittenTextReadsBackUnderItsSettings) {
  const RegionalSettings settings[] = {RussianSettings(), UsSettings(), DesignatorFirstSettings(),
                                       DotTimeSettings()};
  const DateTimeFields moments[] = {
      {1, 1, 1, 0, 0, 0, 0},          {1, 1, 1, 0, 0, 1, 0},
      {1850, 1, 2, 6, 0, 0, 0},       {1899, 12, 29, 6, 0, 0, 0},
      {1899, 12, 30, 0, 0, 0, 0},     {1899, 12, 30, 12, 0, 0, 0},
      {2013, 3, 20, 11, 2, 0, 0},     {2013, 3, 20, 12, 59, 59, 0},
      {2013, 3, 20, 0, 0, 59, 0},     {2024, 2, 29, 23, 59, 59, 999},
      {9999, 12, 31, 23, 59, 59, 0},
  };
  for (const RegionalSettings& s : settings) {
    for (const DateTimeFields& f : moments) {
      const std::string text = MomentText(BuildMoment(f), s);
      SCOPED_TRACE(text);
      const DateTimeFields back = DecodeMoment(ParseMomentText(text, s, kCurrentYear));
      // The text carries no milliseconds, so 23:59:59.999 comes back with 0. Year 1 survives
      // because it is written as 0001; a year of two digits would be moved into a nearby century.
      EXPECT_EQ(back, (DateTimeFields{f.year, f.month, f.day, f.hour, f.minute, f.second, 0}));
    }
  }
}

TEST_F(MomentTest, ParseMomentTextReadsDatesTimesAndDesignators) {
  struct Case {
    RegionalSettings settings;
    const char* text;
    DateTimeFields fields;
  };
  // A time alone falls on the zero day, and a date without a year takes the one passed in. With
  // 2024 as the current year, two-digit years cover 1974 to 2073, so 73 is 2073 and 74 is 1974,
  // while four digits are taken literally. AM and PM are read in either case, before or after the
  // time, even under settings with a 24-hour clock.
  const Case cases[] = {
      {RussianSettings(), "11:02", {1899, 12, 30, 11, 2, 0, 0}},
      {RussianSettings(), "  7", {1899, 12, 30, 7, 0, 0, 0}},
      {RussianSettings(), "20.03.2013   ", {2013, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.2013 11:02:00 and more", {2013, 3, 20, 11, 2, 0, 0}},
      {RussianSettings(), "20.03.2013 11:02:00,250", {2013, 3, 20, 11, 2, 0, 250}},
      {RussianSettings(), " 20 . 3 .2013  9", {2013, 3, 20, 9, 0, 0, 0}},
      {RussianSettings(), "20.03", {kCurrentYear, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.13", {2013, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.73", {2073, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.74", {1974, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.0013", {13, 3, 20, 0, 0, 0, 0}},
      {RussianSettings(), "20.03.2013 11:02 pm", {2013, 3, 20, 23, 2, 0, 0}},
      {RussianSettings(), "20.03.2013 am 12:30", {2013, 3, 20, 0, 30, 0, 0}},
      {RussianSettings(), "20.03.2013 11:02 Amsterdam", {2013, 3, 20, 11, 2, 0, 0}},
      {UsSettings(), "3/20/2013 12:00:00 AM", {2013, 3, 20, 0, 0, 0, 0}},
      {UsSettings(), "3/20/2013 12:00:00 PM", {2013, 3, 20, 12, 0, 0, 0}},
      {UsSettings(), "3/20/2013 11:02PM", {2013, 3, 20, 23, 2, 0, 0}},
      {UsSettings(), "PM 1:05", {1899, 12, 30, 13, 5, 0, 0}},
      {UsSettings(), "3/20", {kCurrentYear, 3, 20, 0, 0, 0, 0}},
      {DesignatorFirstSettings(), "2013-03-20 오후 1:05:00", {2013, 3, 20, 13, 5, 0, 0}},
      {DesignatorFirstSettings(), "03-20", {kCurrentYear, 3, 20, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeMoment(ParseMomentText(c.text, c.settings, kCurrentYear)), c.fields);
  }
}

TEST_F(MomentTest, ParseMomentTextRejectsWhatIsNoDateOrTime) {
  struct Case {
    RegionalSettings settings;
    const char* text;
  };
  // Unknown text after a complete time is ignored, but after a date alone it is an error. With a
  // designator the hour must be 1 to 12, so 0:30 AM fails, and a designator needs a time. A number
  // too long for 64 bits has to fail as a conversion error as well.
  const Case cases[] = {
      {RussianSettings(), "2013"},          {RussianSettings(), ""},
      {RussianSettings(), "   "},           {RussianSettings(), "20.03.2013x"},
      {RussianSettings(), "20.03.2013 x"},  {RussianSettings(), "31.02.2013"},
      {RussianSettings(), "20.03.10000"},   {RussianSettings(), "20.03.2013 24:00"},
      {RussianSettings(), "20.03.2013 11:60"}, {RussianSettings(), "20."},
      {RussianSettings(), "AM"},            {RussianSettings(), ":"},
      {RussianSettings(), "20.03.2013 PM"}, {UsSettings(), "3/20/2013 13:00 PM"},
      {UsSettings(), "3/20/2013 0:30 AM"},  {RussianSettings(), "99999999999999999999:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THROW(ParseMomentText(c.text, c.settings, kCurrentYear), ConversionError);
  }
}

TEST_F(MomentTest, ParseFailureQuotesTheTextOnce) {
  try {
    ParseMomentText("2013");
    ADD_FAILURE() << "read a bare number";
  } catch (const ConversionError& e) {
    // Single apostrophes here, unlike the doubled ones in BuildMoment's message.
    EXPECT_STREQ(e.what(), "'2013' is not a valid date and time");
  }
}

TEST_F(MomentTest, ParseMomentTextTakesTheYearFromTheClockAndTheSettingsInForce) {
  EXPECT_EQ(ParseMomentText("20.03"), BuildMoment(kCurrentYear, 3, 20));
  SetCurrentSettings(UsSettings());
  EXPECT_EQ(ParseMomentText("3/20/13 1:00 PM"), BuildMoment(2013, 3, 20, 13));
}

// Arbitrary bytes and mangled texts either read as a buildable Moment or fail
// with ConversionError; nothing else may happen.
TEST_F(MomentTest, ParseMomentTextIsTotalOnArbitraryBytes) {
  const RegionalSettings settings[] = {RussianSettings(), UsSettings(), DesignatorFirstSettings()};
  // The zero byte is appended as a char because, inside the literal, it would end the string
  // early.
  const std::string alphabet = std::string("0123456789 .:/-,APMapm\t") + "\xEC\x98\xA4\xC0" + '\0';
  // The seed is fixed and the standard defines the generator's sequence, so a failing text turns
  // up again on the next run.
  std::mt19937 random(20130320);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) {
      // About one character in eight is an arbitrary byte. The others come from characters that
      // dates and times use, so that more texts get past the first checks of the parser.
      const bool anyByte = random() % 8 == 0;
      text += anyByte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    }
    for (const RegionalSettings& s : settings) {
      try {
        const Moment m = ParseMomentText(text, s, kCurrentYear);
        // The bounds are 1 January of year 1, included, and 1 January 10000, excluded. A NaN would
        // fail both comparisons.
        EXPECT_TRUE(m >= -693593.0 && m < 2958466.0) << text;
      } catch (const ConversionError&) {
      }
    }
  }
}

// A text gives a date where ParseMomentText reads a date from it; a time
// alone, text left over after a time, and what fails to read give none.
TEST_F(MomentTest, TextGivesDateOnlyWhereADateIsRead) {
  const struct {
    const char* text;
    bool dated;
  } cases[] = {
      {"20.03.2013 11:02:00", true}, {"20.03.2013", true},     {"30.12.1899", true},
      {"20.03", true},               {"11:02:00", false},      {"20/03/2013 11:02", false},
      {"2013-03-20", false},         {"31.02.2013", false},    {"", false},
      {"2013년 03월 20일", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextGivesDate(c.text, RussianSettings(), kCurrentYear), c.dated);
  }
}

}  // namespace
}  // namespace lunokrai
