// Лунокрай tests — a stand-in for the ephemeris library: the Sun and the Moon
// on circles at their mean speeds. A year has every kind of event, as often
// and as narrow as in the sky, scanned in a fraction of a second.
#pragma once

#include <cmath>
#include <cstdint>

#include "astro/ephemeris.h"

namespace lunokrai {

// The speed, in degrees a day, of kSun or kMoon.
inline double SyntheticSpeed(int32_t planet) { return planet == kSun ? 0.9856474 : 13.1763966; }

// The longitude, 0 to 360 degrees, of kSun or kMoon at the Julian day.
inline double SyntheticLongitude(double jd, int32_t planet) {
  const double days = jd - 2451545.0;
  double longitude = std::fmod((planet == kSun ? 280.46 : 218.32) + SyntheticSpeed(planet) * days, 360.0);
  if (longitude < 0) longitude += 360;
  return longitude;
}

// In the form of the library's calculation, for SetEphemerisFunction: the
// longitude and, as the library gives it, the speed.
inline int32_t SyntheticSky(double jd, int32_t planet, int32_t flags, double* result, char*) {
  result[0] = SyntheticLongitude(jd, planet);
  result[3] = SyntheticSpeed(planet);
  return flags;
}

}  // namespace lunokrai
