#include "yearfile/load_year.h"

namespace lunokrai {
namespace {

void LoadMoons(const YearFile& file, ScanEventKind kind, std::vector<std::string>& lines,
               LoadedYear& loaded) {
  const std::string section = SectionOf(kind);
  for (const std::string& key : StoredMoonKeys(file, kind)) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(section, key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string text = MomentText(stored.When);
    loaded.Marks.push_back({kind, stored.When, EventLabel(EventName(kind), text)});
    lines.push_back(text);
  }
}

void LoadHolidays(const YearFile& file, LoadedYear& loaded) {
  for (const HolidayOfKind& holiday : HolidaysInListOrder) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(SectionOf(holiday.Kind), holiday.Entry.Key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string label = EventLabel(HolidayName(holiday.Entry), MomentText(stored.When));
    loaded.Marks.push_back({holiday.Kind, stored.When, label});
    loaded.HolidayLines.push_back(label);
  }
}

}  // namespace

std::vector<std::string> StoredMoonKeys(const YearFile& file, ScanEventKind kind) {
  const std::string section = SectionOf(kind);
  std::vector<std::string> keys;
  for (int32_t n = 1; n <= MaxMoonsPerSection; ++n) {
    std::string key = MoonKey(n);
    if (!file.KeyExists(section, key)) break;
    keys.push_back(std::move(key));
  }
  return keys;
}

LoadedYear LoadYear(const YearFile& file, int32_t year, Moment now) {
  LoadedYear loaded;
  LoadMoons(file, ekFullMoon, loaded.FullMoonLines, loaded);
  LoadMoons(file, ekNewMoon, loaded.NewMoonLines, loaded);
  LoadHolidays(file, loaded);
  if (YearOf(now) == year) {
    loaded.Marks.push_back({ekNow, now, EventLabel(EventName(ekNow), MomentText(now))});
  }
  return loaded;
}

}  // namespace lunokrai
