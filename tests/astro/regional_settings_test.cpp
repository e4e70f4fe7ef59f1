// Regional settings derived from locale patterns and from installed locales.
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>

#include <ostream>
#include <string>

#include "astro/moment.h"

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

TEST(RegionalSettingsTest, LocalePatternsBecomeShortDateAndTimeSettings) {
  struct Case {
    LocaleData data;
    RegionalSettings settings;
  };
  const Case cases[] = {
      {kRussian, RussianSettings()},
      {kAmerican, kAmericanSettings},
      {{"bg_BG", "%e.%m.%Y", "%k:%M:%S", "", "", "", ","},
       Expected("d.MM.yyyy", ".", ":", ",", false, false)},
      {{"en_GB", "%d/%m/%y", "%T", "%l:%M:%S %P %Z", "am", "pm", "."},
       Expected("dd/MM/yy", "/", ":", ".", true, false, "am", "pm")},
      {{"hu_HU", "%Y-%m-%d", "%H:%M:%S", "%H:%M:%S", "", "", ","},
       Expected("yyyy-MM-dd", "-", ":", ",", true, false)},
      {{"fi_FI", "%d.%m.%Y", "%H.%M.%S", "", "", "", ","},
       Expected("dd.MM.yyyy", ".", ".", ",", true, false)},
      {{"designator before the hour", "%Y. %m. %d.", "%r", "%p %I시 %M분 %S초", "오전", "오후", "."},
       Expected("yyyy. MM. dd.", ".", ":", ".", true, true, "오전", "오후", true)},
      {{"ja_JP", "%Y年%m月%d日", "%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", "."},
       Expected("yyyy年MM月dd日", ".", ":", ".", true, false, "午前", "午後")},
      {{"12 hours, no designators", "%D", "%-I:%M %p", "", "", "", ","},
       Expected("MM/dd/yy", "/", ":", ",", false, true, "AM", "PM")},
      {{"literal letters", "%F T", "%l.%M", "", "", "", ""},
       Expected("yyyy-MM-dd 'T'", "-", ".", ",", false, true, "AM", "PM")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.name);
    EXPECT_EQ(FromData(c.data), c.settings);
  }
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

}  // namespace
}  // namespace lunokrai
