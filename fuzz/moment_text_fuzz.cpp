// Feeds arbitrary bytes to ParseMomentText, or builds a moment from them for
// MomentText, under one of a few fixed regional settings. ParseMomentText may
// only throw ConversionError; MomentText may not throw at all; where the
// settings write day, month and a four-digit year as numbers, a moment is
// written and read back to the same second; a text that reads back is written
// again unchanged. Any other outcome is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "astro/moment.h"

namespace {

using lunokrai::RegionalSettings;

struct FuzzSettings {
  RegionalSettings settings;
  bool fourDigitYear;  // MomentText's output reads back to the same second
};

RegionalSettings Make(std::string shortDate, std::string date, std::string time,
                      std::string decimal, bool leadingZero, bool twelveHour, std::string am,
                      std::string pm, bool designatorBefore) {
  RegionalSettings s;
  s.shortDateFormat = std::move(shortDate);
  s.dateSeparator = std::move(date);
  s.timeSeparator = std::move(time);
  s.decimalSeparator = std::move(decimal);
  s.hourLeadingZero = leadingZero;
  s.twelveHourClock = twelveHour;
  s.amDesignator = std::move(am);
  s.pmDesignator = std::move(pm);
  s.designatorBeforeTime = designatorBefore;
  return s;
}

const FuzzSettings kSettings[] = {
    // The Russian default.
    {lunokrai::RussianSettings(), true},
    // American: month first, 12-hour clock, no leading zero.
    {Make("M/d/yyyy", "/", ":", ".", false, true, "AM", "PM", false), true},
    // One separator for date and time, multi-byte designators before the time.
    {Make("yyyy:MM:dd", ":", ":", ":", true, true, "午前", "午後", true), true},
    // Designators with blanks and stops, the same stop in date and time.
    {Make("dd.MM.yyyy", ".", ".", ".", false, true, "a. m.", "p. m.", false), true},
    // One-letter fields and a two-digit year.
    {Make("d/M/yy", "/", ":", ",", false, false, "", "", false), false},
    // A 12-hour clock without designators.
    {Make("yyyy-MM-dd", "-", ":", ".", true, true, "", "", false), false},
};
constexpr size_t kSettingsCount = sizeof kSettings / sizeof kSettings[0];

// The year reference is fixed so that a run is reproducible.
constexpr int32_t kCurrentYear = 2013;

struct Second {
  lunokrai::DateTimeFields f;
  bool operator==(const Second& o) const {
    return f.year == o.f.year && f.month == o.f.month && f.day == o.f.day &&
           f.hour == o.f.hour && f.minute == o.f.minute && f.second == o.f.second;
  }
};

bool Parse(std::string_view text, const RegionalSettings& s, lunokrai::Moment* m) {
  try {
    *m = lunokrai::ParseMomentText(text, s, kCurrentYear);
    return true;
  } catch (const lunokrai::ConversionError&) {
    return false;  // the one failure allowed; anything else escapes and aborts
  }
}

// A buildable moment from the bytes: year 1 to 9999 and valid fields.
lunokrai::Moment MomentFromBytes(const uint8_t* data, size_t size) {
  uint8_t b[9] = {};
  for (size_t i = 0; i < size && i < sizeof b; ++i) b[i] = data[i];
  const int32_t year = (b[0] << 8 | b[1]) % 9999 + 1;
  const int32_t month = b[2] % 12 + 1;
  const int32_t day = b[3] % lunokrai::MonthLength(year, month) + 1;
  return lunokrai::BuildMoment(year, month, day, b[4] % 24, b[5] % 60, b[6] % 60,
                               (b[7] << 8 | b[8]) % 1000);
}

// Writes m, reads it back and writes it again. Where the settings promise it,
// the moment read is m to the second; whatever they are, a text that reads
// back is written again unchanged.
void CheckWrittenText(lunokrai::Moment m, const FuzzSettings& chosen) {
  const std::string written = lunokrai::MomentText(m, chosen.settings);
  lunokrai::Moment again = 0;
  const bool readBack = Parse(written, chosen.settings, &again);
  if (chosen.fourDigitYear &&
      (!readBack || !(Second{lunokrai::DecodeMoment(again)} == Second{lunokrai::DecodeMoment(m)}))) {
    std::abort();
  }
  if (readBack && lunokrai::MomentText(again, chosen.settings) != written) std::abort();
}

}  // namespace

// The first byte: its low seven bits choose the settings; its high bit says
// whether the rest is a text to read or the fields of a moment to write.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const FuzzSettings& chosen = kSettings[(data[0] & 0x7F) % kSettingsCount];
  const bool fieldsGiven = (data[0] & 0x80) != 0;
  lunokrai::SetCurrentSettings(chosen.settings);

  lunokrai::Moment m = 0;
  if (fieldsGiven) {
    m = MomentFromBytes(data + 1, size - 1);
  } else {
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!Parse(text, chosen.settings, &m)) return 0;
  }
  CheckWrittenText(m, chosen);
  return 0;
}
