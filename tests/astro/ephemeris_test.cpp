// Julian days, the library call and the elongation.
#include "astro/ephemeris.h"
#include "tests/support/fixed_environment.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace lunokrai {
namespace {

// Checks the Julian day arithmetic, the elongation and the call through which planet longitudes
// are read. Each test starts in UTC under Russian settings and ends by handing null to
// SetEphemerisFunction, which puts the library's own function back, so a fake never outlives its
// test. Tests of the call install FakeCalc, which records its arguments in g_seen and fails when
// g_failureText is set. Both globals outlive a test, so a test that calls through the fake sets
// the failure text first.
class EphemerisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseZone("UTC");
    SetCurrentSettings(RussianSettings());
  }
  void TearDown() override { SetEphemerisFunction(nullptr); }
};

// ---- Julian days -------------------------------------------------------------

struct JulianDayCase {
  const char* name;
  Moment moment;
  double expected;
};

// A Moment of 1 January 2000 at the given milliseconds after midnight.
Moment NewYear2000At(long double milliseconds) {
  return static_cast<double>(BuildMoment(2000, 1, 1) + milliseconds / 86'400'000.0L);
}

TEST_F(EphemerisTest, JulianDayOfTheStandardEpochAndItsEdges) {
  // Julian days turn at noon, so midnight ends in .5 and 23:59 is the noon value plus 11 h 59 min.
  // Fractional expectations are summed in long double and rounded once, because the comparison is
  // exact.
  const JulianDayCase cases[] = {
      {"2000-01-01 12:00", BuildMoment(2000, 1, 1, 12), 2451545.0},
      {"2000-01-01 00:00", BuildMoment(2000, 1, 1), 2451544.5},
      {"12:00:00.400 drops the millisecond", NewYear2000At(43'200'400), 2451545.0},
      {"12:00:00.9996 decodes as 12:00:01", NewYear2000At(43'200'999.6L),
       static_cast<double>(2451545.0L + 1.0L / 86400)},
      {"1 January of the year 1", BuildMoment(1, 1, 1), 1721425.5},
      {"31 December 9999 23:59", BuildMoment(9999, 12, 31, 23, 59),
       static_cast<double>(5373484.0L + 11.0L / 24 + 59.0L / 1440)},
  };
  for (const JulianDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JulianDay(c.moment), c.expected);
  }
}

TEST_F(EphemerisTest, JulianDaysAcrossTheEndOfFebruaryCountTheLeapDay) {
  // Noon to noon gives whole numbers, so the difference is exact. 2000 has a 29 February between
  // the two days, 1900 has none.
  EXPECT_EQ(JulianDay(BuildMoment(2000, 3, 1, 12)) - JulianDay(BuildMoment(2000, 2, 28, 12)), 2);
  EXPECT_EQ(JulianDay(BuildMoment(1900, 3, 1, 12)) - JulianDay(BuildMoment(1900, 2, 28, 12)), 1);
}

TEST_F(EphemerisTest, JulianDayUTWithoutOffsetIsJulianDayBitForBit) {
  for (const Moment m : {BuildMoment(1, 1, 1), BuildMoment(1850, 7, 4, 3, 17),
                         BuildMoment(2013, 3, 20, 11, 2), BuildMoment(9999, 12, 31, 23, 59)}) {
    SCOPED_TRACE(MomentText(m));
    EXPECT_EQ(JulianDayUT(m, 0), JulianDay(m));
  }
}

TEST_F(EphemerisTest, JulianDayUTSubtractsTheZoneOffset) {
  // 14:02 at three hours east of Greenwich is 11:02 UT; 20:30 at five hours
  // west is 01:30 UT of the next day; 12:00 at +5:45 is 06:15 UT.
  struct Case {
    Moment local;
    int32_t offset;
    Moment universal;
  };
  const Case cases[] = {
      {BuildMoment(2013, 3, 20, 14, 2), 3 * 3600, BuildMoment(2013, 3, 20, 11, 2)},
      {BuildMoment(2013, 12, 31, 20, 30), -5 * 3600, BuildMoment(2014, 1, 1, 1, 30)},
      {BuildMoment(2013, 6, 1, 12), 5 * 3600 + 45 * 60, BuildMoment(2013, 6, 1, 6, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MomentText(c.local));
    // Near these days neighbouring doubles lie about 4.7e-10 of a day apart, so 1e-9 (some 86
    // microseconds) leaves room for rounding of the subtracted offset.
    EXPECT_NEAR(JulianDayUT(c.local, c.offset), JulianDay(c.universal), 1e-9);
  }
}

// ---- Elongation --------------------------------------------------------------

TEST_F(EphemerisTest, ElongationReducesMoonMinusSunToTheCircle) {
  struct Case {
    double sun, moon, expected;
  };
  // 10 - 350 = -340 gains a full turn and becomes 20, while 350 - 10 = 340 stays. A difference of
  // exactly 360 is kept and not folded to 0.
  const Case cases[] = {
      {350, 10, 20}, {10, 350, 340}, {123.4, 123.4, 0}, {0, 360, 360}, {359, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sun) + " " + std::to_string(c.moon));
    EXPECT_DOUBLE_EQ(Elongation(c.sun, c.moon), c.expected);
  }
}

// ---- The library call --------------------------------------------------------

// What the fake library function saw on its last call.
struct SeenCall {
  // NaN equals nothing, so a comparison with the day fails if the fake was never called.
  double jd = std::numeric_limits<double>::quiet_NaN();
  int32_t planet = -99;
  int32_t flags = -99;
  bool bufferWasZero = false;
  int calls = 0;
};
SeenCall g_seen;
const char* g_failureText = nullptr;  // when set, the fake fails with it

int32_t FakeCalc(double jd, int32_t planet, int32_t flags, double* result, char* errorText) {
  g_seen.jd = jd;
  g_seen.planet = planet;
  g_seen.flags = flags;
  g_seen.bufferWasZero = true;
  // Must run before the junk is written below, since it judges the buffer as the caller handed it
  // over. All 256 bytes have to be there and be zero.
  for (int i = 0; i < 256; ++i) g_seen.bufferWasZero &= errorText[i] == '\0';
  ++g_seen.calls;
  std::memset(errorText, 'x', 255);  // junk that the next call must not see
  if (g_failureText != nullptr) {
    std::strcpy(errorText, g_failureText);
    return -1;
  }
  result[0] = 100.0 + planet + jd / 1e7;  // tells planet and day apart
  return flags;
}

TEST_F(EphemerisTest, PlanetLongitudePassesItsArgumentsUnchangedWithAFreshBuffer) {
  SetEphemerisFunction(&FakeCalc);
  g_failureText = nullptr;
  g_seen = {};
  // The third round repeats the first with the same day, so a count of 3 also shows that no answer
  // was served from a cache.
  for (const int32_t planet : {kSun, kMoon, kSun}) {
    const double jd = 2456371.9597222222 + planet;
    SCOPED_TRACE(planet);
    EXPECT_EQ(PlanetLongitude(planet, jd), 100.0 + planet + jd / 1e7);
    EXPECT_EQ(g_seen.jd, jd);
    EXPECT_EQ(g_seen.planet, planet);
    // SEFLG_MOSEPH (4) plus SEFLG_SPEED (256).
    EXPECT_EQ(g_seen.flags, 260);
    EXPECT_TRUE(g_seen.bufferWasZero);
  }
  EXPECT_EQ(g_seen.calls, 3);
}

TEST_F(EphemerisTest, ANegativeStatusThrowsTheLibrarysText) {
  SetEphemerisFunction(&FakeCalc);
  g_failureText = "jd 3547000.500000 outside Moshier planet range";
  try {
    PlanetLongitude(kMoon, 3547000.5);
    // Reached only when nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "no EphemerisError";
  } catch (const EphemerisError& e) {
    EXPECT_STREQ(e.what(), g_failureText);
  }
  g_failureText = nullptr;
}

TEST_F(EphemerisTest, SetEphemerisFunctionRestoresTheLibrary) {
  const EphemerisFunction original = SetEphemerisFunction(&FakeCalc);
  EXPECT_EQ(SetEphemerisFunction(nullptr), &FakeCalc);
  // Getting the original back here shows that null was replaced by the library's function and not
  // stored as it was.
  EXPECT_EQ(SetEphemerisFunction(nullptr), original);
}

TEST_F(EphemerisTest, TheLibraryPutsTheSunAtTheMarchEquinox2013) {
  // The Sun reached 0 degrees at 11:01:55 UT on 20 March 2013; the library's
  // analytic ephemeris agrees to a second, 0.00001 degrees of the Sun's path.
  const double before = PlanetLongitude(kSun, JulianDay(BuildMoment(2013, 3, 20, 11, 1)));
  // The Sun covers about 0.0007 degrees a minute, so the two minutes bracket the jump from 360 to
  // 0 and both stay within 0.001 of it.
  const double after = PlanetLongitude(kSun, JulianDay(BuildMoment(2013, 3, 20, 11, 2)));
  EXPECT_GT(before, 359.999);
  EXPECT_LT(after, 0.001);
}

TEST_F(EphemerisTest, TheLibraryRefusesDaysPastItsRangeWithItsOwnText) {
  const double jd = JulianDay(BuildMoment(4999, 12, 1));
  double result[6];
  char expected[256] = {};
  // The expected text comes from a direct call with the same flags, so it follows the wording of
  // whichever library is linked. The call must fail, or there would be no text to compare.
  ASSERT_LT(swe_calc_ut(jd, SE_SUN, SEFLG_MOSEPH | SEFLG_SPEED, result, expected), 0);
  try {
    PlanetLongitude(kSun, jd);
    ADD_FAILURE() << "no EphemerisError";
  } catch (const EphemerisError& e) {
    EXPECT_STREQ(e.what(), expected);
    // Two empty texts would also compare equal, so the message must hold something.
    EXPECT_GT(std::strlen(e.what()), 0u);
  }
}

}  // namespace
}  // namespace lunokrai
