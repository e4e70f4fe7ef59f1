// Regional settings derived from locale patterns and from installed locales.
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>

#include <ostream>
#include <string>

#include "astro/moment.h"
#include "tests/support/test_locales.h"

namespace lunokrai {

void PrintTo(const RegionalSettings& s, std::ostream* os) {
  *os << "{\"" << s.shortDateFormat << "\" date \"" << s.dateSeparator << "\" time \""
      << s.timeSeparator << "\" decimal \"" << s.decimalSeparator << "\" zero "
      << s.hourLeadingZero << " 12h " << s.twelveHourClock << " \"" << s.amDesignator << "\"/\""
      << s.pmDesignator << "\" before " << s.designatorBeforeTime << "}";
}

namespace {

// The strftime data of a locale as glibc describes it.
struct LocaleData {
  const char* name;
  const char* dateFormat;  // D_FMT
  const char* timeFormat;  // T_FMT
  const char* amPmFormat;  // T_FMT_AMPM
  const char* am;
  const char* pm;
  const char* radix;
};

RegionalSettings Expected(std::string format, std::string dateSep, std::string timeSep,
                          std::string decimal, bool leadingZero, bool twelveHour,
                          std::string am = "", std::string pm = "", bool before = false) {
  return RegionalSettings{format, dateSep, timeSep, decimal, leadingZero, twelveHour,
                          am,     pm,      before};
}

const LocaleData kRussian{"ru_RU.UTF-8", "%d.%m.%Y", "%T", "", "", "", ","};
const LocaleData kAmerican{"en_US.UTF-8", "%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM", "."};
const RegionalSettings kAmericanSettings =
    Expected("MM/dd/yyyy", "/", ":", ".", true, true, "AM", "PM");

RegionalSettings FromData(const LocaleData& d) {
  return SettingsFromPatterns(d.dateFormat, d.timeFormat, d.amPmFormat, d.am, d.pm, d.radix);
}

// A moment with a day past 12, an afternoon hour and a year outside the
// two-digit window of kReadingYear, as the settings write it.
const Moment kSample = BuildMoment(1950, 11, 27, 13, 58, 59);
constexpr int32_t kReadingYear = 2026;

// Moments that must read back as written: the sample, the end of 2100 (a
// two-digit year would read as 2000), a morning hour past 12 minutes, midnight
// (date alone) and noon.
const Moment kRoundTrips[] = {kSample, BuildMoment(2100, 12, 31, 23, 59, 58),
                              BuildMoment(2013, 1, 5, 9, 37, 1), BuildMoment(2024, 2, 29),
                              BuildMoment(1, 1, 1, 12, 0, 0), BuildMoment(9999, 12, 31, 0, 0, 1)};

void ExpectRoundTrips(const RegionalSettings& s) {
  for (const Moment m : kRoundTrips) {
    const std::string text = MomentText(m, s);
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseMomentText(text, s, kReadingYear), m);
  }
}

// Each pattern gives settings that the text forms can carry: words dropped,
// one date separator, four-digit years, and where that cannot be, the plain
// form of the locale's field order. What they write reads back.
TEST(RegionalSettingsTest, LocalePatternsBecomeSettingsWhoseTextsReadBack) {
  struct Case {
    LocaleData data;
    RegionalSettings settings;
    const char* written;  // kSample
  };
  const Case cases[] = {
      {kRussian, RussianSettings(), "27.11.1950 13:58:59"},
      {kAmerican, kAmericanSettings, "11/27/1950 01:58:59 PM"},
      {{"C", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM", "."},
       Expected("MM/dd/yyyy", "/", ":", ".", true, false, "AM", "PM"), "11/27/1950 13:58:59"},
      {{"bg_BG", "%e.%m.%Y", "%k:%M:%S", "", "", "", ","},
       Expected("d.MM.yyyy", ".", ":", ",", false, false), "27.11.1950 13:58:59"},
      {{"en_GB: a two-digit year", "%d/%m/%y", "%T", "%l:%M:%S %P %Z", "am", "pm", "."},
       Expected("dd/MM/yyyy", "/", ":", ".", true, false, "am", "pm"), "27/11/1950 13:58:59"},
      {{"hi_IN: unpadded fields", "%-d/%-m/%y", "%I:%M:%S %p %Z", "%I:%M:%S %p %Z", "पूर्वाह्न",
        "अपराह्न", "."},
       Expected("d/M/yyyy", "/", ":", ".", true, true, "पूर्वाह्न", "अपराह्न"),
       "27/11/1950 01:58:59 अपराह्न"},
      {{"hu_HU", "%Y-%m-%d", "%H:%M:%S", "%H:%M:%S", "", "", ","},
       Expected("yyyy-MM-dd", "-", ":", ",", true, false), "1950-11-27 13:58:59"},
      {{"fa_IR: alternative digits", "%Oy/%Om/%Od", "%OH:%OM:%OS", "", "", "", "."},
       Expected("yyyy/MM/dd", "/", ":", ".", true, false), "1950/11/27 13:58:59"},
      {{"fi_FI", "%d.%m.%Y", "%H.%M.%S", "", "", "", ","},
       Expected("dd.MM.yyyy", ".", ".", ",", true, false), "27.11.1950 13.58.59"},
      {{"fr_CH: blanks after the separators", "%d. %m. %y", "%T", "", "", "", "."},
       Expected("dd.MM.yyyy", ".", ":", ".", true, false), "27.11.1950 13:58:59"},
      {{"designator before the hour", "%Y. %m. %d.", "%r", "%p %I시 %M분 %S초", "오전", "오후", "."},
       Expected("yyyy.MM.dd", ".", ":", ".", true, true, "오전", "오후", true),
       "1950.11.27 오후 01:58:59"},
      {{"ko_KR: words between the fields", "%Y년 %m월 %d일", "%H시 %M분 %S초",
        "%p %I시 %M분 %S초", "오전", "오후", "."},
       Expected("yyyy-MM-dd", "-", ":", ".", true, false, "오전", "오후"), "1950-11-27 13:58:59"},
      {{"ja_JP", "%Y年%m月%d日", "%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", "."},
       Expected("yyyy-MM-dd", "-", ":", ".", true, false, "午前", "午後"), "1950-11-27 13:58:59"},
      {{"zh_HK: a weekday, a 12-hour clock", "%Y年%m月%d日 %A", "%p %I時%M分%S秒 %Z",
        "%p %I:%M:%S", "上午", "下午", "."},
       Expected("yyyy-MM-dd", "-", ":", ".", true, true, "上午", "下午", true),
       "1950-11-27 下午 01:58:59"},
      {{"nb_NO: a month name between unlike separators", "%d. %b %Y", "kl. %H.%M %z", "", "", "",
        ","},
       Expected("dd.MM.yyyy", ".", ".", ",", true, false), "27.11.1950 13.58.59"},
      {{"ar_EG: a month name and a comma", "%d %b, %Y", "%Z %I:%M:%S %p", "%Z %I:%M:%S %p", "ص",
        "م", "."},
       Expected("dd.MM.yyyy", ".", ":", ".", true, true, "ص", "م"), "27.11.1950 01:58:59 م"},
      {{"ms_MY: a weekday and blanks only", "%A %d %b %Y", "%I:%M:%S %p %Z", "%I:%M:%S %p %Z", "",
        "", "."},
       Expected("dd.MM.yyyy", ".", ":", ".", true, true, "AM", "PM"), "27.11.1950 01:58:59 PM"},
      {{"12 hours, no designators", "%D", "%-I:%M %p", "", "", "", ","},
       Expected("MM/dd/yyyy", "/", ":", ",", false, true, "AM", "PM"), "11/27/1950 1:58:59 PM"},
      {{"literal letters", "%F T", "%l.%M", "", "", "", ""},
       Expected("yyyy-MM-dd", "-", ".", ",", false, true, "AM", "PM"), "1950-11-27 1.58.59 PM"},
      // Expressible, but the reader takes the year first as year-month-day.
      {{"year, day, month", "%Y/%d/%m", "%T", "", "", "", "."},
       Expected("yyyy-MM-dd", "-", ":", ".", true, false), "1950-11-27 13:58:59"},
      // The afternoon would read as the morning: the 24-hour clock instead.
      {{"one designator for both halves", "%d.%m.%Y", "%I:%M:%S %p", "", "X", "X", ","},
       RussianSettings(), "27.11.1950 13:58:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.name);
    const RegionalSettings s = FromData(c.data);
    EXPECT_EQ(s, c.settings);
    EXPECT_EQ(MomentText(kSample, s), c.written);
    ExpectRoundTrips(s);
  }
}

// Files written with a two-digit year before settings gave four stay readable.
TEST(RegionalSettingsTest, TwoDigitYearsWrittenBeforeStillRead) {
  const RegionalSettings s = FromData({"en_GB", "%d/%m/%y", "%T", "", "am", "pm", "."});
  EXPECT_EQ(MomentText(BuildMoment(2100, 3, 1), s), "01/03/2100");
  EXPECT_EQ(ParseMomentText("27/01/13 04:38:00", s, kReadingYear),
            BuildMoment(2013, 1, 27, 4, 38));
  EXPECT_EQ(ParseMomentText("27/01/13", s, kReadingYear), BuildMoment(2013, 1, 27));
}

TEST(RegionalSettingsTest, CAndUnknownLocalesGiveRussianSettings) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SettingsFromLocale(name), RussianSettings());
  }
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SettingsFromLocale(""), RussianSettings());
}

// Real locales agree with their data; machines without them skip.
TEST(RegionalSettingsTest, InstalledLocalesMatchTheirPatterns) {
  int checked = 0;
  for (const LocaleData* d : {&kRussian, &kAmerican}) {
    SCOPED_TRACE(d->name);
    locale_t probe = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, d->name, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) continue;
    freelocale(probe);
    EXPECT_EQ(SettingsFromLocale(d->name), FromData(*d));
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "neither ru_RU.UTF-8 nor en_US.UTF-8 is installed";
}

TEST(RegionalSettingsTest, AmericanPatternsWriteAndReadTwelveHourTexts) {
  const RegionalSettings s = FromData(kAmerican);
  const Moment m = BuildMoment(2013, 3, 20, 23, 2, 5);
  EXPECT_EQ(MomentText(m, s), "03/20/2013 11:02:05 PM");
  EXPECT_EQ(ParseMomentText(MomentText(m, s), s, 2024), m);
}

// Real locales, made for the test: what a Calculate writes under each, a Load
// reads back.
TEST(RegionalSettingsTest, RealLocalesGiveSettingsWhoseTextsReadBack) {
  struct Case {
    const char* source;
    const char* written;  // kSample
  };
  const Case cases[] = {
      {"ko_KR", "1950-11-27 13:58:59"},  {"ja_JP", "1950-11-27 13:58:59"},
      {"zh_CN", "1950-11-27 13:58:59"},  {"nb_NO", "27.11.1950 13.58.59"},
      {"en_GB", "27/11/1950 13:58:59"},  {"ar_EG", "27.11.1950 01:58:59 م"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    REQUIRE_TEST_LOCALE(c.source);
    const RegionalSettings s = SettingsFromLocale(TestLocaleName(c.source));
    EXPECT_EQ(MomentText(kSample, s), c.written);
    ExpectRoundTrips(s);
  }
}

}  // namespace
}  // namespace lunokrai

