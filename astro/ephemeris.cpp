// Julian days, the library call for the Sun's and Moon's longitudes, and the
// elongation of the Moon from the Sun.
#include "astro/ephemeris.h"

#include <swephexp.h>

#include <atomic>
#include <limits>
#include <string>
#include <type_traits>

#include "astro/units.h"

namespace lunokrai {
namespace {

// swe_calc_ut takes and returns the library's int32, which is int32_t here,
// so the library function itself is the default.
static_assert(std::is_same_v<int32, int32_t>);

// Read on every call, possibly from several scan threads; relaxed is enough
// because it is only replaced while no scan runs.
std::atomic<EphemerisFunction> g_ephemeris{&swe_calc_ut};

// The standard Gregorian-date-to-Julian-Day-Number conversion. Every
// dividend is positive for the years 1 to 9999, so integer division equals
// the truncated floating-point quotient; 64 bits keep larger years defined.
int64_t JulianDayNumber(int64_t year, int64_t month, int64_t day) {
  const int64_t a = (14 - month) / 12;  // 1 for January and February, else 0
  const int64_t yy = year + 4800 - a;
  const int64_t mm = month + 12 * a - 3;  // 0 for March up to 11 for February
  return day + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

}  // namespace

double JulianDayUT(Moment m, int32_t utcOffsetSeconds) {
  const DateTimeFields f = DecodeMoment(m);  // the millisecond is dropped
  const long double hours = static_cast<long double>(f.hour - 12) / 24;
  const long double minutes = static_cast<long double>(f.minute) / 1440;
  const long double seconds = static_cast<long double>(f.second) / kSecondsPerDay;
  const long double offset = static_cast<long double>(utcOffsetSeconds) / kSecondsPerDay;
  // Summed in this order in long double; subtracting a zero offset leaves
  // the sum unchanged, so a UTC zone gives JulianDay's result bit for bit.
  long double jd = static_cast<long double>(JulianDayNumber(f.year, f.month, f.day));
  jd = jd + hours;
  jd = jd + minutes;
  jd = jd + seconds;
  jd = jd - offset;
  return static_cast<double>(jd);
}

double JulianDay(Moment m) { return JulianDayUT(m, 0); }

double PlanetLongitude(int32_t planet, double jd) { return PlanetLongitudeAndSpeed(planet, jd).longitude; }

LongitudeAndSpeed PlanetLongitudeAndSpeed(int32_t planet, double jd) {
  char errorText[256] = {};  // 255 zeros and the terminator, fresh for every call
  double result[6];          // the library fills it; not cleared before the call,
  result[3] = std::numeric_limits<double>::quiet_NaN();  // but for the speed
  const EphemerisFunction calc = g_ephemeris.load(std::memory_order_relaxed);
  if (calc(jd, planet, kEphemerisFlags, result, errorText) < 0) {
    errorText[sizeof errorText - 1] = '\0';
    if (errorText[0] == '\0') {
      throw EphemerisError("swe_calc_ut failed for planet " + std::to_string(planet) +
                           " at Julian day " + std::to_string(jd));
    }
    throw EphemerisError(errorText);
  }
  return LongitudeAndSpeed{result[0], result[3]};
}

double Elongation(double sunLon, double moonLon) {
  double d = static_cast<double>(static_cast<long double>(moonLon) - sunLon);
  if (!(d >= 0)) d = static_cast<double>(static_cast<long double>(d) + 360);
  if (d > 360) d = static_cast<double>(static_cast<long double>(d) - 360);
  return d;
}

EphemerisFunction SetEphemerisFunction(EphemerisFunction f) {
  return g_ephemeris.exchange(f ? f : &swe_calc_ut);
}

std::string EphemerisLibraryVersion() {
  char text[256] = {};  // swe_version writes at most AS_MAXCH bytes
  return swe_version(text);
}

}  // namespace lunokrai
