// Date and time texts under regional settings that are odd but legal, and
// hostile texts under them: writing never throws, reading throws nothing but
// ConversionError, and what is written reads back wherever the short date
// holds day, month and a four-digit year as numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai {

namespace {

constexpr int32_t kCurrentYear = 2013;
const DateTimeFields kFixedNow{kCurrentYear, 6, 1, 12, 0, 0, 0};

// What reading back a written text must give.
enum class ReadBack {
  kSameSecond,        // the same date, hour, minute and second
  kSameSecondInWindow,  // the same, for years of the two-digit window only
  kNothingPromised,   // no throw on writing, only ConversionError on reading
};

struct OddSettings {
  const char* name;
  RegionalSettings settings;
  ReadBack readBack;
};

RegionalSettings Settings(std::string shortDate, std::string dateSep, std::string timeSep,
                          std::string decimal, bool leadingZero, bool twelveHour,
                          std::string am = "", std::string pm = "", bool before = false) {
  return RegionalSettings{shortDate, dateSep, timeSep, decimal, leadingZero,
                          twelveHour, am,     pm,      before};
}

std::vector<OddSettings> AllOddSettings() {
  return {
      {"MultiCharacterDesignatorsWithBlanksAndStops",
       Settings("dd/MM/yyyy", "/", ":", ",", false, true, "a. m.", "p. m."),
       ReadBack::kSameSecond},
      {"DateSeparatorIsTheTimeSeparator",
       Settings("dd:MM:yyyy", ":", ":", ",", true, false), ReadBack::kSameSecond},
      {"OneStopSeparatesDateTimeAndMilliseconds",
       Settings("yyyy.MM.dd", ".", ".", ".", false, true, "AM", "PM"), ReadBack::kSameSecond},
      {"LocaleWithoutDesignatorsUnderATwelveHourClock",
       SettingsFromPatterns("%d/%m/%Y", "%I:%M:%S", "", "", "", "."), ReadBack::kSameSecond},
      {"DesignatorBeforeTheTimeAndBlanksInTheDate",
       Settings("yyyy. MM. dd.", ".", ":", ".", false, true, "오전", "오후", true),
       ReadBack::kSameSecond},
      {"DesignatorsThatAreTheOtherOnesLiterals",
       Settings("MM-dd-yyyy", "-", ":", ".", true, true, "PM", "AM", true), ReadBack::kSameSecond},
      {"BlankAsTheDateSeparator", Settings("dd MM yyyy", " ", ":", ",", true, false),
       ReadBack::kSameSecond},
      {"OneLetterFieldsWithATwoDigitYear", Settings("d/M/yy", "/", ":", ",", false, false),
       ReadBack::kSameSecondInWindow},
      {"TwelveHourClockWithEmptyDesignators",
       Settings("dd.MM.yyyy", ".", ":", ",", true, true, "", ""), ReadBack::kNothingPromised},
      {"WordsBetweenTheDateFields", Settings("yyyy年MM月dd日", ".", ":", ".", true, false),
       ReadBack::kNothingPromised},
      {"NoSeparatorsAtAll", Settings("yyyyMMdd", "", "", "", false, true, "", ""),
       ReadBack::kNothingPromised},
      {"NoDateFieldsInThePattern", Settings("'today'", ".", ":", ",", true, false),
       ReadBack::kNothingPromised},
  };
}

// Midnight, the first second, the hours where a 12-hour clock turns, the last
// second of a day, and the first and last days that can be built.
const DateTimeFields kMoments[] = {
    {2013, 3, 20, 0, 0, 0, 0},     {2013, 3, 20, 0, 0, 1, 0},     {2013, 3, 20, 0, 59, 59, 0},
    {2013, 3, 20, 11, 59, 59, 0},  {2013, 3, 20, 12, 0, 0, 0},    {2013, 3, 20, 12, 34, 56, 0},
    {2013, 3, 20, 13, 0, 0, 0},    {2013, 3, 20, 23, 59, 59, 0},  {2024, 2, 29, 18, 45, 30, 0},
    {1899, 12, 30, 0, 0, 0, 0},    {1, 1, 1, 0, 0, 0, 0},         {1, 1, 1, 12, 0, 1, 0},
    {9999, 12, 31, 23, 59, 59, 0}, {1963, 1, 1, 1, 1, 1, 0},      {2062, 12, 31, 22, 0, 0, 0},
};

bool InTwoDigitWindow(int32_t year) {
  return year >= kCurrentYear - 50 && year < kCurrentYear + 50;
}

// Reads text; any exception but ConversionError fails the test. Gives whether
// it was read, with the fields of what was read.
bool Read(const std::string& text, const RegionalSettings& s, DateTimeFields* read) {
  try {
    const Moment m = ParseMomentText(text, s, kCurrentYear);
    EXPECT_TRUE(m >= -693593.0 && m < 2958466.0) << "read " << m;
    *read = DecodeMoment(m);
    return true;
  } catch (const ConversionError&) {
    return false;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "ParseMomentText threw other than ConversionError: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "ParseMomentText threw other than ConversionError";
  }
  return false;
}

DateTimeFields ToTheSecond(DateTimeFields f) {
  f.millisecond = 0;
  return f;
}

class HostileSettingsTest : public ::testing::TestWithParam<OddSettings> {
 protected:
  void SetUp() override {
    // Building failures name the separators of these settings.
    FixEnvironment(kFixedNow, GetParam().settings);
  }
  void TearDown() override {
    SetCurrentClock(Clock());
    SetCurrentSettings(RussianSettings());
  }
};

TEST_P(HostileSettingsTest, WrittenMomentsReadBackAsPromised) {
  const OddSettings& odd = GetParam();
  for (const DateTimeFields& f : kMoments) {
    std::string text = "(not written)";
    EXPECT_NO_THROW(text = MomentText(BuildMoment(f), odd.settings));
    SCOPED_TRACE("\"" + text + "\"");
    DateTimeFields read{-1, -1, -1, -1, -1, -1, -1};
    const bool wasRead = Read(text, odd.settings, &read);
    switch (odd.readBack) {
      case ReadBack::kSameSecond:
        ASSERT_TRUE(wasRead);
        EXPECT_EQ(read, ToTheSecond(f));
        break;
      case ReadBack::kSameSecondInWindow: {
        ASSERT_TRUE(wasRead);
        DateTimeFields expected = ToTheSecond(f);
        // Another century: the year read is the window's year with the same
        // last two digits.
        if (!InTwoDigitWindow(f.year)) expected.year = read.year;
        EXPECT_EQ(read, expected);
        EXPECT_TRUE(InTwoDigitWindow(read.year)) << read.year;
        EXPECT_EQ(read.year % 100, f.year % 100);
        break;
      }
      case ReadBack::kNothingPromised:
        break;
    }
  }
}

TEST_P(HostileSettingsTest, HostileTextsAreReadOrRefusedWithAConversionError) {
  const RegionalSettings& s = GetParam().settings;
  const std::string huge(1 << 16, '9');
  const std::vector<std::string> texts = {
      "",
      std::string(1, '\0'),
      std::string("20.03.2013\0 11:02:00", 20),
      "\xff\xfe\xfd",
      "\xEC\x98\xA4",  // the first character of a designator, cut short
      "\xE5\x8D",      // a character cut short
      "a. m.",
      "p. m. 13:00:00",
      "AM 0:00:00",
      "::::",
      "..",
      "/ / /",
      "20/03/2013 12:00:00 p. m. p. m.",
      "2013. 03. 20. 오후 12:00:00",
      "03-20-2013 PM 12:30:00",
      "20:03:2013 23:59:59:999",
      "20 03 2013 23 59 59",
      "2013.03.20 11.59.59.999 PM",
      "31/02/2013",
      "4294967296/1/2013",
      "1/1/-1",
      huge,
      huge + "/1/2013",
      std::string(1 << 16, ' ') + "20/03/2013",
      "20/03/2013 " + huge + ":00",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("\"" + text.substr(0, 40) + "\" of " + std::to_string(text.size()) + " bytes");
    DateTimeFields read;
    Read(text, s, &read);
  }
}

INSTANTIATE_TEST_SUITE_P(OddButLegal, HostileSettingsTest, ::testing::ValuesIn(AllOddSettings()),
                         [](const ::testing::TestParamInfo<OddSettings>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lunokrai
