// The eclipse search against a table from an independent computation, and at
// the ends of the library's range.
#include "astro/eclipses.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace lunokrai {
namespace {

// The Unix time of a UT calendar instant (proleptic Gregorian).
int64_t UnixSecond(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
  const int64_t a = (14 - mo) / 12, yy = y + 4800 - a, mm = mo + 12 * a - 3;
  const int64_t jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  return (jdn - 2440588) * 86400 + h * 3600 + mi * 60 + s;
}

struct KnownEclipse {
  int64_t utSecond;
  ScanEventKind kind;
  const char* type;
};

// Greatest eclipse (UT) of every eclipse of 2024 to 2027, from a computation
// independent of the Swiss Ephemeris (NASA's eclipse catalogues agree).
const std::vector<KnownEclipse> k2024To2027 = {
    {UnixSecond(2024, 3, 25, 7, 12, 49), ekLunarEclipse, "penumbral"},
    {UnixSecond(2024, 4, 8, 18, 17, 19), ekSolarEclipse, "total"},
    {UnixSecond(2024, 9, 18, 2, 44, 11), ekLunarEclipse, "partial"},
    {UnixSecond(2024, 10, 2, 18, 44, 56), ekSolarEclipse, "annular"},
    {UnixSecond(2025, 3, 14, 6, 58, 42), ekLunarEclipse, "total"},
    {UnixSecond(2025, 3, 29, 10, 47, 25), ekSolarEclipse, "partial"},
    {UnixSecond(2025, 9, 7, 18, 11, 41), ekLunarEclipse, "total"},
    {UnixSecond(2025, 9, 21, 19, 41, 48), ekSolarEclipse, "partial"},
    {UnixSecond(2026, 2, 17, 12, 11, 53), ekSolarEclipse, "annular"},
    {UnixSecond(2026, 3, 3, 11, 33, 40), ekLunarEclipse, "total"},
    {UnixSecond(2026, 8, 12, 17, 45, 46), ekSolarEclipse, "total"},
    {UnixSecond(2026, 8, 28, 4, 12, 49), ekLunarEclipse, "partial"},
    {UnixSecond(2027, 2, 6, 15, 59, 32), ekSolarEclipse, "annular"},
    {UnixSecond(2027, 2, 20, 23, 12, 44), ekLunarEclipse, "penumbral"},
    {UnixSecond(2027, 7, 18, 16, 2, 54), ekLunarEclipse, "penumbral"},
    {UnixSecond(2027, 8, 2, 10, 6, 34), ekSolarEclipse, "total"},
    {UnixSecond(2027, 8, 17, 7, 13, 44), ekLunarEclipse, "penumbral"},
};

// The greatest eclipse's minute may differ from the table's by this much.
constexpr int64_t kToleranceMinutes = 2;

int64_t MinuteOf(int64_t second) { return second / 60 - (second % 60 < 0 ? 1 : 0); }

TEST(Eclipses, EveryEclipseOf2024To2027IsFoundOnceWithItsTypeWithinTwoMinutes) {
  const EclipseSearch found = FindEclipses(UnixSecond(2024, 1, 1), UnixSecond(2028, 1, 1) - 1);
  EXPECT_EQ(found.Error, "");
  ASSERT_EQ(found.Eclipses.size(), k2024To2027.size());
  int64_t worst = 0;
  for (size_t i = 0; i < k2024To2027.size(); ++i) {
    const KnownEclipse& known = k2024To2027[i];
    const Eclipse& eclipse = found.Eclipses[i];
    SCOPED_TRACE("eclipse " + std::to_string(i + 1) + " of the table");
    ASSERT_NE(eclipse.Type, nullptr);
    EXPECT_EQ(eclipse.Type->Kind, known.kind);
    EXPECT_STREQ(eclipse.Type->Type, known.type);
    const int64_t off = std::llabs(MinuteOf(eclipse.UtSecond) - MinuteOf(known.utSecond));
    EXPECT_LE(off, kToleranceMinutes);
    worst = std::max<int64_t>(worst, std::llabs(eclipse.UtSecond - known.utSecond));
  }
  std::printf("worst difference from the table: %lld s\n", static_cast<long long>(worst));
}

// The stretch's ends are minutes: an eclipse whose minute is the first or the
// last of the stretch is in it, one a minute outside is not.
TEST(Eclipses, TheStretchHoldsTheEclipsesOfItsFirstAndLastMinutesOnly) {
  const int64_t total2024 = MinuteOf(UnixSecond(2024, 4, 8, 18, 17, 19)) * 60;
  const int64_t found = FindEclipses(UnixSecond(2024, 4, 1), UnixSecond(2024, 4, 30)).Eclipses.at(0).UtSecond;
  const int64_t minute = MinuteOf(found) * 60;
  ASSERT_LE(std::llabs(minute - total2024), kToleranceMinutes * 60);
  struct Case {
    int64_t from, to;
    size_t count;
  };
  for (const Case& c : {Case{minute, minute + 59, 1}, Case{minute + 60, minute + 86400, 0},
                        Case{minute - 86400, minute - 1, 0}, Case{minute - 86400, minute, 1}}) {
    SCOPED_TRACE(std::to_string(c.from - minute) + ".." + std::to_string(c.to - minute));
    const EclipseSearch search = FindEclipses(c.from, c.to);
    EXPECT_EQ(search.Eclipses.size(), c.count);
    EXPECT_EQ(search.Error, "");
  }
}

// The library's range ends in April 3003: the search of a stretch that ends
// before it goes through, although the search for the next eclipse fails; a
// stretch that reaches past it has the library's text.
TEST(Eclipses, TheEndOfTheLibrarysRangeFailsOnlyAStretchThatReachesIt) {
  const EclipseSearch in3002 = FindEclipses(UnixSecond(3002, 1, 1), UnixSecond(3003, 1, 1) - 1);
  EXPECT_EQ(in3002.Error, "");
  EXPECT_GE(in3002.Eclipses.size(), 4u);
  const EclipseSearch in3003 = FindEclipses(UnixSecond(3003, 1, 1), UnixSecond(3004, 1, 1) - 1);
  EXPECT_NE(in3003.Error.find("outside Moshier planet range"), std::string::npos) << in3003.Error;
}

// A hybrid eclipse is told by the moments where totality begins and ends
// anywhere on the Earth. For the total and hybrid eclipses of the first ten
// years of every third century of the library's range (and of its last ten
// years), TotalityBeginsAndEnds gives the library's own moments (its search's
// tret[4] and tret[5]) bit for bit.
TEST(Eclipses, TotalityBeginsAndEndsWhereTheLibrarysSearchSays) {
  const auto jdOfYear = [](int32_t year) { return 2440587.5 + static_cast<double>(UnixSecond(year, 1, 1)) / 86400; };
  std::vector<int32_t> firstYears;
  for (int32_t year = 2; year < 3000; year += 300) firstYears.push_back(year);
  firstYears.push_back(2993);
  int hybrids = 0, compared = 0;
  for (const int32_t first : firstYears) {
    const double to = jdOfYear(first + 10);
    for (double jd = jdOfYear(first);;) {
      double tret[10] = {};
      char error[AS_MAXCH] = {};
      const int32_t flags = swe_sol_eclipse_when_glob(jd, SEFLG_MOSEPH, 0, tret, 0, error);
      ASSERT_GE(flags, 0) << error;
      if (tret[0] > to) break;
      jd = tret[0] + 1;
      if (!(flags & (SE_ECL_TOTAL | SE_ECL_ANNULAR_TOTAL))) continue;
      SCOPED_TRACE("the total eclipse at Julian day " + std::to_string(tret[0]));
      const std::optional<TotalityEnds> ends = TotalityBeginsAndEnds(tret[0]);
      ASSERT_TRUE(ends.has_value());
      EXPECT_EQ(ends->begin, tret[4]);  // bit for bit
      EXPECT_EQ(ends->end, tret[5]);
      ++compared;
      hybrids += (flags & SE_ECL_ANNULAR_TOTAL) ? 1 : 0;
    }
  }
  EXPECT_GT(compared, 40);
  EXPECT_GT(hybrids, 0);
}

// The library's own searches, stepped through ten years of every century of
// its range (and its last ten years): every eclipse they find lies at a
// lunation that EclipsePossibleAtLunation keeps, while it drops most
// lunations. Some seconds of eclipse searches, so with the slow cases (not
// under the sanitizers).
TEST(WholeYearsOfEclipses, EveryEclipseTheLibraryFindsLiesAtALunationThatCanHoldOne) {
  constexpr double kMeanNewMoon0 = 2451550.09765, kSynodicMonth = 29.530588853;
  const auto jdOfYear = [](int32_t year) { return 2440587.5 + static_cast<double>(UnixSecond(year, 1, 1)) / 86400; };
  long found = 0, kept = 0, lunations = 0;
  std::vector<int32_t> firstYears;
  for (int32_t century = 0; century < 30; ++century) firstYears.push_back(100 * century + 2);
  firstYears.push_back(2993);
  for (const int32_t first : firstYears) {
    const double from = jdOfYear(first), to = jdOfYear(first + 10);
    for (const ScanEventKind kind : EclipseKinds) {
      const double phase = kind == ekLunarEclipse ? 0.5 : 0;
      for (double jd = from;;) {
        double tret[10] = {};
        char error[AS_MAXCH] = {};
        const int32_t flags = kind == ekLunarEclipse
                                  ? swe_lun_eclipse_when(jd, SEFLG_MOSEPH, 0, tret, 0, error)
                                  : swe_sol_eclipse_when_glob(jd, SEFLG_MOSEPH, 0, tret, 0, error);
        ASSERT_GE(flags, 0) << error;
        if (tret[0] > to) break;
        const auto lunation = static_cast<int64_t>(std::llround((tret[0] - kMeanNewMoon0) / kSynodicMonth - phase));
        SCOPED_TRACE(std::to_string(first) + (kind == ekLunarEclipse ? " lunar " : " solar ") + std::to_string(tret[0]));
        EXPECT_TRUE(EclipsePossibleAtLunation(kind, lunation));
        ++found;
        jd = tret[0] + 1;
      }
      for (auto k = static_cast<int64_t>((from - kMeanNewMoon0) / kSynodicMonth);
           k < static_cast<int64_t>((to - kMeanNewMoon0) / kSynodicMonth); ++k) {
        ++lunations;
        kept += EclipsePossibleAtLunation(kind, k) ? 1 : 0;
      }
    }
  }
  std::printf("%ld eclipses; %ld of %ld lunations kept\n", found, kept, lunations);
  EXPECT_GT(found, 1000);
  EXPECT_LT(kept, lunations / 2);
}

// Every eclipse of the whole range, years 2 to 3002, a century a case:
// FindEclipses, year by year as the scan asks for them, finds exactly the
// eclipses, instants (bit for bit) and types that the library's whole
// searches find over the century. About two seconds a case, so with the slow cases (not under
// the sanitizers).
class WholeYearsOfEclipsesOfTheCentury : public testing::TestWithParam<int32_t> {};

TEST_P(WholeYearsOfEclipsesOfTheCentury, AreTheLibrarySearchesOwnBitForBit) {
  const int32_t first = 100 * GetParam() + 2, last = std::min(first + 99, 3002);
  const EclipseSearch reference = FindEclipsesWithWholeSearches(UnixSecond(first, 1, 1), UnixSecond(last + 1, 1, 1) - 1);
  ASSERT_EQ(reference.Error, "");
  std::vector<Eclipse> found;
  for (int32_t year = first; year <= last; ++year) {
    const EclipseSearch ofYear = FindEclipses(UnixSecond(year, 1, 1), UnixSecond(year + 1, 1, 1) - 1);
    ASSERT_EQ(ofYear.Error, "") << year;
    found.insert(found.end(), ofYear.Eclipses.begin(), ofYear.Eclipses.end());
  }
  ASSERT_EQ(found.size(), reference.Eclipses.size());
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE("the library's eclipse at Unix second " + std::to_string(reference.Eclipses[i].UtSecond));
    EXPECT_EQ(found[i].Jd, reference.Eclipses[i].Jd);  // bit for bit
    EXPECT_EQ(found[i].UtSecond, reference.Eclipses[i].UtSecond);
    ASSERT_NE(found[i].Type, nullptr);
    EXPECT_EQ(found[i].Type->Kind, reference.Eclipses[i].Type->Kind);
    EXPECT_STREQ(found[i].Type->Type, reference.Eclipses[i].Type->Type);
  }
  EXPECT_GT(found.size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(WholeYears, WholeYearsOfEclipsesOfTheCentury, testing::Range(0, 30));

}  // namespace
}  // namespace lunokrai
