/*
 * Turns event kinds, holidays and eclipse types into names, year-file keys and sections by looking
 * them up in constant tables. The tables keep Russian source texts, and a name is translated each
 * time it is asked for, so a replaced translator takes effect from the next call. Keys and
 * sections bypass the translators. The northern holiday tables are written out and the southern
 * ones derived from them, while lookups by event kind index a table whose row order is checked at
 * compile time.
 */
#include "astro/events.h"

namespace lunokrai {

namespace {

// Built on the first call, so it is ready even if another source file uses it during static
// initialisation. The setter and the readers share this one object; the language guards its
// construction against concurrent threads, but not a later assignment.
TextTranslator& CurrentTranslator() {
  static TextTranslator translator;
  return translator;
}

CountTranslator& CurrentCountTranslator() {
  static CountTranslator translator;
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
  // Only the first "%1" is replaced, and a text without one is returned unchanged.
  if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string Translated(const char* russian, std::initializer_list<std::string_view> arguments) {
  const std::string pattern = Translated(russian);
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A character below '0' wraps round to a huge size_t and so fails the upper bound below; 0
    // stands for "no character follows". Only one digit is read: "%10" is argument 1 followed by a
    // literal 0.
    const size_t number = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '0') : 0;
    if (pattern[i] == '%' && number >= 1 && number <= arguments.size()) {
      text += arguments.begin()[number - 1];
      // Steps over the digit as well; the loop's own increment covers the percent sign.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

void SetCountTranslator(CountTranslator translator) { CurrentCountTranslator() = std::move(translator); }

std::string TranslatedCount(const char* russian, int count) {
  const CountTranslator& translator = CurrentCountTranslator();
  std::string text = translator ? translator(russian, count) : std::string(russian);
  const std::string number = std::to_string(count);
  // The search resumes after the inserted number, so every "%n" is replaced once: with count 12
  // the next search starts two characters past the match.
  for (size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
    text.replace(at, 2, number);
  return text;
}

std::string HolidayName(const Holiday& holiday) { return Translated(holiday.Name); }

std::string EclipseName(const EclipseType& type) { return Translated(type.Name); }

namespace {

// The order carries meaning: TurnedByHalfAYear and ListOrder pick rows by position, so moving a
// row changes which event gets its name and key.
constexpr std::array<Holiday, 4> kNorthernSolarHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Остара"), "Eostara", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Лита"), "Litha", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Мабон"), "Mabon", "SUN"},
    {QT_TRANSLATE_NOOP("Events", "Йоль"), "Yule", "SUN"},
}};

constexpr std::array<Holiday, 4> kNorthernCrossQuarterHolidays = {{
    {QT_TRANSLATE_NOOP("Events", "Имболк"), "Imbolk", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Бельтайн"), "Beltain", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Лугнасад"), "Lammas", "Moon"},
    {QT_TRANSLATE_NOOP("Events", "Самайн"), "Samhain", "Moon"},
}};

// The wheel turned by half a year: each event takes the names and keys of
// the one six months from it.
constexpr std::array<Holiday, 4> TurnedByHalfAYear(const std::array<Holiday, 4>& wheel) {
  // Index 0, Остара in the north, takes row 2, Мабон; index 1 takes Йоль. Whole rows move, so a
  // name never parts from its key.
  return {wheel[2], wheel[3], wheel[0], wheel[1]};
}

// Each cross-quarter holiday before the solstice or equinox that follows it.
constexpr std::array<HolidayOfKind, 8> ListOrder(const std::array<Holiday, 4>& crossQuarter,
                                       const std::array<Holiday, 4>& solar) {
  // Each element refers to a Holiday in the caller's arrays instead of copying it, so both
  // arguments must outlive the list. Here they are all namespace-scope tables.
  return {{{ekCrossQuarter, crossQuarter[0]},
           {ekSolar, solar[0]},
           {ekCrossQuarter, crossQuarter[1]},
           {ekSolar, solar[1]},
           {ekCrossQuarter, crossQuarter[2]},
           {ekSolar, solar[2]},
           {ekCrossQuarter, crossQuarter[3]},
           {ekSolar, solar[3]}}};
}

}  // namespace

const std::array<Holiday, 4> SolarHolidays = kNorthernSolarHolidays;
const std::array<Holiday, 4> CrossQuarterHolidays = kNorthernCrossQuarterHolidays;
const std::array<HolidayOfKind, 8> HolidaysInListOrder = ListOrder(CrossQuarterHolidays, SolarHolidays);

// "total" and "partial" occur under both kinds, so a type's word identifies a row only together
// with its kind.
const std::array<EclipseType, 7> EclipseTypes = {{
    {ekLunarEclipse, "total", QT_TRANSLATE_NOOP("Events", "Полное лунное затмение")},
    {ekLunarEclipse, "partial", QT_TRANSLATE_NOOP("Events", "Частное лунное затмение")},
    {ekLunarEclipse, "penumbral", QT_TRANSLATE_NOOP("Events", "Полутеневое лунное затмение")},
    {ekSolarEclipse, "total", QT_TRANSLATE_NOOP("Events", "Полное солнечное затмение")},
    {ekSolarEclipse, "annular", QT_TRANSLATE_NOOP("Events", "Кольцеобразное солнечное затмение")},
    {ekSolarEclipse, "hybrid", QT_TRANSLATE_NOOP("Events", "Гибридное солнечное затмение")},
    {ekSolarEclipse, "partial", QT_TRANSLATE_NOOP("Events", "Частное солнечное затмение")},
}};

namespace {

// Turned from the constexpr tables because SolarHolidays, being merely const, cannot be read in a
// constant expression.
const std::array<Holiday, 4> SouthernSolarHolidays = TurnedByHalfAYear(kNorthernSolarHolidays);
const std::array<Holiday, 4> SouthernCrossQuarterHolidays = TurnedByHalfAYear(kNorthernCrossQuarterHolidays);
const std::array<HolidayOfKind, 8> SouthernHolidaysInListOrder =
    ListOrder(SouthernCrossQuarterHolidays, SouthernSolarHolidays);

}  // namespace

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

// Folds only A to Z, independently of the locale, so the words compared with must be lower case.
// "North" matches "north".
std::optional<Hemisphere> HemisphereOfKey(std::string_view key) {
  const auto is = [key](std::string_view word) {
    // Equal lengths keep word[i] in range and turn away longer texts such as "northern".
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

namespace {

// Both eclipse kinds share one section; their entries are told apart by the prefix EclipseKey
// gives.
constexpr std::array<EventKindRow, 7> kEventKinds = {{
    {ekSolar, "SUN", "solar", "", QT_TRANSLATE_NOOP("Events", "Праздник"), EventGroup::kHolidays},
    {ekCrossQuarter, "Moon", "cross-quarter", "", QT_TRANSLATE_NOOP("Events", "Праздник"), EventGroup::kHolidays},
    {ekFullMoon, "FULLMOON", "full-moon", QT_TRANSLATE_NOOP("Events", "Полнолуние"), "", EventGroup::kFullMoons},
    {ekNewMoon, "NEWMOON", "new-moon", QT_TRANSLATE_NOOP("Events", "Новолуние"), "", EventGroup::kNewMoons},
    {ekNow, "", "now", QT_TRANSLATE_NOOP("Events", "Текущая дата"), "", EventGroup::kNone},
    {ekLunarEclipse, "ECLIPSE", "lunar-eclipse", QT_TRANSLATE_NOOP("Events", "Лунное затмение"),
     QT_TRANSLATE_NOOP("Events", "Затмение"), EventGroup::kEclipses},
    {ekSolarEclipse, "ECLIPSE", "solar-eclipse", QT_TRANSLATE_NOOP("Events", "Солнечное затмение"),
     QT_TRANSLATE_NOOP("Events", "Затмение"), EventGroup::kEclipses},
}};

constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < kEventKinds.size(); ++i) {
    if (static_cast<std::size_t>(kEventKinds[i].Kind) != i) return false;
  }
  return true;
}
static_assert(RowsInKindOrder(), "EventKinds is indexed by ScanEventKind");

}  // namespace

const std::array<EventKindRow, 7> EventKinds = kEventKinds;

// The index is not checked, so kind must be one of the enumerators.
const EventKindRow& KindRow(ScanEventKind kind) { return EventKinds[static_cast<std::size_t>(kind)]; }

bool IsHoliday(ScanEventKind kind) { return KindRow(kind).Group == EventGroup::kHolidays; }

std::string SectionOf(ScanEventKind kind) { return KindRow(kind).Section; }

std::string MoonKey(int32_t n) { return "moon" + std::to_string(n); }

std::string EventName(ScanEventKind kind) {
  const char* name = KindRow(kind).Name;
  return *name ? Translated(name) : std::string();
}

// Moons and the current date leave Category empty and fall back to their own name.
std::string CategoryName(ScanEventKind kind) {
  const char* category = KindRow(kind).Category;
  return *category ? Translated(category) : EventName(kind);
}

std::string ProgramName() { return Translated(QT_TRANSLATE_NOOP("Events", "Лунокрай")); }

// The pointer is to a row of the static table, so it stays valid and equal rows have equal
// addresses, which comparing two Eclipse values relies on.
const EclipseType* FindEclipseType(ScanEventKind kind, std::string_view type) {
  for (const EclipseType& row : EclipseTypes) {
    if (row.Kind == kind && type == row.Type) return &row;
  }
  return nullptr;
}

// Any kind but ekLunarEclipse gets the "solar" prefix, so callers should pass eclipse kinds only.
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
