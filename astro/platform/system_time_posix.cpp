// The clock, the system zone and the locale's patterns from the C library:
// TZ and /etc/localtime through tzset and localtime_r, the locale through
// newlocale and nl_langinfo_l.
#include "astro/platform/system_time.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace lunokrai::platform {
namespace {

// The zone file /etc/localtime links to, by its name in the database.
std::string LocaltimeLinkName() {
  char target[PATH_MAX];
  // readlink writes no terminating null, so the string below is built from the returned length.
  // Failure (-1), as when the file is not a link, gives UTC.
  const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
  if (length <= 0) return "UTC";
  const std::string path(target, static_cast<std::size_t>(length));
  const std::string marker = "zoneinfo/";
  // The last marker counts: /usr/share/zoneinfo/Europe/Berlin gives Europe/Berlin. A target
  // without it is returned whole.
  const std::size_t at = path.rfind(marker);
  return at == std::string::npos ? path : path.substr(at + marker.size());
}

}  // namespace

int64_t NowUnixMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds are cut, not rounded: 1 s and 999'999'999 ns give 1999.
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// localtime_r need not read TZ again by itself, so a changed zone is sure to count only after this
// call.
void ReloadSystemZone() { tzset(); }

std::string SystemZoneName() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return LocaltimeLinkName();
  // A TZ that is set but empty gives an empty name; the link is read only when TZ is unset.
  const std::string value = tz;
  return value.starts_with(':') ? value.substr(1) : value;
}

SystemLocalTime SystemLocalTimeAt(int64_t utSecond) {
  const time_t t = static_cast<time_t>(utSecond);
  tm local{};
  const bool converted = localtime_r(&t, &local) != nullptr;
  SystemLocalTime result;
  // tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
  result.fields = DateTimeFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, std::min(local.tm_sec, 59), 0};
  result.utcOffset = converted ? local.tm_gmtoff : 0;
  return result;
}

std::optional<LocalePatterns> PatternsOfLocale(const std::string& localeName) {
  const std::string name = ResolveLocaleName(localeName);
  if (IsCLocaleName(name)) return std::nullopt;
  locale_t locale = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  // The strings are copied here because nl_langinfo_l's pointers may not outlive the locale freed
  // below.
  LocalePatterns patterns{nl_langinfo_l(D_FMT, locale),  nl_langinfo_l(T_FMT, locale),
                          nl_langinfo_l(T_FMT_AMPM, locale), nl_langinfo_l(AM_STR, locale),
                          nl_langinfo_l(PM_STR, locale), nl_langinfo_l(RADIXCHAR, locale)};
  freelocale(locale);
  return patterns;
}

}  // namespace lunokrai::platform
