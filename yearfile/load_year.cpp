#include "yearfile/load_year.h"

#include <array>

namespace lunokrai {
namespace {

// A real year has at most fourteen full or new moons; the bound only keeps
// an edited file with endless moon keys from holding the Load.
constexpr int32_t MaxMoonsPerSection = 1000;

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
               std::vector<LoadedMark>& marks, std::vector<std::string>& lines) {
  const std::string section = SectionOf(kind);
  for (int32_t n = 1; n <= MaxMoonsPerSection; ++n) {
    const std::string key = "moon" + std::to_string(n);
    if (!file.KeyExists(section, key)) break;
    const Moment when = file.ReadMoment(section, key);
    const std::string text = MomentText(when);
    marks.push_back({kind, when, prefix + text});
    lines.push_back(text);
  }
}

void LoadHolidays(const YearFile& file, std::vector<LoadedMark>& marks,
                  std::vector<std::string>& lines) {
  for (const HolidayRow& row : LoadedHolidays) {
    const Moment when = file.ReadMoment(SectionOf(row.Kind), row.Key);
    const std::string label = row.Prefix + MomentText(when);
    marks.push_back({row.Kind, when, label});
    lines.push_back(label);
  }
}

}  // namespace

LoadedYear LoadYear(const YearFile& file, int32_t year, Moment now) {
  LoadedYear loaded;
  LoadMoons(file, ekFullMoon, "Полнолуние: ", loaded.Marks, loaded.FullMoonLines);
  LoadMoons(file, ekNewMoon, "Новолуние: ", loaded.Marks, loaded.NewMoonLines);
  LoadHolidays(file, loaded.Marks, loaded.HolidayLines);
  if (YearOf(now) == year) {
    loaded.Marks.push_back({ekNow, now, "Текущая дата: " + MomentText(now)});
  }
  return loaded;
}

}  // namespace lunokrai
