// Лунокрай — date-time values.
//
// A Moment is local civil time: days, with fraction, since 30 December 1899
// 00:00. The whole-day part is the floor of the value (days before that date
// are negative); the fraction, 0 <= f < 1, is the time of day. The calendar is
// the proleptic Gregorian calendar; buildable years are 1 to 9999.
//
// Intermediate floating-point results are held in long double (the x87 64-bit
// mantissa format on x86-64) and rounded to double only where stored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lunokrai {

using Moment = double;

// Building a Moment or reading one from text failed. what() is the message
// shown to the user.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calendar fields of a Moment, as decoding gives them and building takes
// them: month 1-12, day 1-31, hour 0-23, minute and second 0-59, ms 0-999.
struct DateTimeFields {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};

// ---- Regional settings -----------------------------------------------------

// The date and time conventions that every text form follows. Separators and
// designators are UTF-8 text (usually one character).
struct RegionalSettings {
  // Short date pattern: d, dd, M, MM, yy, yyyy joined by separators; the
  // first of d/M/y (either case) decides the field order when reading.
  std::string shortDateFormat = "dd.MM.yyyy";
  std::string dateSeparator = ".";
  std::string timeSeparator = ":";
  std::string decimalSeparator = ",";
  bool hourLeadingZero = true;
  bool twelveHourClock = false;
  std::string amDesignator;
  std::string pmDesignator;
  bool designatorBeforeTime = false;
  friend bool operator==(const RegionalSettings&, const RegionalSettings&) = default;
};

// Russian conventions: dd.MM.yyyy, ".", ":", ",", leading zero, 24 hours.
// Used where the user's locale is C/POSIX or unusable. Cannot fail.
RegionalSettings RussianSettings();

// The settings of a locale name ("ru_RU.UTF-8"); the empty name means the
// user's locale from LC_ALL, LC_TIME, LANG in that order. A C/POSIX (also
// C.UTF-8) or unknown locale gives RussianSettings(). Cannot fail.
RegionalSettings SettingsFromLocale(const std::string& localeName = "");

// The settings described by a locale's strftime patterns and strings:
// dateFormat (D_FMT, e.g. "%d.%m.%Y"), timeFormat (T_FMT, e.g. "%T" or "%r"),
// amPmTimeFormat (T_FMT_AMPM, what "%r" stands for), the AM and PM strings and
// the radix character. A 12-hour pattern without AM/PM strings gets "AM" and
// "PM". Unknown directives are dropped. Cannot fail.
RegionalSettings SettingsFromPatterns(std::string_view dateFormat, std::string_view timeFormat,
                                      std::string_view amPmTimeFormat, std::string_view am,
                                      std::string_view pm, std::string_view radix);

// The settings in force for every text operation that is not given its own.
// Starts as SettingsFromLocale(""), read on first use.
const RegionalSettings& CurrentSettings();
void SetCurrentSettings(const RegionalSettings& settings);

// ---- The clock -------------------------------------------------------------

// What a clock tells: the local date and time and, where the clock knows it,
// the instant, in milliseconds since 1970-01-01 00:00 UT (Unix time). Where a
// clock turned back repeats an hour, only the instant tells its two
// occurrences apart. Fields alone make a reading without an instant.
struct ClockReading {
  ClockReading(const DateTimeFields& fields) : local(fields) {}  // NOLINT: implicit on purpose
  ClockReading(const DateTimeFields& fields, int64_t unixMilliseconds)
      : local(fields), instant(unixMilliseconds) {}
  DateTimeFields local;
  std::optional<int64_t> instant;
};

// A source of the current local date and time (and instant).
using Clock = std::function<ClockReading()>;

// The system's local date and time to the millisecond (localtime under TZ),
// with the instant they were read at.
Clock SystemClock();

// A clock stopped at an instant (Unix time in milliseconds): its local fields
// are that instant's under the zone rules (TZ) in force when it is read.
Clock StoppedClock(int64_t unixMilliseconds);

// The clock that CurrentLocalTime() reads: the system clock unless a test
// set another. An empty Clock restores the system clock.
const Clock& CurrentClock();
void SetCurrentClock(Clock clock);

// The current local time as a Moment, read afresh at every call.
Moment CurrentLocalTime();

// ---- Calendar --------------------------------------------------------------

// The years the calendar builds Moments for; zone rules, the scan and the
// calendar file use the same range.
constexpr int32_t FirstBuildableYear = 1;
constexpr int32_t LastBuildableYear = 9999;
constexpr bool IsBuildableYear(int64_t year) {
  return year >= FirstBuildableYear && year <= LastBuildableYear;
}

// Days from 1 January 1970 to year-month-day of the proleptic Gregorian
// calendar, any year, either sign; month 1 to 12, day counted on from the
// month's first (day 0 is the day before it). Cannot fail.
int64_t DaysFromCivil(int64_t year, int32_t month, int64_t day);

// Builds a Moment. Throws ConversionError "''Y<ds>M<ds>D h<ts>m<ts>s<dec>ms''
// is not a valid date and time" (separators of CurrentSettings()) when a field
// is out of range: year 1-9999, day up to MonthLength, and so on.
Moment BuildMoment(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                   int32_t minute = 0, int32_t second = 0, int32_t millisecond = 0);
Moment BuildMoment(const DateTimeFields& f);

// Decodes a Moment: time rounded to the nearest millisecond (ties to even),
// then split. Continues the Gregorian count past 9999. Cannot fail for the
// values the system produces (|m| below about 1e11).
DateTimeFields DecodeMoment(Moment m);

// The calendar fields of Universal Time at a Unix time (seconds since
// 1 January 1970 00:00 UT), proleptic Gregorian, either sign; millisecond 0.
// Cannot fail for the times the system produces (|t| below about 1e15).
DateTimeFields UniversalTimeFields(int64_t utSecond);

// Year of a decoded Moment.
int32_t YearOf(Moment m);

// 366 for a Gregorian leap year, else 365.
int32_t YearLength(int32_t year);

// 28 to 31; months 1 to 12 only.
int32_t MonthLength(int32_t year, int32_t month);

// Whole minutes since 1 January 00:00 of m's own year (0 to 527,039).
int32_t MinuteOfYear(Moment m);

// |a - b| rounded to double, truncated toward zero.
int32_t WholeDaysBetween(Moment a, Moment b);

// (m * 86,400,000 + n) / 86,400,000 in long double, rounded once.
Moment AddMilliseconds(Moment m, int64_t n);

// ---- Rounding --------------------------------------------------------------

// Nearest integer, ties to the even one; works on the long double given.
int64_t RoundHalfEven(long double x);
// Drops the fraction.
int64_t TruncTowardZero(long double x);
// x minus x truncated toward zero; keeps the sign of x.
long double FractionalPart(long double x);
// The double nearest to k hundredths, k = x / 0.01 rounded half to even.
double RoundToHundredths(double x);

// ---- Text forms ------------------------------------------------------------

// The short date, and for a time of day other than 00:00:00 a blank and the
// long time (hour, minutes, seconds; 12-hour clock and designator as the
// settings say). The millisecond is not looked at. Cannot fail.
std::string MomentText(Moment m, const RegionalSettings& s = CurrentSettings());

// Reads what MomentText writes: a date, optionally a time; a time alone reads
// as that time on 30 December 1899. One- and two-digit years fall in the
// hundred years that begin 50 years before currentYear, and a two-number date
// takes currentYear. Throws ConversionError "'<text>' is not a valid date and
// time" for anything else.
Moment ParseMomentText(std::string_view text, const RegionalSettings& s = CurrentSettings(),
                       int32_t currentYear = YearOf(CurrentLocalTime()));

// Whether ParseMomentText reads text as a date, with or without a time: false
// where it throws and where it reads a time alone. Cannot fail.
bool TextGivesDate(std::string_view text, const RegionalSettings& s = CurrentSettings(),
                   int32_t currentYear = YearOf(CurrentLocalTime()));

}  // namespace lunokrai
