/*
 * Turns regional settings into entries of one section and rebuilds settings from them. Both
 * directions share the key names, but the word pairs hh/h, 12/24 and before/after are spelled out
 * twice and must stay in step. Reading gives either a whole record or nothing, so a caller such as
 * YearFile::ReadStoredMoment can fall back to the current settings with value_or.
 */
#include "yearfile/year_format.h"

#include <string>

namespace lunokrai {
namespace {

constexpr const char* DateKey = "date";
constexpr const char* DateSeparatorKey = "dateseparator";
constexpr const char* TimeSeparatorKey = "timeseparator";
constexpr const char* HoursKey = "hours";
constexpr const char* ClockKey = "clock";
constexpr const char* AmKey = "am";
constexpr const char* PmKey = "pm";
constexpr const char* DesignatorKey = "designator";

// Quoted, so that the reading, which drops blanks around a value and one
// pair of quotes, gives back the text; a line end cannot stand in an entry.
std::string Quoted(const std::string& text) {
  std::string value = "\"";
  // A CR LF pair becomes two blanks, so the length is kept. Quotes inside the text pass unescaped.
  for (const char c : text) value += (c == '\r' || c == '\n') ? ' ' : c;
  return value + "\"";
}

// A choice of two recorded words; nothing for any other value.
std::optional<bool> Choice(const YearFile& file, const char* key, const char* yes, const char* no) {
  // The value arrives without its quotes and is compared exactly: "hh" matches, "HH" gives
  // nothing.
  const std::optional<std::string> value = file.ReadValue(FormatSection, key);
  if (!value) return std::nullopt;
  if (*value == yes) return true;
  if (*value == no) return false;
  return std::nullopt;
}

}  // namespace

std::vector<YearFileEntry> FormatEntries(const RegionalSettings& s) {
  return {{FormatSection, DateKey, Quoted(s.shortDateFormat)},
          {FormatSection, DateSeparatorKey, Quoted(s.dateSeparator)},
          {FormatSection, TimeSeparatorKey, Quoted(s.timeSeparator)},
          {FormatSection, HoursKey, Quoted(s.hourLeadingZero ? "hh" : "h")},
          {FormatSection, ClockKey, Quoted(s.twelveHourClock ? "12" : "24")},
          {FormatSection, AmKey, Quoted(s.amDesignator)},
          {FormatSection, PmKey, Quoted(s.pmDesignator)},
          {FormatSection, DesignatorKey, Quoted(s.designatorBeforeTime ? "before" : "after")}};
}

std::optional<RegionalSettings> RecordedFormat(const YearFile& file) {
  // A settings field that has no key here keeps its Russian value.
  RegionalSettings s = RussianSettings();
  const std::optional<std::string> date = file.ReadValue(FormatSection, DateKey);
  const std::optional<std::string> dateSeparator = file.ReadValue(FormatSection, DateSeparatorKey);
  const std::optional<std::string> timeSeparator = file.ReadValue(FormatSection, TimeSeparatorKey);
  // A separator may be empty but must be present; the date pattern must be present and not empty.
  if (!date || date->empty() || !dateSeparator || !timeSeparator) return std::nullopt;
  s.shortDateFormat = *date;
  s.dateSeparator = *dateSeparator;
  s.timeSeparator = *timeSeparator;
  const std::optional<bool> leadingZero = Choice(file, HoursKey, "hh", "h");
  const std::optional<bool> twelveHours = Choice(file, ClockKey, "12", "24");
  const std::optional<bool> before = Choice(file, DesignatorKey, "before", "after");
  // One missing or unknown word rejects the whole record, so recorded and current forms are never
  // mixed.
  if (!leadingZero || !twelveHours || !before) return std::nullopt;
  s.hourLeadingZero = *leadingZero;
  s.twelveHourClock = *twelveHours;
  s.designatorBeforeTime = *before;
  // A missing designator reads as empty and does not reject the record, unlike the other keys.
  s.amDesignator = file.ReadValue(FormatSection, AmKey).value_or("");
  s.pmDesignator = file.ReadValue(FormatSection, PmKey).value_or("");
  return s;
}

}  // namespace lunokrai
