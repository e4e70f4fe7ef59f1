#include "astro/events.h"

namespace lunokrai {

namespace {

TextTranslator& CurrentTranslator() {
  static TextTranslator translator;
  return translator;
}

}  // namespace

void SetTextTranslator(TextTranslator translator) { CurrentTranslator() = std::move(translator); }

std::string Translated(const char* russian) {
  const TextTranslator& translator = CurrentTranslator();
  return translator ? translator(russian) : std::string(russian);
}

std::string Translated(const char* russian, std::string_view argument) {
  std::string text = Translated(russian);
  if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string HolidayName(const Holiday& holiday) { return Translated(holiday.Name); }

std::string EclipseName(const EclipseType& type) { return Translated(type.Name); }

const std::array<Holiday, 4> SolarHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Остара"), "Eostara", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Лита"), "Litha", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Мабон"), "Mabon", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Йоль"), "Yule", "SUN"},
}};

const std::array<Holiday, 4> CrossQuarterHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Имболк"), "Imbolk", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Бельтайн"), "Beltain", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Лугнасад"), "Lammas", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Самайн"), "Samhain", "Moon"},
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
    {ekLunarEclipse, "total", QT_TRANSLATE_NOOP("Events", "Полное лунное затмение")},
    {ekLunarEclipse, "partial", QT_TRANSLATE_NOOP("Events", "Частное лунное затмение")},
    {ekLunarEclipse, "penumbral", QT_TRANSLATE_NOOP("Events", "Полутеневое лунное затмение")},
    {ekSolarEclipse, "total", QT_TRANSLATE_NOOP("Events", "Полное солнечное затмение")},
    {ekSolarEclipse, "annular", QT_TRANSLATE_NOOP("Events", "Кольцеобразное солнечное затмение")},
    {ekSolarEclipse, "hybrid", QT_TRANSLATE_NOOP("Events", "Гибридное солнечное затмение")},
    {ekSolarEclipse, "partial", QT_TRANSLATE_NOOP("Events", "Частное солнечное затмение")},
}};

// The northern wheel turned by half a year: each event takes the names and
// keys of the one six months from it.
const std::array<Holiday, 4> SouthernSolarHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Мабон"), "Mabon", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Йоль"), "Yule", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Остара"), "Eostara", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Лита"), "Litha", "SUN"},
}};

const std::array<Holiday, 4> SouthernCrossQuarterHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Лугнасад"), "Lammas", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Самайн"), "Samhain", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Имболк"), "Imbolk", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Бельтайн"), "Beltain", "Moon"},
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

std::string EventName(ScanEventKind kind) {
  switch (kind) {
    case ekFullMoon: return Translated(QT_TRANSLATE_NOOP("Events", "Полнолуние"));
    case ekNewMoon: return Translated(QT_TRANSLATE_NOOP("Events", "Новолуние"));
    case ekNow: return Translated(QT_TRANSLATE_NOOP("Events", "Текущая дата"));
    case ekLunarEclipse: return Translated(QT_TRANSLATE_NOOP("Events", "Лунное затмение"));
    case ekSolarEclipse: return Translated(QT_TRANSLATE_NOOP("Events", "Солнечное затмение"));
    case ekSolar:
    case ekCrossQuarter: break;
  }
  return "";
}

std::string CategoryName(ScanEventKind kind) {
  if (IsEclipse(kind)) return Translated(QT_TRANSLATE_NOOP("Events", "Затмение"));
  return kind == ekFullMoon || kind == ekNewMoon ? EventName(kind)
                                                 : Translated(QT_TRANSLATE_NOOP("Events", "Праздник"));
}

std::string ProgramName() { return Translated(QT_TRANSLATE_NOOP("Events", "Лунокрай")); }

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
