// Лунокрай tests — what the program reads from outside, fixed by the test:
// the time zone, the regional settings and the clock.
#pragma once

#include <cstdlib>
#include <ctime>
#include <ostream>

#include "astro/moment.h"
#include "astro/zone.h"

namespace lunokrai {

// Sets or clears an environment variable of the test's process.
inline void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}
inline void ClearVariable(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

// Zone rules from a TZ value: a name ("Europe/Moscow") or a POSIX rule
// ("EST5EDT,M3.2.0,M11.1.0"), which needs no zone database.
inline void UseZone(const char* tz) {
  SetVariable("TZ", tz);
  Zone::System();  // loads the system zone's rules from TZ again
}

// The folder of the user's settings files (XDG_CONFIG_HOME; on Windows
// LUNOKRAI_SETTINGS_FOLDER), so that a test reads and writes its own
// settings only.
inline void UseConfigFolder(const char* folder) {
  SetVariable("XDG_CONFIG_HOME", folder);
  SetVariable("LUNOKRAI_SETTINGS_FOLDER", folder);
}

// The zone, the settings and a clock that always reads now; the user's
// languages cleared (LANGUAGE), so that nothing of the test's shell reaches
// the test.
inline void FixEnvironment(const DateTimeFields& now,
                           const RegionalSettings& settings = RussianSettings(),
                           const char* tz = "UTC") {
  ClearVariable("LANGUAGE");
  UseZone(tz);
  SetCurrentSettings(settings);
  SetCurrentClock([now] { return now; });
}

// Calendar fields in failure messages: 2013-6-5 7:8:9.0.
inline void PrintTo(const DateTimeFields& f, std::ostream* os) {
  *os << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':'
      << f.second << '.' << f.millisecond;
}

}  // namespace lunokrai
