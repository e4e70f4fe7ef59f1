// The regional settings: where they come from and which are in force.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "astro/moment.h"
#include "astro/platform/system_time.h"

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

// The date fields of a locale's strftime date pattern, in order, and what
// stands between them once words and blanks are dropped.
struct DateFields {
  std::string fields;             // 'd', 'M' and 'y' in pattern order
  std::vector<bool> padded;       // per field: two digits for day and month
  std::vector<std::string> gaps;  // gaps[i] lies between fields i and i + 1
};

// Reads "%d.%m.%Y", "%Y年%m月%d日", "%A %d %b %Y", ... Month names count as
// months; weekday names, zones and every other directive, letters (ASCII or
// not) and blanks are dropped, as is anything before the first field or after
// the last.
DateFields DateFieldsOf(std::string_view pattern) {
  DateFields out;
  std::string pending;
  auto field = [&](char kind, bool padded) {
    if (!out.fields.empty()) out.gaps.push_back(pending);
    pending.clear();
    out.fields += kind;
    out.padded.push_back(padded);
  };
  auto literal = [&](std::string_view text) {
    if (out.fields.empty()) return;
    for (const char c : text) {
      if (c != ' ' && c != '\t' && !IsLetterByte(c)) pending += c;
    }
  };
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      const size_t n = CharLength(pattern, i);
      literal(pattern.substr(i, n));
      i += n;
      continue;
    }
    const Directive d = ReadDirective(pattern, i + 1);
    i += 1 + d.length;
    const bool unpadded = d.padFlag == '-' || d.padFlag == '_';
    switch (d.conversion) {
      case 'd': field('d', !unpadded); break;
      case 'e': field('d', d.padFlag == '0'); break;
      case 'm': case 'b': case 'B': case 'h': field('M', !unpadded); break;
      case 'y': case 'Y': case 'G': case 'g': field('y', true); break;
      case 'D': field('M', true); literal("/"); field('d', true); literal("/"); field('y', true); break;
      case 'F': field('y', true); literal("-"); field('M', true); literal("-"); field('d', true); break;
      case '%': literal("%"); break;
      default: break;
    }
  }
  return out;
}

// The date pattern as the text forms can carry it: day, month and year once
// each, joined by one and the same separator (a single character that is no
// digit and no quote), the year always with four digits. "" where the
// pattern cannot be put so; the separator goes to *separator.
std::string ShortDateOf(const DateFields& d, std::string* separator) {
  if (d.fields.size() != 3 || d.fields.find('d') == std::string::npos ||
      d.fields.find('M') == std::string::npos || d.fields.find('y') == std::string::npos) {
    return "";
  }
  const std::string& gap = d.gaps[0];
  if (gap.empty() || gap != d.gaps[1] || CharLength(gap, 0) != gap.size()) return "";
  if ((gap[0] >= '0' && gap[0] <= '9') || gap[0] == '\'' || gap[0] == '"') return "";
  std::string format;
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) format += gap;
    switch (d.fields[i]) {
      case 'd': format += d.padded[i] ? "dd" : "d"; break;
      case 'M': format += d.padded[i] ? "MM" : "M"; break;
      default: format += "yyyy"; break;
    }
  }
  *separator = gap;
  return format;
}

// Where the pattern cannot be carried, the locale's field order, taken from
// its first field, chooses one of three plain forms.
void UseFallbackDate(const DateFields& d, RegionalSettings& s) {
  const char first = d.fields.empty() ? 'd' : d.fields[0];
  if (first == 'y') {
    s.shortDateFormat = "yyyy-MM-dd";
    s.dateSeparator = "-";
  } else if (first == 'M') {
    s.shortDateFormat = "MM/dd/yyyy";
    s.dateSeparator = "/";
  } else {
    s.shortDateFormat = "dd.MM.yyyy";
    s.dateSeparator = ".";
  }
}

// Whether texts written under s read back as the same moments. The samples
// have a day past 12 and an afternoon hour, so that swapped fields and a lost
// designator show, and years outside any two-digit window around the year
// given to the reader, so that a lost century shows.
bool ReadsBack(const RegionalSettings& s) {
  constexpr int32_t kReadingYear = 2026;
  const DateTimeFields samples[] = {{1950, 11, 27, 13, 58, 59, 0}, {2100, 12, 31, 23, 1, 2, 0},
                                    {2013, 1, 5, 0, 37, 0, 0}};
  for (const DateTimeFields& f : samples) {
    const Moment m = BuildMoment(f);
    try {
      if (ParseMomentText(MomentText(m, s), s, kReadingYear) != m) return false;
    } catch (const ConversionError&) {
      return false;
    }
  }
  return true;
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
  const DateFields date = DateFieldsOf(dateFormat);
  std::string separator;
  const std::string shortDate = ShortDateOf(date, &separator);
  if (shortDate.empty()) {
    UseFallbackDate(date, s);
  } else {
    s.shortDateFormat = shortDate;
    s.dateSeparator = separator;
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

  // What is written must read back: failing that, the plain date form of the
  // field order, then also the Russian time form, then the Russian decimal.
  if (ReadsBack(s)) return s;
  UseFallbackDate(date, s);
  if (ReadsBack(s)) return s;
  const RegionalSettings russian = RussianSettings();
  s.timeSeparator = russian.timeSeparator;
  s.hourLeadingZero = russian.hourLeadingZero;
  s.twelveHourClock = russian.twelveHourClock;
  s.amDesignator = russian.amDesignator;
  s.pmDesignator = russian.pmDesignator;
  s.designatorBeforeTime = russian.designatorBeforeTime;
  if (ReadsBack(s)) return s;
  s.decimalSeparator = russian.decimalSeparator;
  return s;
}

RegionalSettings SettingsFromLocale(const std::string& localeName) {
  const std::optional<platform::LocalePatterns> p = platform::PatternsOfLocale(localeName);
  if (!p) return RussianSettings();
  return SettingsFromPatterns(p->date, p->time, p->amPmTime, p->am, p->pm, p->radix);
}

const RegionalSettings& CurrentSettings() { return CurrentSlot(); }

void SetCurrentSettings(const RegionalSettings& settings) { CurrentSlot() = settings; }

}  // namespace lunokrai
