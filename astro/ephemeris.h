// Лунокрай — the ephemeris: Julian days and the longitudes of the Sun and Moon.
//
// The only library call is swe_calc_ut with flags SEFLG_MOSEPH | SEFLG_SPEED
// (260): the built-in analytic ephemeris, no data files. The library keeps its
// state per thread, so these functions may run on several threads at once.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "astro/moment.h"

namespace lunokrai {

constexpr int32_t kSun = 0;        // SE_SUN
constexpr int32_t kMoon = 1;       // SE_MOON
constexpr int32_t kEphemerisFlags = 260;  // SEFLG_MOSEPH + SEFLG_SPEED

// The library refused a computation (for instance a date past the analytic
// ephemeris' range). what() is the library's own error text.
class EphemerisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Julian day of m's calendar date and time read as Universal Time (the
// plain calendar conversion, no zone). Milliseconds are dropped after the
// decoding's rounding. Cannot fail for buildable Moments.
double JulianDay(Moment m);

// The Julian day (UT) of the local Moment m where the zone is utcOffsetSeconds
// east of Greenwich: JulianDay's sum less utcOffsetSeconds / 86400, rounded
// once. An offset of 0 gives exactly JulianDay(m). Cannot fail.
double JulianDayUT(Moment m, int32_t utcOffsetSeconds);

// Ecliptic longitude in degrees of the Sun (0) or Moon (1) at the Julian day
// jd (UT). Throws EphemerisError with the library's text on a negative status.
double PlanetLongitude(int32_t planet, double jd);

// The longitude as PlanetLongitude gives it, and the library's speed in
// longitude, in degrees a day, from the same call (the flags ask for it);
// NaN where the calculation gave none (a stand-in for the library may not).
struct LongitudeAndSpeed {
  double longitude;
  double speed;
};
LongitudeAndSpeed PlanetLongitudeAndSpeed(int32_t planet, double jd);

// moonLon - sunLon reduced to 0..360. Cannot fail.
double Elongation(double sunLon, double moonLon);

// The Swiss Ephemeris library's version text ("2.10.03"). Cannot fail.
std::string EphemerisLibraryVersion();

// The shape of swe_calc_ut: (jd UT, planet, flags, six result doubles, a
// 256-byte error text buffer) -> status, negative on failure.
using EphemerisFunction = int32_t (*)(double jd, int32_t planet, int32_t flags, double* result,
                                      char* errorText);

// Test seam: makes PlanetLongitude call f instead of swe_calc_ut (nullptr
// restores the library) and gives the previous function. Not to be called
// while a scan runs. Cannot fail.
EphemerisFunction SetEphemerisFunction(EphemerisFunction f);

}  // namespace lunokrai
