// Лунокрай — what the operating system says about time: the clock, the
// system's zone and the patterns of the user's regional settings. One file
// per platform implements it (system_time_posix.cpp, system_time_windows.cpp);
// the rest of astro/ asks only through here.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "astro/moment.h"

namespace lunokrai::platform {

// Milliseconds since 1970-01-01 00:00 UT, now.
int64_t NowUnixMilliseconds();

// Reads the system zone's setting again (TZ, else the system's own zone), for
// the calls below. Not to be called while another thread converts times with
// the system zone.
void ReloadSystemZone();

// The system zone's name: TZ's value (a leading ':' dropped) where TZ is set,
// else the system's own zone by its name in the zone database, else "UTC".
std::string SystemZoneName();

// The system zone's wall-clock fields at a Unix time (a leap second reads as
// :59) and its offset east of Greenwich in seconds; the offset is 0 where the
// rules cannot convert. Milliseconds are 0.
struct SystemLocalTime {
  DateTimeFields fields;
  int64_t utcOffset = 0;
};
SystemLocalTime SystemLocalTimeAt(int64_t utSecond);

// A locale's patterns in strftime's language ("%d.%m.%Y", "%H:%M:%S") with
// its AM/PM designators and decimal separator, as UTF-8.
struct LocalePatterns {
  std::string date;
  std::string time;
  std::string amPmTime;
  std::string am;
  std::string pm;
  std::string radix;
};

// The locale a name asks for: the name itself, or for an empty name the first
// of LC_ALL, LC_TIME and LANG that is set and not empty; empty when none is.
inline std::string ResolveLocaleName(const std::string& name) {
  if (!name.empty()) return name;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

inline bool IsCLocaleName(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The patterns of the locale named (a name such as "de_DE.UTF-8"), or for an
// empty name of the user's own regional settings. Nothing where the locale is
// the C locale or unknown: the Russian settings then hold.
std::optional<LocalePatterns> PatternsOfLocale(const std::string& name);

}  // namespace lunokrai::platform
