/*
 * Turns Windows pictures into strftime patterns in one pass from left to right, which copies
 * literal text and hands each run of one picture letter to DirectiveOf. Zone ids are looked up in
 * a table compiled in, and no state is kept between calls.
 */
#include "astro/platform/windows_patterns.h"

#include <algorithm>
#include <iterator>

namespace lunokrai::platform {
namespace {

struct ZoneEntry {
  std::string_view windows;
  std::string_view database;
};

constexpr ZoneEntry kWindowsZones[] = {
#include "astro/platform/windows_zones.inc"
};

// The directive for a run of one picture letter, by its length.
std::string DirectiveOf(char letter, std::size_t run) {
  // The "-" flag drops the leading zero. Runs longer than the listed lengths take the longest
  // form, so "ddddd" gives %A.
  switch (letter) {
    case 'd': return run == 1 ? "%-d" : run == 2 ? "%d" : run == 3 ? "%a" : "%A";
    case 'M': return run == 1 ? "%-m" : run == 2 ? "%m" : run == 3 ? "%b" : "%B";
    case 'y': return run <= 2 ? "%y" : "%Y";
    case 'h': return run == 1 ? "%-I" : "%I";
    case 'H': return run == 1 ? "%-H" : "%H";
    case 'm': return run == 1 ? "%-M" : "%M";
    case 's': return run == 1 ? "%-S" : "%S";
    case 't': return "%p";
    default: return "";  // g, gg: the era
  }
}

bool IsPictureLetter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' ||
         c == 't' || c == 'g';
}

}  // namespace

std::string StrftimeOfWindowsPicture(std::string_view picture) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      // Quoted text up to the next lone quote; '' inside it is one quote.
      for (++i; i < picture.size(); ++i) {
        if (picture[i] != '\'') {
          out += picture[i] == '%' ? std::string("%%") : std::string(1, picture[i]);
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
          out += '\'';
          ++i;
        } else {
          break;
        }
      }
      // Steps past the closing quote; where the text was never closed, i is already at the end and
      // the loop still stops.
      ++i;
    } else if (IsPictureLetter(c)) {
      std::size_t run = 1;
      while (i + run < picture.size() && picture[i + run] == c) ++run;
      // For "dd.MM.yyyy" the runs are 2, 2 and 4, giving "%d.%m.%Y".
      out += DirectiveOf(c, run);
      i += run;
    } else {
      out += c == '%' ? std::string("%%") : std::string(1, c);
      ++i;
    }
  }
  return out;
}

std::string ZoneNameOfWindowsZone(std::string_view windowsZone) {
  const auto* end = std::end(kWindowsZones);
  // The match is exact, case included, and the first entry found wins.
  const auto* at = std::find_if(std::begin(kWindowsZones), end,
                                [windowsZone](const ZoneEntry& e) { return e.windows == windowsZone; });
  return at != end ? std::string(at->database) : std::string();
}

std::string WindowsLocaleName(std::string_view name) {
  // With neither mark in the name, end is npos and substr keeps the whole name.
  const std::size_t end = name.find_first_of(".@");
  std::string result(name.substr(0, end));
  std::replace(result.begin(), result.end(), '_', '-');
  return result;
}

}  // namespace lunokrai::platform
