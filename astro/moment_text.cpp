// The text forms of a Moment: MomentText and its reverse, ParseMomentText.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "astro/moment.h"

namespace lunokrai {
namespace {

std::string Padded(int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  return buffer;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the run of c at text[i].
size_t RunLength(std::string_view text, size_t i) {
  size_t n = 0;
  while (i + n < text.size() && Lower(text[i + n]) == Lower(text[i])) ++n;
  return n;
}

// Writes the date fields as the short date pattern says: d/dd, M/MM (either
// case), y/yy two-digit year, yyy/yyyy and longer the full year; text in
// quotes and any other character are copied.
std::string FormatShortDate(const DateTimeFields& f, std::string_view format) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    const size_t run = RunLength(format, i);
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? format.size() : close;
      out += format.substr(i + 1, end - i - 1);
      i = end == format.size() ? end : end + 1;
      continue;
    }
    switch (Lower(c)) {
      case 'd': out += Padded(f.day, run >= 2 ? 2 : 1); break;
      case 'm': out += Padded(f.month, run >= 2 ? 2 : 1); break;
      case 'y': out += run <= 2 ? Padded((f.year % 100 + 100) % 100, 2) : Padded(f.year, 4); break;
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

std::string LongTime(const DateTimeFields& f, const RegionalSettings& s) {
  int32_t hour = f.hour;
  if (s.twelveHourClock) hour = hour % 12 == 0 ? 12 : hour % 12;
  std::string time = Padded(hour, s.hourLeadingZero ? 2 : 1) + s.timeSeparator +
                     Padded(f.minute, 2) + s.timeSeparator + Padded(f.second, 2);
  if (!s.twelveHourClock) return time;
  const std::string& designator = f.hour < 12 ? s.amDesignator : s.pmDesignator;
  if (designator.empty()) return time;
  return s.designatorBeforeTime ? designator + " " + time : time + " " + designator;
}

// ---- Reading ---------------------------------------------------------------

enum class DateOrder { kDayMonthYear, kYearMonthDay, kMonthDayYear };

// The first of the letters d, m, y outside quoted text decides.
DateOrder OrderOf(std::string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    switch (Lower(c)) {
      case 'd': return DateOrder::kDayMonthYear;
      case 'y': return DateOrder::kYearMonthDay;
      case 'm': return DateOrder::kMonthDayYear;
      default: break;
    }
  }
  return DateOrder::kMonthDayYear;
}

struct Number {
  int32_t value = 0;
  size_t digits = 0;
};

// A cursor over the text. Every read either advances past what it matched
// and succeeds, or leaves the position unchanged.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  size_t position() const { return pos_; }
  void Seek(size_t pos) { pos_ = pos; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool AtSpace() const { return !AtEnd() && text_[pos_] == ' '; }

  void SkipSpaces() {
    while (AtSpace()) ++pos_;
  }

  // Decimal digits; values stop at 1,000,000,000 (no field accepts them).
  std::optional<Number> ReadNumber() {
    Number n;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      const int64_t next = int64_t{n.value} * 10 + (text_[pos_] - '0');
      n.value = static_cast<int32_t>(std::min<int64_t>(next, 1'000'000'000));
      ++n.digits;
      ++pos_;
    }
    if (n.digits == 0) return std::nullopt;
    return n;
  }

  // Spaces, then a number.
  std::optional<Number> ReadSpacedNumber() {
    const size_t start = pos_;
    SkipSpaces();
    std::optional<Number> n = ReadNumber();
    if (!n) pos_ = start;
    return n;
  }

  // The separator itself, or spaces and then the separator.
  bool ReadSeparator(std::string_view separator) {
    if (separator.empty()) return false;
    const size_t start = pos_;
    if (ReadExact(separator)) return true;
    SkipSpaces();
    if (ReadExact(separator)) return true;
    pos_ = start;
    return false;
  }

  // A separator followed (after optional spaces) by a number.
  std::optional<Number> ReadSeparatedNumber(std::string_view separator) {
    const size_t start = pos_;
    if (ReadSeparator(separator)) {
      if (std::optional<Number> n = ReadSpacedNumber()) return n;
    }
    pos_ = start;
    return std::nullopt;
  }

  // word, ASCII letters compared without case, not followed by an ASCII
  // letter (so "AM" does not match the start of "Amsterdam").
  bool ReadWord(std::string_view word) {
    if (word.empty() || text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
    }
    const size_t end = pos_ + word.size();
    if (end < text_.size() && IsAsciiLetter(text_[end]) && IsAsciiLetter(word.back())) return false;
    pos_ = end;
    return true;
  }

 private:
  static bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  bool ReadExact(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

enum class Designator { kNone, kAm, kPm };

// The region's designators or the literal "AM"/"PM"; the longest match wins.
Designator ReadDesignator(Reader& r, const RegionalSettings& s) {
  const struct {
    std::string_view word;
    Designator kind;
  } candidates[] = {{s.amDesignator, Designator::kAm},
                    {s.pmDesignator, Designator::kPm},
                    {"AM", Designator::kAm},
                    {"PM", Designator::kPm}};
  const size_t start = r.position();
  Designator best = Designator::kNone;
  size_t bestEnd = start;
  for (const auto& c : candidates) {
    r.Seek(start);
    if (r.ReadWord(c.word) && r.position() > bestEnd) {
      best = c.kind;
      bestEnd = r.position();
    }
  }
  r.Seek(bestEnd);
  return best;
}

struct TimeOfDay {
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
};

// [designator] hour [sep minute [sep second [decimal ms]]] [designator].
// An optional part is taken only when its separator and number are both
// there; whatever follows the time is left unread.
std::optional<TimeOfDay> ReadTime(Reader& r, const RegionalSettings& s) {
  Designator designator = ReadDesignator(r, s);
  std::optional<Number> hour = designator == Designator::kNone ? r.ReadNumber()
                                                               : r.ReadSpacedNumber();
  if (!hour) return std::nullopt;
  TimeOfDay t{hour->value, 0, 0, 0};
  if (std::optional<Number> minute = r.ReadSeparatedNumber(s.timeSeparator)) {
    t.minute = minute->value;
    if (std::optional<Number> second = r.ReadSeparatedNumber(s.timeSeparator)) {
      t.second = second->value;
      if (std::optional<Number> ms = r.ReadSeparatedNumber(s.decimalSeparator)) {
        t.millisecond = ms->value;
      }
    }
  }
  if (designator == Designator::kNone) {
    const size_t afterTime = r.position();
    r.SkipSpaces();
    designator = ReadDesignator(r, s);
    if (designator == Designator::kNone) r.Seek(afterTime);
  }
  if (designator != Designator::kNone) {
    if (t.hour < 1 || t.hour > 12) return std::nullopt;
    t.hour = t.hour % 12 + (designator == Designator::kPm ? 12 : 0);
  }
  return t;
}

// The hundred years that begin 50 years before currentYear.
int32_t WindowedYear(int32_t shortYear, int32_t currentYear) {
  const int64_t start = int64_t{currentYear} - 50;
  const int64_t offset = ((shortYear - start) % 100 + 100) % 100;
  const int64_t year = start + offset;
  return IsBuildableYear(year) ? static_cast<int32_t>(year) : 0;  // 0 fails the check
}

struct Date {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

// Three numbers joined by the date separator in the settings' order, or two
// (day and month) of currentYear. A date separator may close the date.
std::optional<Date> ReadDate(Reader& r, const RegionalSettings& s, int32_t currentYear) {
  std::optional<Number> first = r.ReadSpacedNumber();
  if (!first) return std::nullopt;
  std::optional<Number> second = r.ReadSeparatedNumber(s.dateSeparator);
  if (!second) return std::nullopt;
  std::optional<Number> third = r.ReadSeparatedNumber(s.dateSeparator);
  if (third) {
    // A closing separator ("2013. 03. 20.") counts only where the date ends.
    const size_t afterDate = r.position();
    if (r.ReadSeparator(s.dateSeparator) && !r.AtEnd() && !r.AtSpace()) r.Seek(afterDate);
  }

  const DateOrder order = OrderOf(s.shortDateFormat);
  Date d;
  Number year{currentYear, 4};
  if (!third) {
    d.day = order == DateOrder::kDayMonthYear ? first->value : second->value;
    d.month = order == DateOrder::kDayMonthYear ? second->value : first->value;
  } else if (order == DateOrder::kDayMonthYear) {
    d = {0, second->value, first->value};
    year = *third;
  } else if (order == DateOrder::kYearMonthDay) {
    d = {0, second->value, third->value};
    year = *first;
  } else {
    d = {0, first->value, second->value};
    year = *third;
  }
  d.year = year.digits <= 2 ? WindowedYear(year.value, currentYear) : year.value;
  return d;
}

// Whether the text at r starts with a date: a number and then the date
// separator. Otherwise the text can only be a time alone.
bool StartsWithDate(Reader r, const RegionalSettings& s) {
  return r.ReadSpacedNumber() && r.ReadSeparator(s.dateSeparator);
}

// The fields text gives; *dated tells whether it began with a date.
std::optional<DateTimeFields> ReadMomentFields(std::string_view text, const RegionalSettings& s,
                                               int32_t currentYear, bool* dated) {
  Reader r(text);
  DateTimeFields f{1899, 12, 30, 0, 0, 0, 0};
  *dated = StartsWithDate(r, s);
  if (*dated) {
    const std::optional<Date> date = ReadDate(r, s, currentYear);
    if (!date) return std::nullopt;
    f.year = date->year;
    f.month = date->month;
    f.day = date->day;
    if (!r.AtSpace()) return r.AtEnd() ? std::optional(f) : std::nullopt;
    r.SkipSpaces();
    if (r.AtEnd()) return f;
  } else {
    r.SkipSpaces();
  }
  const std::optional<TimeOfDay> time = ReadTime(r, s);
  if (!time) return std::nullopt;
  f.hour = time->hour;
  f.minute = time->minute;
  f.second = time->second;
  f.millisecond = time->millisecond;
  return f;
}

}  // namespace

std::string MomentText(Moment m, const RegionalSettings& s) {
  const DateTimeFields f = DecodeMoment(m);
  std::string text = FormatShortDate(f, s.shortDateFormat);
  if (f.hour == 0 && f.minute == 0 && f.second == 0) return text;
  return text + " " + LongTime(f, s);
}

Moment ParseMomentText(std::string_view text, const RegionalSettings& s, int32_t currentYear) {
  auto failure = [text] {
    return ConversionError("'" + std::string(text) + "' is not a valid date and time");
  };
  bool dated = false;
  const std::optional<DateTimeFields> f = ReadMomentFields(text, s, currentYear, &dated);
  if (!f) throw failure();
  try {
    return BuildMoment(*f);  // the checks of building, with the reader's message
  } catch (const ConversionError&) {
    throw failure();
  }
}

bool TextGivesDate(std::string_view text, const RegionalSettings& s, int32_t currentYear) {
  bool dated = false;
  const std::optional<DateTimeFields> f = ReadMomentFields(text, s, currentYear, &dated);
  if (!f || !dated) return false;
  try {
    BuildMoment(*f);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace lunokrai
