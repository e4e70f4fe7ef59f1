// Лунокрай — loading a stored year: what to draw and list, without a scan.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "astro/events.h"
#include "yearfile/year_file.h"

namespace lunokrai {

// The moon keys a stored year holds in the section of kind (ekFullMoon or
// ekNewMoon): moon1, moon2, ... up to the first key the section lacks, at
// most MaxMoonsPerSection. Cannot fail but for allocation.
std::vector<std::string> StoredMoonKeys(const YearFile& file, ScanEventKind kind);

// The eclipse keys a stored year holds for kind (ekLunarEclipse or
// ekSolarEclipse) in the section "ECLIPSE": lunar1, lunar2, ... (solar1, ...)
// up to the first key the section lacks, at most MaxEclipsesPerKind. Cannot
// fail but for allocation.
std::vector<std::string> StoredEclipseKeys(const YearFile& file, ScanEventKind kind);

// A stored eclipse's name in the user's language: its type's (the value of
// "<key>type"), or its kind's, "Лунное затмение" or "Солнечное затмение",
// when the type is missing or unknown. Never throws but for allocation.
std::string StoredEclipseName(const YearFile& file, ScanEventKind kind, const std::string& key);

// One mark to draw with DrawMarkAtDate in the style of its kind.
struct LoadedMark {
  ScanEventKind Kind = ekNow;
  Moment When = 0;
  std::string Label;
  friend bool operator==(const LoadedMark&, const LoadedMark&) = default;
};

// Everything a Load shows, in drawing order and list order.
struct LoadedYear {
  std::vector<LoadedMark> Marks;
  std::vector<std::string> FullMoonLines;  // ListBox1
  std::vector<std::string> NewMoonLines;   // ListBox2
  std::vector<std::string> HolidayLines;   // ListBox3
  std::vector<std::string> EclipseLines;   // the eclipses' labels in time order
  // Values that were there, not empty, yet gave no date under the settings in
  // force (shown as the invalid moment or as a time on it).
  int32_t UnreadableValues = 0;
};

// Reads the year file: full moons moon1, moon2, ... up to the first missing
// key; new moons likewise; the eight holidays in the wheel's list order
// (HolidaysInListOrderOf); the lunar eclipses, then the solar ones (marks
// and lines of their own, apart from the three lists); then the current-minute mark when now's year is the
// loaded year. Never throws; unreadable entries show Moment 0 and are
// counted.
LoadedYear LoadYear(const YearFile& file, int32_t year, Moment now,
                    Hemisphere hemisphere = Hemisphere::North);

}  // namespace lunokrai
