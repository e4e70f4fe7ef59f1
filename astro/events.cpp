#include "astro/events.h"

namespace lunokrai {

const std::array<Holiday, 4> SolarHolidays = {{
    {"Остара", "Eostara", "SUN"},
    {"Лита", "Litha", "SUN"},
    {"Мабон", "Mabon", "SUN"},
    {"Йоль", "Yule", "SUN"},
}};

const std::array<Holiday, 4> CrossQuarterHolidays = {{
    {"Имболк", "Imbolk", "Moon"},
    {"Бельтайн", "Beltain", "Moon"},
    {"Лугнасад", "Lammas", "Moon"},
    {"Самайн", "Samhain", "Moon"},
}};

const std::array<HolidayOfKind, 8> HolidaysInListOrder = {{
    {ekCrossQuarter, CrossQuarterHolidays[0]},
    {ekSolar, SolarHolidays[0]},
    {ekCrossQuarter, CrossQuarterHolidays[1]},
    {ekSolar, SolarHolidays[1]},
    {ekCrossQuarter, CrossQuarterHolidays[2]},
    {ekSolar, SolarHolidays[2]},
    {ekCrossQuarter, CrossQuarterHolidays[3]},
    {ekSolar, SolarHolidays[3]},
}};

std::string SectionOf(ScanEventKind kind) {
  switch (kind) {
    case ekSolar: return SolarHolidays[0].Section;
    case ekCrossQuarter: return CrossQuarterHolidays[0].Section;
    case ekFullMoon: return "FULLMOON";
    case ekNewMoon: return "NEWMOON";
    case ekNow: break;
  }
  return "";
}

std::string MoonKey(int32_t n) { return "moon" + std::to_string(n); }

const char* EventName(ScanEventKind kind) {
  switch (kind) {
    case ekFullMoon: return "Полнолуние";
    case ekNewMoon: return "Новолуние";
    case ekNow: return "Текущая дата";
    case ekSolar:
    case ekCrossQuarter: break;
  }
  return "";
}

const char* CategoryName(ScanEventKind kind) {
  return kind == ekFullMoon || kind == ekNewMoon ? EventName(kind) : "Праздник";
}

std::string EventLabel(std::string_view name, std::string_view momentText) {
  std::string label(name);
  label += ": ";
  label += momentText;
  return label;
}

}  // namespace lunokrai
