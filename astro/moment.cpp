// The calendar arithmetic of Moments, the rounding rules and the clock.
#include "astro/moment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "astro/units.h"
#include "astro/platform/system_time.h"

namespace lunokrai {
namespace {

constexpr long double kMsPerDayL = kMillisecondsPerDay;

// Days from 30 December 1899 to 1 January 1970.
constexpr int64_t kUnixEpochDay = 25'569;

constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsValid(const DateTimeFields& f) {
  if (!IsBuildableYear(f.year) || f.month < 1 || f.month > 12) return false;
  if (f.day < 1 || f.day > MonthLength(f.year, f.month)) return false;
  return f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 &&
         f.second >= 0 && f.second <= 59 && f.millisecond >= 0 && f.millisecond <= 999;
}

std::string InvalidFieldsMessage(const DateTimeFields& f) {
  const RegionalSettings& s = CurrentSettings();
  std::string text = std::to_string(f.year) + s.dateSeparator + std::to_string(f.month) +
                     s.dateSeparator + std::to_string(f.day) + " " + std::to_string(f.hour) +
                     s.timeSeparator + std::to_string(f.minute) + s.timeSeparator +
                     std::to_string(f.second) + s.decimalSeparator +
                     std::to_string(f.millisecond);
  return "''" + text + "'' is not a valid date and time";
}

// The whole-day part of a Moment for a date: days since 30 December 1899.
// Works for any year; months outside 1-12 count only the months that exist.
int64_t DatePart(int64_t year, int32_t month, int32_t day) {
  if (month > 12) return DaysFromCivil(year + 1, 1, day) + kUnixEpochDay;
  return DaysFromCivil(year, std::max(month, 1), day) + kUnixEpochDay;
}

// Date part plus the time of day as a part of 24 hours, rounded to double
// twice: once for the time part, once for the sum.
Moment ComposeMoment(const DateTimeFields& f) {
  const int64_t msOfDay = int64_t{f.hour} * kMillisecondsPerHour + int64_t{f.minute} * kMillisecondsPerMinute +
                          int64_t{f.second} * kMillisecondsPerSecond + f.millisecond;
  const double timePart = static_cast<double>(static_cast<long double>(msOfDay) / kMsPerDayL);
  const long double date = static_cast<long double>(DatePart(f.year, f.month, f.day));
  return static_cast<double>(date + static_cast<long double>(timePart));
}

// Gregorian date of a day count since 1 January 1970 (proleptic, any sign).
void CivilFromDays(int64_t z, int64_t& year, int32_t& month, int32_t& day) {
  z += 719'468;
  const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const int64_t doe = z - era * 146'097;                                    // 0..146096
  const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;  // 0..399
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);             // 0..365
  const int64_t mp = (5 * doy + 2) / 153;                                   // 0..11, March first
  day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

Clock& ClockSlot() {
  static Clock clock = SystemClock();
  return clock;
}

}  // namespace

// ---- Rounding --------------------------------------------------------------

// Out-of-range and NaN arguments saturate (NaN gives 0) instead of invoking
// undefined conversions; the system never passes such values.
int64_t RoundHalfEven(long double x) {
  if (std::isnan(x)) return 0;
  if (x >= 0x1p63L) return std::numeric_limits<int64_t>::max();
  if (x < -0x1p63L) return std::numeric_limits<int64_t>::min();
  const long double lower = std::floor(x);
  const long double excess = x - lower;  // exact: both share x's exponent range
  long double r = lower;
  if (excess > 0.5L || (excess == 0.5L && std::fmod(lower, 2.0L) != 0.0L)) r = lower + 1.0L;
  if (r >= 0x1p63L) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(r);
}

int64_t TruncTowardZero(long double x) {
  if (std::isnan(x)) return 0;
  if (x >= 0x1p63L) return std::numeric_limits<int64_t>::max();
  if (x < -0x1p63L) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(x));
}

long double FractionalPart(long double x) { return x - std::trunc(x); }

double RoundToHundredths(double x) {
  const double f = 0.01;
  const long double q = static_cast<long double>(x) / static_cast<long double>(f);
  const int64_t k = RoundHalfEven(q);
  return static_cast<double>(static_cast<long double>(k) * static_cast<long double>(f));
}

// ---- Calendar --------------------------------------------------------------

int32_t YearLength(int32_t year) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return leap ? 366 : 365;
}

int32_t MonthLength(int32_t year, int32_t month) {
  if (month == 2 && YearLength(year) == 366) return 29;
  return kMonthDays[((month - 1) % 12 + 12) % 12];  // any month stays in the table
}

Moment BuildMoment(const DateTimeFields& f) {
  if (!IsValid(f)) throw ConversionError(InvalidFieldsMessage(f));
  return ComposeMoment(f);
}

Moment BuildMoment(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                   int32_t second, int32_t millisecond) {
  return BuildMoment(DateTimeFields{year, month, day, hour, minute, second, millisecond});
}

DateTimeFields DecodeMoment(Moment m) {
  // Milliseconds since the epoch, ties to even; saturates far outside the
  // calendar so that the split below stays defined.
  const int64_t t = RoundHalfEven(static_cast<long double>(m) * kMsPerDayL);
  // The remainder is taken before the floor's step back, so that a saturated
  // count never multiplies past the range of int64.
  const int64_t dayNumber = FloorDivide(t, kMillisecondsPerDay);
  const int64_t remainder = t % kMillisecondsPerDay;
  const int64_t msOfDay = remainder < 0 ? remainder + kMillisecondsPerDay : remainder;
  DateTimeFields f;
  int64_t year = 0;
  CivilFromDays(dayNumber - kUnixEpochDay, year, f.month, f.day);
  f.year = static_cast<int32_t>(year);  // |year| < 3e8 for any int64 count of ms
  f.hour = static_cast<int32_t>(msOfDay / kMillisecondsPerHour);
  f.minute = static_cast<int32_t>(msOfDay / kMillisecondsPerMinute % 60);
  f.second = static_cast<int32_t>(msOfDay / kMillisecondsPerSecond % 60);
  f.millisecond = static_cast<int32_t>(msOfDay % kMillisecondsPerSecond);
  return f;
}

DateTimeFields UniversalTimeFields(int64_t utSecond) {
  const int64_t days = FloorDivide(utSecond, kSecondsPerDay);
  const int64_t secondOfDay = utSecond - days * kSecondsPerDay;
  DateTimeFields f;
  int64_t year = 0;
  CivilFromDays(days, year, f.month, f.day);
  f.year = static_cast<int32_t>(year);
  f.hour = static_cast<int32_t>(secondOfDay / kSecondsPerHour);
  f.minute = static_cast<int32_t>(secondOfDay / kSecondsPerMinute % 60);
  f.second = static_cast<int32_t>(secondOfDay % kSecondsPerMinute);
  return f;
}

// Counted in eras of 400 years (146,097 days), from a year that starts in
// March so that the leap day ends it.
int64_t DaysFromCivil(int64_t year, int32_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;                                        // 0..399
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0..365
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                   // 0..146096
  return era * 146'097 + doe - 719'468;
}

int32_t YearOf(Moment m) { return DecodeMoment(m).year; }

// 1 January of m's year is composed without the year check, so the decoded
// year 10000 (the last half millisecond of 9999) still has a minute count.
int32_t MinuteOfYear(Moment m) {
  const DateTimeFields f = DecodeMoment(m);
  const Moment yearStart = ComposeMoment(DateTimeFields{f.year, 1, 1, 0, 0, 0, 0});
  const int64_t daysIntoYear =
      TruncTowardZero(static_cast<long double>(m) - static_cast<long double>(yearStart));
  // 0 to 365 for any decodable Moment; the clamp only keeps absurd input defined.
  const int64_t dayOfYear = std::clamp<int64_t>(daysIntoYear, -1'000'000'000, 1'000'000'000) + 1;
  return static_cast<int32_t>(f.minute + 60 * (f.hour + 24 * (dayOfYear - 1)));
}

int32_t WholeDaysBetween(Moment a, Moment b) {
  const double span = static_cast<double>(std::fabs(static_cast<long double>(a) - b));
  return static_cast<int32_t>(TruncTowardZero(span));
}

Moment AddMilliseconds(Moment m, int64_t n) {
  const long double ms = static_cast<long double>(m) * kMsPerDayL + static_cast<long double>(n);
  return static_cast<double>(ms / kMsPerDayL);
}

// ---- The clock -------------------------------------------------------------

// The local fields of an instant in the system zone; a leap second reads as :59.
ClockReading LocalReading(int64_t seconds, int32_t millisecond) {
  DateTimeFields fields = platform::SystemLocalTimeAt(seconds).fields;
  fields.millisecond = millisecond;
  return {fields, seconds * kMillisecondsPerSecond + millisecond};
}

Clock SystemClock() {
  return [] {
    const int64_t now = platform::NowUnixMilliseconds();
    return LocalReading(now / kMillisecondsPerSecond, static_cast<int32_t>(now % kMillisecondsPerSecond));
  };
}

Clock StoppedClock(int64_t unixMilliseconds) {
  const int64_t seconds = FloorDivide(unixMilliseconds, kMillisecondsPerSecond);
  const auto millisecond = static_cast<int32_t>(unixMilliseconds - seconds * kMillisecondsPerSecond);
  return [seconds, millisecond] { return LocalReading(seconds, millisecond); };
}

const Clock& CurrentClock() { return ClockSlot(); }

void SetCurrentClock(Clock clock) { ClockSlot() = clock ? std::move(clock) : SystemClock(); }

// The clock's fields are trusted as the system gives them: no year check.
Moment CurrentLocalTime() { return ComposeMoment(CurrentClock()().local); }

}  // namespace lunokrai
