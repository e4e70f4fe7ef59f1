// The regional settings: where they come from and which are in force.
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "astro/moment.h"

namespace lunokrai {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Bytes of non-ASCII characters count as letters: the words between fields in
// patterns such as "%Y年%m月%d日" are no separators.
bool IsLetterByte(char c) { return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80; }

// Length of the UTF-8 character starting at text[i] (1 for a stray byte),
// never past the end of text.
size_t CharLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t n = 1;
  if (lead >= 0xF0 && lead <= 0xF7) n = 4;
  else if (lead >= 0xE0) n = 3;
  else if (lead >= 0xC0) n = 2;
  if (lead >= 0xF8) n = 1;
  return std::min(n, text.size() - i);
}

// A strftime directive after '%': optional glibc flags and E/O modifiers,
// then the conversion letter.
struct Directive {
  char conversion = 0;  // 0 when the pattern ends after '%'
  char padFlag = 0;     // '-', '_', '0' or 0
  size_t length = 0;    // bytes after the '%'
};

Directive ReadDirective(std::string_view pattern, size_t afterPercent) {
  Directive d;
  size_t i = afterPercent;
  while (i < pattern.size() && (pattern[i] == '-' || pattern[i] == '_' || pattern[i] == '0' ||
                                pattern[i] == '^' || pattern[i] == '#')) {
    if (pattern[i] != '^' && pattern[i] != '#') d.padFlag = pattern[i];
    ++i;
  }
  while (i < pattern.size() && pattern[i] >= '1' && pattern[i] <= '9') ++i;  // field width
  if (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O')) ++i;
  if (i < pattern.size()) d.conversion = pattern[i++];
  d.length = i - afterPercent;
  return d;
}

// Appends literal text, quoting ASCII letters so that they are not read as
// date fields.
void AppendLiteral(std::string& out, std::string_view literal) {
  for (char c : literal) {
    if (IsAsciiLetter(c)) {
      out += '\'';
      out += c;
      out += '\'';
    } else if (c == '\'' || c == '"') {
      out += c == '\'' ? "\"'\"" : "'\"'";
    } else {
      out += c;
    }
  }
}

// "%d.%m.%Y" -> "dd.MM.yyyy". Month names become month numbers; weekday names
// and other directives are dropped.
std::string ShortDateFromStrftime(std::string_view pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      const size_t n = CharLength(pattern, i);
      AppendLiteral(out, pattern.substr(i, n));
      i += n;
      continue;
    }
    const Directive d = ReadDirective(pattern, i + 1);
    i += 1 + d.length;
    const bool unpadded = d.padFlag == '-' || d.padFlag == '_';
    switch (d.conversion) {
      case 'd': out += unpadded ? "d" : "dd"; break;
      case 'e': out += d.padFlag == '0' ? "dd" : "d"; break;
      case 'm': case 'b': case 'B': case 'h': out += unpadded ? "M" : "MM"; break;
      case 'y': out += "yy"; break;
      case 'Y': case 'G': out += "yyyy"; break;
      case 'D': out += "MM/dd/yy"; break;
      case 'F': out += "yyyy-MM-dd"; break;
      case '%': out += '%'; break;
      case 'n': out += ' '; break;
      case 't': out += ' '; break;
      default: break;
    }
  }
  return out;
}

bool IsDateField(char c) {
  return c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y';
}

// The first character that is no letter, blank or quote after the first
// field of a short date pattern; "." when there is none.
std::string DateSeparatorOf(std::string_view format) {
  size_t i = 0;
  while (i < format.size() && !IsDateField(format[i])) {
    if (format[i] == '\'' || format[i] == '"') {
      const size_t close = format.find(format[i], i + 1);
      i = close == std::string_view::npos ? format.size() : close + 1;
    } else {
      ++i;
    }
  }
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close + 1;
    } else if (IsLetterByte(c) || c == ' ') {
      ++i;
    } else {
      return std::string(1, c);
    }
  }
  return ".";
}

// Replaces the composite time directives by their parts: %T, %R, and %r by
// the 12-hour pattern (or "%I:%M:%S %p" when that is missing or recursive).
std::string ExpandTimePattern(std::string_view pattern, std::string_view amPmPattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      out += pattern[i++];
      continue;
    }
    const Directive d = ReadDirective(pattern, i + 1);
    const std::string_view whole = pattern.substr(i, 1 + d.length);
    i += 1 + d.length;
    if (d.conversion == 'T') {
      out += "%H:%M:%S";
    } else if (d.conversion == 'R') {
      out += "%H:%M";
    } else if (d.conversion == 'r') {
      const bool usable = !amPmPattern.empty() && amPmPattern.find("%r") == std::string_view::npos;
      out += usable ? ExpandTimePattern(amPmPattern, "") : "%I:%M:%S %p";
    } else {
      out += whole;
    }
  }
  return out;
}

struct TimeTraits {
  bool found = false;
  bool twelveHour = false;
  bool leadingZero = true;
  bool designatorBefore = false;
  std::string separator = ":";
};

// Reads the hour directive of an expanded time pattern and what surrounds it:
// the separator is the character after the hour.
TimeTraits TimeTraitsOf(std::string_view pattern) {
  TimeTraits t;
  bool designatorSeen = false;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      i += CharLength(pattern, i);
      continue;
    }
    const Directive d = ReadDirective(pattern, i + 1);
    i += 1 + d.length;
    if (d.conversion == 'p' || d.conversion == 'P') designatorSeen = true;
    const char c = d.conversion;
    if (c != 'H' && c != 'I' && c != 'k' && c != 'l') continue;
    t.found = true;
    t.twelveHour = c == 'I' || c == 'l';
    const bool padded = c == 'H' || c == 'I';
    t.leadingZero = d.padFlag == '0' || (padded && d.padFlag == 0);
    t.designatorBefore = designatorSeen;
    // A word or a blank after the hour ("%H時%M分") is no separator: keep ":".
    if (i < pattern.size() && pattern[i] != '%' && pattern[i] != ' ' && !IsLetterByte(pattern[i])) {
      t.separator = std::string(1, pattern[i]);
    }
    break;
  }
  return t;
}

bool IsCLocaleName(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

std::string ResolveLocaleName(const std::string& name) {
  if (!name.empty()) return name;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// Read from the locale at first use; the initialisation is thread-safe, so
// the scan's worker threads may read the settings too.
RegionalSettings& CurrentSlot() {
  static RegionalSettings current = SettingsFromLocale("");
  return current;
}

}  // namespace

RegionalSettings RussianSettings() { return RegionalSettings{}; }

RegionalSettings SettingsFromPatterns(std::string_view dateFormat, std::string_view timeFormat,
                                      std::string_view amPmTimeFormat, std::string_view am,
                                      std::string_view pm, std::string_view radix) {
  RegionalSettings s;
  const std::string shortDate = ShortDateFromStrftime(dateFormat);
  if (shortDate.find_first_of("dDmMyY") != std::string::npos) {
    s.shortDateFormat = shortDate;
    s.dateSeparator = DateSeparatorOf(shortDate);
  }
  const TimeTraits t = TimeTraitsOf(ExpandTimePattern(timeFormat, amPmTimeFormat));
  s.timeSeparator = t.separator;
  s.hourLeadingZero = t.leadingZero;
  s.twelveHourClock = t.twelveHour;
  s.designatorBeforeTime = t.designatorBefore;
  s.amDesignator = std::string(am);
  s.pmDesignator = std::string(pm);
  if (s.twelveHourClock && (am.empty() || pm.empty())) {
    s.amDesignator = "AM";
    s.pmDesignator = "PM";
  }
  if (!radix.empty()) s.decimalSeparator = std::string(radix.substr(0, CharLength(radix, 0)));
  return s;
}

RegionalSettings SettingsFromLocale(const std::string& localeName) {
  const std::string name = ResolveLocaleName(localeName);
  if (IsCLocaleName(name)) return RussianSettings();
  locale_t locale = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return RussianSettings();
  const RegionalSettings s = SettingsFromPatterns(
      nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale),
      nl_langinfo_l(AM_STR, locale), nl_langinfo_l(PM_STR, locale), nl_langinfo_l(RADIXCHAR, locale));
  freelocale(locale);
  return s;
}

const RegionalSettings& CurrentSettings() { return CurrentSlot(); }

void SetCurrentSettings(const RegionalSettings& settings) { CurrentSlot() = settings; }

}  // namespace lunokrai
