// Лунокрай — the text forms a year file's moments are written in, kept in the
// year file, so that a year written under one set of regional settings reads
// the same under any other.
//
// With a year's first entry the section [FORMAT] records the settings the
// values are written with: "date" (the short date pattern, e.g. dd.MM.yyyy),
// "dateseparator", "timeseparator", "hours" ("hh" with a leading zero, "h"
// without), "clock" ("24" or "12"), "am" and "pm" (the designators) and
// "designator" ("before" or "after" the time). Each value stands in quotes,
// so that a blank separator survives. A file without the record (every file
// written before it existed) is read under the settings in force. No Qt.
#pragma once

#include <optional>
#include <vector>

#include "astro/moment.h"
#include "yearfile/year_file.h"

namespace lunokrai {

inline constexpr const char* FormatSection = "FORMAT";

// The record's entries for the settings. Cannot fail but for allocation.
std::vector<YearFileEntry> FormatEntries(const RegionalSettings& settings);

// The settings the file records, or nothing where it records none (or a
// record without a date pattern, date separator or time separator, or with
// a value that is not one of the record's). Never throws but for allocation.
std::optional<RegionalSettings> RecordedFormat(const YearFile& file);

}  // namespace lunokrai
