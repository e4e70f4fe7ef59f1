// Loading a stored year: the marks and list lines a Load shows.
#include "yearfile/load_year.h"

#include "yearfile_test_support.h"

namespace lunokrai {
namespace {

using testing_support::Fixture;
using testing_support::WriteBytes;
using testing_support::YearFileTest;

Moment At(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
          int32_t second = 0) {
  return BuildMoment(year, month, day, hour, minute, second);
}

// A moment outside 2013, so that loading that year adds no mark for the current date and the
// counts of marks stay at moons plus holidays.
const Moment NowIn2020 = BuildMoment(2020, 7, 1, 12, 0);

struct ExpectedHoliday {
  ScanEventKind kind;
  const char* prefix;
  Moment when;
};

// The eight holiday marks and lines, in the order a Load always gives them.
void ExpectHolidays(const LoadedYear& loaded, std::size_t firstMark,
                    const std::vector<ExpectedHoliday>& expected) {
  // These two checks guard the indexing below. A failed ASSERT leaves just this helper, and the
  // calling test goes on. firstMark is the number of moon marks that come before the holidays.
  ASSERT_EQ(loaded.HolidayLines.size(), expected.size());
  ASSERT_GE(loaded.Marks.size(), firstMark + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].prefix);
    const std::string label = expected[i].prefix + MomentText(expected[i].when);
    EXPECT_EQ(loaded.HolidayLines[i], label);
    // The list line and the mark's label must be the same text, and the mark keeps the moment
    // itself, which is 0 for a holiday without a date.
    EXPECT_EQ(loaded.Marks[firstMark + i], (LoadedMark{expected[i].kind, expected[i].when, label}));
  }
}

TEST_F(YearFileTest, EmptyFileShowsEightHolidaysAtMomentZeroAndNoMoons) {
  YearFile file(appDir_, 2013);
  WriteBytes(file.Path(), "");

  const LoadedYear loaded = LoadYear(file, 2013, NowIn2020);

  EXPECT_TRUE(loaded.FullMoonLines.empty());
  EXPECT_TRUE(loaded.NewMoonLines.empty());
  EXPECT_EQ(loaded.Marks.size(), 8u);
  // Spelled out once as a literal, since ExpectHolidays builds its labels with MomentText and
  // would not notice a change in that format.
  EXPECT_EQ(loaded.HolidayLines.front(), "Имболк: 30.12.1899");
  ExpectHolidays(loaded, 0,
                 {{ekCrossQuarter, "Имболк: ", 0},
                  {ekSolar, "Остара: ", 0},
                  {ekCrossQuarter, "Бельтайн: ", 0},
                  {ekSolar, "Лита: ", 0},
                  {ekCrossQuarter, "Лугнасад: ", 0},
                  {ekSolar, "Мабон: ", 0},
                  {ekCrossQuarter, "Самайн: ", 0},
                  {ekSolar, "Йоль: ", 0}});
}

TEST_F(YearFileTest, StoredYearShowsMoonsUpToTheFirstGapAndHolidaysInFixedOrder) {
  YearFile file(appDir_, 2013);
  WriteBytes(file.Path(), Fixture("stored_2013.ini"));

  const LoadedYear loaded = LoadYear(file, 2013, NowIn2020);

  // moon4 follows a gap; moon1 is empty and moon2 no date.
  EXPECT_EQ(loaded.FullMoonLines,
            (std::vector<std::string>{"27.01.2013 04:38:00", "25.02.2013 20:26:00"}));
  // Only a missing key ends a moon list. An empty value or one that is no date keeps its place at
  // Moment 0, so the third moon is still the third line.
  EXPECT_EQ(loaded.NewMoonLines,
            (std::vector<std::string>{"30.12.1899", "30.12.1899", "11.03.2013 19:51:00"}));
  // Two full moons, three new moons and eight holidays, in this order, which gives the indexes
  // used below: new moons start at 2 and holidays at 5.
  ASSERT_EQ(loaded.Marks.size(), 2u + 3u + 8u);
  EXPECT_EQ(loaded.Marks[0],
            (LoadedMark{ekFullMoon, At(2013, 1, 27, 4, 38), "Полнолуние: 27.01.2013 04:38:00"}));
  EXPECT_EQ(loaded.Marks[2], (LoadedMark{ekNewMoon, 0, "Новолуние: 30.12.1899"}));
  EXPECT_EQ(loaded.Marks[4],
            (LoadedMark{ekNewMoon, At(2013, 3, 11, 19, 51), "Новолуние: 11.03.2013 19:51:00"}));
  ExpectHolidays(loaded, 5,
                 {{ekCrossQuarter, "Имболк: ", At(2013, 2, 14, 9, 8)},
                  {ekSolar, "Остара: ", At(2013, 3, 20, 11, 2)},
                  {ekCrossQuarter, "Бельтайн: ", At(2013, 5, 13, 1, 2)},
                  {ekSolar, "Лита: ", At(2013, 6, 21, 5, 4)},
                  {ekCrossQuarter, "Лугнасад: ", At(2013, 8, 10, 3, 4)},
                  {ekSolar, "Мабон: ", 0},  // missing from the file
                  {ekCrossQuarter, "Самайн: ", At(2013, 11, 17, 15, 16)},
                  {ekSolar, "Йоль: ", At(2013, 12, 21, 17, 11)}});
}

// The eclipses come after the moons and the holidays and before the current
// minute, lunar ones first, each up to the first gap, named by its type (by
// its kind where the type is missing or unknown); the three lists do not
// change, and the eclipses get lines of their own.
TEST_F(YearFileTest, EclipsesAreMarkedAfterTheHolidaysUpToTheFirstGapAndNamedByTheirTypes) {
  YearFile file(appDir_, 2013);
  // There is no lunar3, so lunar4 must not appear although it is complete. The type "umbral" is
  // unknown and solar2 has no type, so both get the plain name of their kind.
  WriteBytes(file.Path(),
             "[FULLMOON]\r\nmoon1=25.04.2013 19:57:00\r\n"
             "[ECLIPSE]\r\nlunar1=25.04.2013 20:07:00\r\nlunar1type=partial\r\n"
             "solar1=10.05.2013 00:25:00\r\nsolar1type=annular\r\n"
             "lunar2=25.05.2013 04:10:00\r\nlunar2type=umbral\r\n"
             "lunar4=18.10.2013 23:50:00\r\nlunar4type=penumbral\r\n"
             "solar2=03.11.2013 12:46:00\r\n");
  // A moment within 2013, so a mark for the current date closes the list.
  const Moment now = At(2013, 6, 5, 7, 8, 9);

  const LoadedYear loaded = LoadYear(file, 2013, now);

  EXPECT_EQ(loaded.FullMoonLines, (std::vector<std::string>{"25.04.2013 19:57:00"}));
  EXPECT_TRUE(loaded.NewMoonLines.empty());
  EXPECT_EQ(loaded.HolidayLines.size(), 8u);
  // Cuts out what lies between the known marks: 1 full moon and 8 holidays in front, and the
  // current date at the end.
  const std::vector<LoadedMark> eclipses(loaded.Marks.begin() + 1 + 8, loaded.Marks.end() - 1);
  // The marks are grouped by kind, so the lunar eclipse of 25.05 stands before the solar one of
  // 10.05. In EclipseLines further down the two change places.
  EXPECT_EQ(eclipses, (std::vector<LoadedMark>{
                          {ekLunarEclipse, At(2013, 4, 25, 20, 7), "Частное лунное затмение: 25.04.2013 20:07:00"},
                          {ekLunarEclipse, At(2013, 5, 25, 4, 10), "Лунное затмение: 25.05.2013 04:10:00"},
                          {ekSolarEclipse, At(2013, 5, 10, 0, 25),
                           "Кольцеобразное солнечное затмение: 10.05.2013 00:25:00"},
                          {ekSolarEclipse, At(2013, 11, 3, 12, 46), "Солнечное затмение: 03.11.2013 12:46:00"},
                      }));
  EXPECT_EQ(loaded.Marks.back().Kind, ekNow);
  // Their own lines, in time order as a Calculate lists them.
  EXPECT_EQ(loaded.EclipseLines, (std::vector<std::string>{
                                     "Частное лунное затмение: 25.04.2013 20:07:00",
                                     "Кольцеобразное солнечное затмение: 10.05.2013 00:25:00",
                                     "Лунное затмение: 25.05.2013 04:10:00",
                                     "Солнечное затмение: 03.11.2013 12:46:00",
                                 }));
}

TEST_F(YearFileTest, LoadShowsTheMomentsThatWereWritten) {
  YearFile file(appDir_, 2013);
  // Written in another order than a Load gives: the new moon goes in first, but the full moon's
  // mark comes first below.
  file.WriteMoment("NEWMOON", "moon1", At(2013, 1, 11, 19, 44));
  file.WriteMoment("FULLMOON", "moon1", At(2013, 1, 27, 4, 38));
  file.WriteMoment("Moon", "Imbolk", At(2013, 2, 14, 9, 8, 59));
  // The same object is used for the load after this, so a closed YearFile must still be able to
  // read its file.
  file.Close();

  const LoadedYear loaded = LoadYear(file, 2013, NowIn2020);

  ASSERT_EQ(loaded.Marks.size(), 1u + 1u + 8u);
  EXPECT_EQ(loaded.Marks[0].When, At(2013, 1, 27, 4, 38));
  EXPECT_EQ(loaded.Marks[1].When, At(2013, 1, 11, 19, 44));
  // The seconds must survive the way through the file's text, not just the hour and the minute.
  EXPECT_EQ(loaded.Marks[2].When, At(2013, 2, 14, 9, 8, 59));
}

TEST_F(YearFileTest, CurrentMomentIsMarkedOnlyWhenLoadingTheCurrentYear) {
  // One fixed moment for the three years, so that the year being loaded alone decides whether it
  // is marked. The years on either side check that neither a past nor a future year gets the mark.
  const Moment now = At(2013, 6, 5, 7, 8, 9);
  const struct {
    int32_t year;
    bool marked;
  } cases[] = {{2013, true}, {2012, false}, {2014, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    // The path depends on the year, so each pass writes and reads a file of its own.
    YearFile file(appDir_, c.year);
    WriteBytes(file.Path(), "[SUN]\r\nLitha=21.06.2013 05:04:00\r\n");

    const LoadedYear loaded = LoadYear(file, c.year, now);

    // The file's single holiday does not change the count: the eight holidays have marks anyway,
    // and the ninth is the current date.
    ASSERT_EQ(loaded.Marks.size(), c.marked ? 9u : 8u);
    if (c.marked) {
      EXPECT_EQ(loaded.Marks.back(), (LoadedMark{ekNow, now, "Текущая дата: 05.06.2013 07:08:09"}));
    }
    EXPECT_EQ(loaded.HolidayLines.size(), 8u);
  }
}

// Values that are there and not empty but give no date are counted; missing
// keys, empty values and keys a Load does not read are not.
TEST_F(YearFileTest, LoadCountsTheValuesThatGiveNoDate) {
  // A date of 30.12.1899 is read properly and gives Moment 0, the same result as an unreadable
  // value, so the count cannot rest on the moment being 0. The moon2 after a gap is not counted
  // because the list ends at the missing moon1. In the last case x, y, z, 1 and 2013-11-17 make
  // five; the unreadable moon1 does not keep moon2 from being read and counted.
  const struct {
    const char* name;
    std::string text;
    int32_t unreadable;
  } cases[] = {
      {"every value a date", "[SUN]\r\nLitha=21.06.2013 05:04:00\r\nYule=21.12.2013\r\n", 0},
      {"the invalid moment written as a date", "[SUN]\r\nLitha=30.12.1899\r\n", 0},
      {"an empty file", "", 0},
      {"empty values", "[SUN]\r\nLitha=\r\n[NEWMOON]\r\nmoon1= \r\n", 0},
      {"a moon after a gap", "[NEWMOON]\r\nmoon2=no date\r\n", 0},
      {"the fixture: one word where a new moon should be", Fixture("stored_2013.ini"), 1},
      {"a time alone", "[SUN]\r\nLitha=05:04:00\r\n", 1},
      {"another locale's words", "[NEWMOON]\r\nmoon1=2013년 01월 11일 19:44:00\r\n", 1},
      {"another separator, read as a time", "[Moon]\r\nImbolk=14/02/2013 09:08:00\r\n", 1},
      {"a date that does not exist", "[FULLMOON]\r\nmoon1=31.02.2013 04:38:00\r\n", 1},
      {"all kinds at once",
       "[FULLMOON]\r\nmoon1=x\r\nmoon2=y\r\n[NEWMOON]\r\nmoon1=z\r\n"
       "[SUN]\r\nYule=1\r\n[Moon]\r\nSamhain=2013-11-17\r\n",
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YearFile file(appDir_, 2013);
    WriteBytes(file.Path(), c.text);
    // Just the count is compared here; how such values appear in the lists is checked in the tests
    // above.
    EXPECT_EQ(LoadYear(file, 2013, NowIn2020).UnreadableValues, c.unreadable);
  }
}

}  // namespace
}  // namespace lunokrai
