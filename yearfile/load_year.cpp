/*
 * Builds from a stored year the marks to draw and the lines to list. LoadYear runs one loader per
 * group; each reads a key's stored moment, counts it if it gave no date, and appends a mark all
 * the same. Marks is shared by all the loaders, so the order of the calls is the drawing order.
 * The eclipse lines are derived from the finished marks, while the moons and holidays fill their
 * lists as they are read.
 */
#include "yearfile/load_year.h"

#include <algorithm>
#include <optional>

namespace lunokrai {
namespace {

void LoadMoons(const YearFile& file, ScanEventKind kind, std::vector<std::string>& lines,
               LoadedYear& loaded) {
  const std::string section = SectionOf(kind);
  for (const std::string& key : StoredMoonKeys(file, kind)) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(section, key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string text = MomentText(stored.When);
    // The mark's label carries the event's name; the list line below is the moment's text alone.
    loaded.Marks.push_back({kind, stored.When, EventLabel(EventName(kind), text)});
    lines.push_back(text);
  }
}

void LoadHolidays(const YearFile& file, Hemisphere hemisphere, LoadedYear& loaded) {
  // Unlike the moons, holidays are not looked up for existence first: each one gives a mark and a
  // line, whatever the file holds.
  for (const HolidayOfKind& holiday : HolidaysInListOrderOf(hemisphere)) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(SectionOf(holiday.Kind), holiday.Entry.Key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string label = EventLabel(HolidayName(holiday.Entry), MomentText(stored.When));
    loaded.Marks.push_back({holiday.Kind, stored.When, label});
    loaded.HolidayLines.push_back(label);
  }
}

void LoadEclipses(const YearFile& file, ScanEventKind kind, LoadedYear& loaded) {
  const std::string section = SectionOf(kind);
  for (const std::string& key : StoredEclipseKeys(file, kind)) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(section, key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string label = EventLabel(StoredEclipseName(file, kind, key), MomentText(stored.When));
    loaded.Marks.push_back({kind, stored.When, label});
  }
}

// The eclipses' lines in time order, as a Calculate lists them.
std::vector<std::string> EclipseLinesOf(const std::vector<LoadedMark>& marks) {
  // Pointers into marks, which stays unchanged while they are in use; sorting them leaves the
  // drawing order alone.
  std::vector<const LoadedMark*> eclipses;
  for (const LoadedMark& mark : marks)
    if (mark.Kind == ekLunarEclipse || mark.Kind == ekSolarEclipse) eclipses.push_back(&mark);
  // Lunar eclipses at 5 and 20 and a solar one at 12 are listed as 5, 12, 20. Stable, so eclipses
  // at equal moments keep the order of their marks.
  std::stable_sort(eclipses.begin(), eclipses.end(),
                   [](const LoadedMark* a, const LoadedMark* b) { return a->When < b->When; });
  std::vector<std::string> lines;
  for (const LoadedMark* mark : eclipses) lines.push_back(mark->Label);
  return lines;
}

// Keys numbered from 1 up to the first the kind's section lacks.
template <typename KeyOf>
std::vector<std::string> NumberedKeys(const YearFile& file, ScanEventKind kind, int32_t most, const KeyOf& keyOf) {
  const std::string section = SectionOf(kind);
  std::vector<std::string> keys;
  for (int32_t n = 1; n <= most; ++n) {
    std::string key = keyOf(n);
    // A gap ends the list: with moon1, moon2 and moon4 stored, moon4 is not returned.
    if (!file.KeyExists(section, key)) break;
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

std::vector<std::string> StoredMoonKeys(const YearFile& file, ScanEventKind kind) {
  return NumberedKeys(file, kind, MaxMoonsPerSection, MoonKey);
}

std::vector<std::string> StoredEclipseKeys(const YearFile& file, ScanEventKind kind) {
  return NumberedKeys(file, kind, MaxEclipsesPerKind, [kind](int32_t n) { return EclipseKey(kind, n); });
}

std::string StoredEclipseName(const YearFile& file, ScanEventKind kind, const std::string& key) {
  const std::optional<std::string> type = file.ReadValue(SectionOf(kind), EclipseTypeKey(key));
  // A missing type and one not found both leave row null, and the kind's own name is used.
  const EclipseType* row = type ? FindEclipseType(kind, *type) : nullptr;
  return row ? EclipseName(*row) : EventName(kind);
}

// The year given serves only to decide on the current-minute mark; it is not compared with what
// the file holds.
LoadedYear LoadYear(const YearFile& file, int32_t year, Moment now, Hemisphere hemisphere) {
  LoadedYear loaded;
  LoadMoons(file, ekFullMoon, loaded.FullMoonLines, loaded);
  LoadMoons(file, ekNewMoon, loaded.NewMoonLines, loaded);
  LoadHolidays(file, hemisphere, loaded);
  for (const ScanEventKind kind : EclipseKinds) LoadEclipses(file, kind, loaded);
  // Must follow the eclipse loaders, as it picks its lines out of Marks.
  loaded.EclipseLines = EclipseLinesOf(loaded.Marks);
  if (YearOf(now) == year) {
    loaded.Marks.push_back({ekNow, now, EventLabel(EventName(ekNow), MomentText(now))});
  }
  return loaded;
}

}  // namespace lunokrai
