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

const std::array<EclipseType, 7> EclipseTypes = {{
    {ekLunarEclipse, "total", "Полное лунное затмение"},
    {ekLunarEclipse, "partial", "Частное лунное затмение"},
    {ekLunarEclipse, "penumbral", "Полутеневое лунное затмение"},
    {ekSolarEclipse, "total", "Полное солнечное затмение"},
    {ekSolarEclipse, "annular", "Кольцеобразное солнечное затмение"},
    {ekSolarEclipse, "hybrid", "Гибридное солнечное затмение"},
    {ekSolarEclipse, "partial", "Частное солнечное затмение"},
}};

// The northern wheel turned by half a year: each event takes the names and
// keys of the one six months from it.
const std::array<Holiday, 4> SouthernSolarHolidays = {{
    {"Мабон", "Mabon", "SUN"},
    {"Йоль", "Yule", "SUN"},
    {"Остара", "Eostara", "SUN"},
    {"Лита", "Litha", "SUN"},
}};

const std::array<Holiday, 4> SouthernCrossQuarterHolidays = {{
    {"Лугнасад", "Lammas", "Moon"},
    {"Самайн", "Samhain", "Moon"},
    {"Имболк", "Imbolk", "Moon"},
    {"Бельтайн", "Beltain", "Moon"},
}};

const std::array<HolidayOfKind, 8> SouthernHolidaysInListOrder = {{
    {ekCrossQuarter, SouthernCrossQuarterHolidays[0]},
    {ekSolar, SouthernSolarHolidays[0]},
    {ekCrossQuarter, SouthernCrossQuarterHolidays[1]},
    {ekSolar, SouthernSolarHolidays[1]},
    {ekCrossQuarter, SouthernCrossQuarterHolidays[2]},
    {ekSolar, SouthernSolarHolidays[2]},
    {ekCrossQuarter, SouthernCrossQuarterHolidays[3]},
    {ekSolar, SouthernSolarHolidays[3]},
}};

const std::array<Holiday, 4>& SolarHolidaysOf(Hemisphere hemisphere) {
  return hemisphere == Hemisphere::South ? SouthernSolarHolidays : SolarHolidays;
}

const std::array<Holiday, 4>& CrossQuarterHolidaysOf(Hemisphere hemisphere) {
  return hemisphere == Hemisphere::South ? SouthernCrossQuarterHolidays : CrossQuarterHolidays;
}

const std::array<HolidayOfKind, 8>& HolidaysInListOrderOf(Hemisphere hemisphere) {
  return hemisphere == Hemisphere::South ? SouthernHolidaysInListOrder : HolidaysInListOrder;
}

const char* HemisphereKey(Hemisphere hemisphere) {
  return hemisphere == Hemisphere::South ? "south" : "north";
}

std::optional<Hemisphere> HemisphereOfKey(std::string_view key) {
  const auto is = [key](std::string_view word) {
    if (key.size() != word.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char c = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
      if (c != word[i]) return false;
    }
    return true;
  };
  if (is("north")) return Hemisphere::North;
  if (is("south")) return Hemisphere::South;
  return std::nullopt;
}

std::string SectionOf(ScanEventKind kind) {
  switch (kind) {
    case ekSolar: return SolarHolidays[0].Section;
    case ekCrossQuarter: return CrossQuarterHolidays[0].Section;
    case ekFullMoon: return "FULLMOON";
    case ekNewMoon: return "NEWMOON";
    case ekLunarEclipse:
    case ekSolarEclipse: return "ECLIPSE";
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
    case ekLunarEclipse: return "Лунное затмение";
    case ekSolarEclipse: return "Солнечное затмение";
    case ekSolar:
    case ekCrossQuarter: break;
  }
  return "";
}

const char* CategoryName(ScanEventKind kind) {
  if (IsEclipse(kind)) return "Затмение";
  return kind == ekFullMoon || kind == ekNewMoon ? EventName(kind) : "Праздник";
}

const EclipseType* FindEclipseType(ScanEventKind kind, std::string_view type) {
  for (const EclipseType& row : EclipseTypes) {
    if (row.Kind == kind && type == row.Type) return &row;
  }
  return nullptr;
}

std::string EclipseKey(ScanEventKind kind, int32_t n) {
  return (kind == ekLunarEclipse ? "lunar" : "solar") + std::to_string(n);
}

std::string EclipseTypeKey(std::string_view eclipseKey) { return std::string(eclipseKey) + "type"; }

std::string EventLabel(std::string_view name, std::string_view momentText) {
  std::string label(name);
  label += ": ";
  label += momentText;
  return label;
}

}  // namespace lunokrai
