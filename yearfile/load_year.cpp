#include "yearfile/load_year.h"

#include <array>

namespace lunokrai {
namespace {

struct HolidayRow {
  ScanEventKind Kind;  // its mark style; its section is SectionOf(Kind)
  const char* Key;
  const char* Prefix;
};

// The holidays in the order in which a Load lists them, whatever their dates.
constexpr std::array<HolidayRow, 8> LoadedHolidays{{
    {ekCrossQuarter, "Imbolk", "Имболк: "},
    {ekSolar, "Eostara", "Остара: "},
    {ekCrossQuarter, "Beltain", "Бельтайн: "},
    {ekSolar, "Litha", "Лита: "},
    {ekCrossQuarter, "Lammas", "Лугнасад: "},
    {ekSolar, "Mabon", "Мабон: "},
    {ekCrossQuarter, "Samhain", "Самайн: "},
    {ekSolar, "Yule", "Йоль: "},
}};

// moon1, moon2, ... up to the first key the section lacks.
void LoadMoons(const YearFile& file, ScanEventKind kind, const std::string& prefix,
               std::vector<std::string>& lines, LoadedYear& loaded) {
  const std::string section = SectionOf(kind);
  for (int32_t n = 1; n <= MaxMoonsPerSection; ++n) {
    const std::string key = "moon" + std::to_string(n);
    if (!file.KeyExists(section, key)) break;
    const YearFile::StoredMoment stored = file.ReadStoredMoment(section, key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string text = MomentText(stored.When);
    loaded.Marks.push_back({kind, stored.When, prefix + text});
    lines.push_back(text);
  }
}

void LoadHolidays(const YearFile& file, LoadedYear& loaded) {
  for (const HolidayRow& row : LoadedHolidays) {
    const YearFile::StoredMoment stored = file.ReadStoredMoment(SectionOf(row.Kind), row.Key);
    if (stored.NoDate) ++loaded.UnreadableValues;
    const std::string label = row.Prefix + MomentText(stored.When);
    loaded.Marks.push_back({row.Kind, stored.When, label});
    loaded.HolidayLines.push_back(label);
  }
}

}  // namespace

LoadedYear LoadYear(const YearFile& file, int32_t year, Moment now) {
  LoadedYear loaded;
  LoadMoons(file, ekFullMoon, "Полнолуние: ", loaded.FullMoonLines, loaded);
  LoadMoons(file, ekNewMoon, "Новолуние: ", loaded.NewMoonLines, loaded);
  LoadHolidays(file, loaded);
  if (YearOf(now) == year) {
    loaded.Marks.push_back({ekNow, now, "Текущая дата: " + MomentText(now)});
  }
  return loaded;
}

}  // namespace lunokrai
