// Tests of the Windows side of time: Windows' date and time pictures, its zone
// ids, the regional settings from GetLocaleInfoEx, and the system zone read
// through cctz.
#include <gtest/gtest.h>

#include <string>

#include "astro/moment.h"
#include "astro/platform/windows_patterns.h"
#include "astro/zone.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai {
namespace {

// Checks how Windows' own names and formats are turned into the ones the rest of the program uses:
// date and time pictures into strftime patterns, zone ids into database zone names, and C library
// locale names into Windows names. Later tests go through the public functions, reading settings
// with SettingsFromLocale and offsets with Zone::System. The zone test sets TZ with UseZone before
// it asks for the system zone, and that order matters.
struct PictureCase {
  const char* picture;
  const char* strftime;
};

class WindowsPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WindowsPicture, BecomesTheStrftimePattern) {
  EXPECT_EQ(platform::StrftimeOfWindowsPicture(GetParam().picture), GetParam().strftime);
}

// One letter means no padding and gives the dash form, two letters pad; three or four name the day
// or month in short or full. Inside quotes a doubled apostrophe stands for one, and an unclosed
// quote runs to the end. A percent sign is doubled so strftime prints it, and gg is dropped while
// the space after it stays.
INSTANTIATE_TEST_SUITE_P(
    Pictures, WindowsPicture,
    testing::Values(PictureCase{"dd.MM.yyyy", "%d.%m.%Y"}, PictureCase{"M/d/yyyy", "%-m/%-d/%Y"},
                    PictureCase{"yyyy-MM-dd", "%Y-%m-%d"}, PictureCase{"d/M/yy", "%-d/%-m/%y"},
                    PictureCase{"dddd, d MMMM yyyy", "%A, %-d %B %Y"},
                    PictureCase{"ddd MMM", "%a %b"},
                    PictureCase{"d' de 'MMMM' de 'yyyy", "%-d de %B de %Y"},
                    PictureCase{"H:mm:ss", "%-H:%M:%S"}, PictureCase{"HH:mm:ss", "%H:%M:%S"},
                    PictureCase{"h:mm:ss tt", "%-I:%M:%S %p"}, PictureCase{"tt hh:mm:ss", "%p %I:%M:%S"},
                    PictureCase{"H'h'mm", "%-Hh%M"}, PictureCase{"'It''s' %", "It's %%"},
                    PictureCase{"gg yyyy", " %Y"}, PictureCase{"'open", "open"}, PictureCase{"", ""}));

TEST(WindowsZone, TheDefaultTerritorysZoneOfEachId) {
  const struct {
    const char* windows;
    // The whole id decides, not its beginning: the two Pacific ids lead to different zones. An
    // unknown id gives an empty name instead of an error.
    const char* database;
  } cases[] = {{"Russian Standard Time", "Europe/Moscow"},
               {"W. Europe Standard Time", "Europe/Berlin"},
               {"UTC", "Etc/UTC"},
               {"Pacific Standard Time", "America/Los_Angeles"},
               {"Pacific Standard Time (Mexico)", "America/Tijuana"},
               {"Ekaterinburg Standard Time", "Asia/Yekaterinburg"},
               {"No Such Standard Time", ""},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windows);
    EXPECT_EQ(platform::ZoneNameOfWindowsZone(c.windows), c.database);
  }
}

TEST(WindowsLocale, NamesOfTheCLibraryBecomeWindowsNames) {
  EXPECT_EQ(platform::WindowsLocaleName("de_DE.UTF-8"), "de-DE");
  // The encoding and the modifier are both cut off, so the script named by @latin is lost.
  EXPECT_EQ(platform::WindowsLocaleName("sr_RS@latin"), "sr-RS");
  EXPECT_EQ(platform::WindowsLocaleName("ru-RU"), "ru-RU");
  EXPECT_EQ(platform::WindowsLocaleName("en_US"), "en-US");
}

// The settings come from GetLocaleInfoEx, through the same reading as the
// C library's patterns on other systems.
TEST(WindowsRegionalSettings, FromTheLocalesOwnPictures) {
  const RegionalSettings russian = SettingsFromLocale("ru_RU.UTF-8");
  EXPECT_EQ(russian.shortDateFormat, "dd.MM.yyyy");
  EXPECT_EQ(russian.dateSeparator, ".");
  EXPECT_EQ(russian.timeSeparator, ":");
  EXPECT_FALSE(russian.twelveHourClock);
  EXPECT_EQ(russian.decimalSeparator, ",");

  const RegionalSettings american = SettingsFromLocale("en_US.UTF-8");
  EXPECT_EQ(american.shortDateFormat, "M/d/yyyy");
  EXPECT_EQ(american.dateSeparator, "/");
  EXPECT_TRUE(american.twelveHourClock);
  EXPECT_FALSE(american.hourLeadingZero);
  EXPECT_EQ(american.amDesignator, "AM");
  EXPECT_EQ(american.pmDesignator, "PM");
  EXPECT_EQ(american.decimalSeparator, ".");

  const RegionalSettings german = SettingsFromLocale("de_DE");
  EXPECT_EQ(german.dateSeparator, ".");
  EXPECT_EQ(german.decimalSeparator, ",");
}

TEST(WindowsRegionalSettings, TheCLocaleAndUnknownLocalesGiveTheRussianSettings) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    const RegionalSettings s = SettingsFromLocale(name);
    // The fallback is checked on three fields only, not on the whole settings.
    EXPECT_EQ(s.shortDateFormat, RussianSettings().shortDateFormat);
    EXPECT_EQ(s.timeSeparator, RussianSettings().timeSeparator);
    EXPECT_EQ(s.decimalSeparator, RussianSettings().decimalSeparator);
  }
}

// The C runtime reads TZ=Europe/Berlin wrongly; the system zone here is
// cctz's, as named zones are.
TEST(WindowsSystemZone, TzNamesAZoneOfTheDatabase) {
  // Noon UT in summer and in winter, in seconds, so that each zone with daylight time is checked
  // on both of its offsets.
  const int64_t julyNoonUt = (DaysFromCivil(2013, 7, 1) * 86'400) + 12 * 3'600;
  const int64_t januaryNoonUt = (DaysFromCivil(2013, 1, 15) * 86'400) + 12 * 3'600;
  UseZone("Europe/Berlin");
  const Zone berlin = Zone::System();
  EXPECT_TRUE(berlin.IsSystem());
  EXPECT_EQ(berlin.Name(), "Europe/Berlin");
  EXPECT_EQ(berlin.UtcOffsetAt(julyNoonUt), 7'200);
  EXPECT_EQ(berlin.UtcOffsetAt(januaryNoonUt), 3'600);
  // The clock takes milliseconds, hence the factor 1000. Noon UT plus Berlin's two summer hours is
  // 14, and the 250 ms must come through unchanged.
  const ClockReading reading = StoppedClock(julyNoonUt * 1000 + 250)();
  EXPECT_EQ(reading.local.hour, 14);
  EXPECT_EQ(reading.local.millisecond, 250);

  UseZone(":Europe/Moscow");
  // The leading colon that TZ allows is not part of the name.
  EXPECT_EQ(Zone::System().Name(), "Europe/Moscow");
  EXPECT_EQ(Zone::System().UtcOffsetAt(julyNoonUt), 14'400);

  // A POSIX rule, as the C library reads it elsewhere; the southern kind
  // has its daylight time across the new year.
  UseZone("EST5EDT,M3.2.0,M11.1.0");
  // POSIX rules count hours west of Greenwich as positive, so EST5 is an offset of -5 hours, and
  // -4 in daylight time.
  EXPECT_EQ(Zone::System().UtcOffsetAt(julyNoonUt), -4 * 3'600);
  EXPECT_EQ(Zone::System().UtcOffsetAt(januaryNoonUt), -5 * 3'600);
  UseZone("<-03>3<-02>,M10.1.0/0,M2.3.0/0");
  // Daylight time runs from October to February here, so July has the standard offset and January
  // the daylight one, the reverse of the rule above.
  EXPECT_EQ(Zone::System().UtcOffsetAt(julyNoonUt), -3 * 3'600);
  EXPECT_EQ(Zone::System().UtcOffsetAt(januaryNoonUt), -2 * 3'600);
  UseZone("<+14>-14");
  EXPECT_EQ(Zone::System().UtcOffsetAt(julyNoonUt), 14 * 3'600);

  UseZone("Nowhere/Atlantis");
  EXPECT_EQ(Zone::System().UtcOffsetAt(julyNoonUt), 0);
  // The checks above are not fatal, so this line is reached even after a failed one, and the
  // made-up zone does not stay in force.
  UseZone("UTC");
}

}  // namespace
}  // namespace lunokrai
