// The clock, the system zone and the user's regional settings from Windows.
// Zones never come from the C runtime, which misreads TZ names: the system
// zone is Windows' zone id mapped to the zone database's name, read through
// cctz from the zone files shipped beside the program. Where TZ is set it
// counts, as on other systems: a zone's name, or a POSIX rule.
#include <windows.h>

#include <cctz/time_zone.h>
#include <cctz/time_zone_posix.h>

#include <cstdlib>
#include <mutex>

#include "astro/platform/system_time.h"
#include "astro/platform/windows_patterns.h"
#include "platform/windows_text.h"

namespace lunokrai::platform {

namespace {

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// cctz and the list of zones read the zone files from TZDIR: unless it is
// set, the zoneinfo folder that ships beside the program.
// cctz opens the zone files by narrow paths, in the system's code page: a
// program folder with letters outside it (Cyrillic under a Western code page)
// is named by its short, ASCII, name where the file system keeps one.
std::wstring ShortPathOf(const std::wstring& path) {
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::wstring shortPath(size, L'\0');
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  if (n == 0 || n >= size) return path;
  shortPath.resize(n);
  return shortPath;
}

struct ZoneFilesBesideProgram {
  ZoneFilesBesideProgram() {
    if (_wgetenv(L"TZDIR") == nullptr)
      _wputenv_s(L"TZDIR", ShortPathOf(ProgramFolder() + L"\\zoneinfo").c_str());
  }
};
const ZoneFilesBesideProgram kZoneFiles;

std::string WindowsZoneName() {
  DYNAMIC_TIME_ZONE_INFORMATION info{};
  if (GetDynamicTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return "UTC";
  const std::string name = ZoneNameOfWindowsZone(Utf8Of(info.TimeZoneKeyName));
  return name.empty() ? "UTC" : name;
}

bool IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The day (days since 1970-01-01) on which a POSIX rule's change falls in a
// year: Jn (1 to 365, 29 February never counted), n (0 to 365) or Mm.w.d
// (weekday d of week w of month m, week 5 the last).
int64_t DayOfChange(const cctz::PosixTransition::Date& date, int64_t year) {
  const int64_t yearStart = DaysFromCivil(year, 1, 1);
  switch (date.fmt) {
    case cctz::PosixTransition::J:
      return yearStart + date.j.day - 1 + (IsLeapYear(year) && date.j.day >= 60 ? 1 : 0);
    case cctz::PosixTransition::N:
      return yearStart + date.n.day;
    case cctz::PosixTransition::M:
    default: {
      const int32_t month = date.m.month;
      const int64_t first = DaysFromCivil(year, month, 1);
      const int64_t firstWeekday = ((first % 7) + 7 + 4) % 7;  // 1970-01-01 was a Thursday
      int64_t day = first + (date.m.weekday - firstWeekday + 7) % 7 + 7 * (date.m.week - 1);
      while (day - first >= MonthLength(static_cast<int32_t>(year), month)) day -= 7;
      return day;
    }
  }
}

// The rules of the system zone: a zone of the database, else a POSIX rule
// from TZ, else UTC.
struct SystemRules {
  std::optional<cctz::time_zone> zone;
  cctz::PosixTimeZone posix{};

  int64_t OffsetAt(int64_t utSecond) const {
    if (zone) return zone->lookup(cctz::time_point<cctz::seconds>(cctz::seconds(utSecond))).offset;
    if (posix.dst_abbr.empty()) return posix.std_offset;
    const int64_t year = UniversalTimeFields(utSecond + posix.std_offset).year;
    // The change to daylight time is given in standard time, the change back
    // in daylight time.
    const int64_t start = DayOfChange(posix.dst_start.date, year) * 86'400 +
                          posix.dst_start.time.offset - posix.std_offset;
    const int64_t end = DayOfChange(posix.dst_end.date, year) * 86'400 +
                        posix.dst_end.time.offset - posix.dst_offset;
    const bool daylight = start < end ? utSecond >= start && utSecond < end
                                      : utSecond >= start || utSecond < end;
    return daylight ? posix.dst_offset : posix.std_offset;
  }
};

SystemRules LoadRules(const std::string& name) {
  SystemRules rules;
  cctz::time_zone zone;
  if (cctz::load_time_zone(name, &zone)) {
    rules.zone = zone;
  } else if (!cctz::ParsePosixSpec(name, &rules.posix)) {
    rules.zone = cctz::utc_time_zone();
  }
  return rules;
}

// The system zone as ReloadSystemZone last loaded it.
struct SystemZoneSlot {
  std::mutex mutex;
  bool loaded = false;
  SystemRules rules;
};

SystemZoneSlot& Slot() {
  static SystemZoneSlot slot;
  return slot;
}

int64_t SystemOffsetAt(int64_t utSecond) {
  SystemZoneSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.loaded) {
    slot.rules = LoadRules(SystemZoneName());
    slot.loaded = true;
  }
  return slot.rules.OffsetAt(utSecond);
}

// One of the locale's values as UTF-8; empty where Windows has none.
std::string LocaleInfo(const wchar_t* locale, LCTYPE type) {
  wchar_t value[128] = {};
  if (GetLocaleInfoEx(locale, type, value, static_cast<int>(std::size(value))) == 0) return {};
  return Utf8Of(value);
}

}  // namespace

int64_t NowUnixMilliseconds() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // 100-nanosecond steps since 1601-01-01 00:00 UT.
  const uint64_t ticks = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  constexpr uint64_t kUnixEpochTicks = 116'444'736'000'000'000;
  return static_cast<int64_t>((ticks - kUnixEpochTicks) / 10'000);
}

void ReloadSystemZone() {
  SystemRules rules = LoadRules(SystemZoneName());
  SystemZoneSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.rules = std::move(rules);
  slot.loaded = true;
}

std::string SystemZoneName() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return WindowsZoneName();
  const std::string value = tz;
  return value.starts_with(':') ? value.substr(1) : value;
}

SystemLocalTime SystemLocalTimeAt(int64_t utSecond) {
  SystemLocalTime result;
  result.utcOffset = SystemOffsetAt(utSecond);
  result.fields = UniversalTimeFields(utSecond + result.utcOffset);
  return result;
}

// With no locale asked for by name, the user's own regional settings.
std::optional<LocalePatterns> PatternsOfLocale(const std::string& localeName) {
  const std::string name = ResolveLocaleName(localeName);
  std::wstring windowsName;
  if (!name.empty()) {
    if (IsCLocaleName(name)) return std::nullopt;
    windowsName = WideOf(WindowsLocaleName(name));
    if (windowsName.empty() || !IsValidLocaleName(windowsName.c_str())) return std::nullopt;
  }
  const wchar_t* locale = name.empty() ? LOCALE_NAME_USER_DEFAULT : windowsName.c_str();
  const std::string time = StrftimeOfWindowsPicture(LocaleInfo(locale, LOCALE_STIMEFORMAT));
  return LocalePatterns{StrftimeOfWindowsPicture(LocaleInfo(locale, LOCALE_SSHORTDATE)),
                        time,
                        time,
                        LocaleInfo(locale, LOCALE_S1159),
                        LocaleInfo(locale, LOCALE_S2359),
                        LocaleInfo(locale, LOCALE_SDECIMAL)};
}

}  // namespace lunokrai::platform
