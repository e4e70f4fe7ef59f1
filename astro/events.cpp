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

std::string EventName(ScanEventKind kind) {
  switch (kind) {
    case ekFullMoon: return Translated(QT_TRANSLATE_NOOP("Events", "Полнолуние"));
    case ekNewMoon: return Translated(QT_TRANSLATE_NOOP("Events", "Новолуние"));
    case ekNow: return Translated(QT_TRANSLATE_NOOP("Events", "Текущая дата"));
    case ekSolar:
    case ekCrossQuarter: break;
  }
  return "";
}

std::string CategoryName(ScanEventKind kind) {
  return kind == ekFullMoon || kind == ekNewMoon ? EventName(kind)
                                                 : Translated(QT_TRANSLATE_NOOP("Events", "Праздник"));
}

std::string ProgramName() { return Translated(QT_TRANSLATE_NOOP("Events", "Лунокрай")); }

std::string EventLabel(std::string_view name, std::string_view momentText) {
  std::string label(name);
  label += ": ";
  label += momentText;
  return label;
}

}  // namespace lunokrai
