// Лунокрай tests — a stand-in for the ephemeris library: the Sun and the Moon
// on circles at their mean speeds. A year has every kind of event, as often
// and as narrow as in the sky, scanned in a fraction of a second.
#pragma once

#include <cmath>
#include <cstdint>

#include "astro/ephemeris.h"

namespace lunokrai {

// The longitude, 0 to 360 degrees, of kSun or kMoon at the Julian day.
inline double SyntheticLongitude(double jd, int32_t planet) {
  const double days = jd - 2451545.0;
  double longitude = planet == kSun ? std::fmod(280.46 + 0.9856474 * days, 360.0)
                                    : std::fmod(218.32 + 13.1763966 * days, 360.0);
  if (longitude < 0) longitude += 360;
  return longitude;
}

// In the form of the library's calculation, for SetEphemerisFunction.
inline int32_t SyntheticSky(double jd, int32_t planet, int32_t flags, double* result, char*) {
  result[0] = SyntheticLongitude(jd, planet);
  return flags;
}

}  // namespace lunokrai
