// Лунокрай — the vocabulary of events: their kinds, the year file's sections
// and keys, the names and the labels' form. The scan, Load, the calendar and
// the command line all read it from here. No Qt.
//
// Texts for people (the names, the calendar's texts) are written in Russian
// and marked QT_TRANSLATE_NOOP("Events", …), from which Qt's lupdate lists
// them in the translations; each is given out through one translator, which a
// program with Qt sets to its translation of the user's language. Sections
// and keys never pass through it: a year file is the same in every language.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Qt's mark of a text for translation, which lupdate reads, defined as Qt
// defines it for the code without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
// The same for a text that shows a count ("%n день"): its translations hold
// a form for each plural form of the language.
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif

namespace lunokrai {

// The eclipse kinds come last, so that the others keep their values.
enum ScanEventKind { ekSolar, ekCrossQuarter, ekFullMoon, ekNewMoon, ekNow, ekLunarEclipse, ekSolarEclipse };

// The translations' context of the texts below.
inline constexpr const char* TextContext = "Events";

// Gives a text in the user's language from its Russian source text.
using TextTranslator = std::function<std::string(const char* russian)>;

// Replaces the translator; an empty one gives the Russian texts as they are
// (the default). Set it before a scan starts: it is not synchronised.
void SetTextTranslator(TextTranslator translator);

// A marked Russian text in the user's language. Cannot fail.
std::string Translated(const char* russian);
// The same with "%1" in it replaced by argument.
std::string Translated(const char* russian, std::string_view argument);
// The same with "%1", "%2", ... replaced by the arguments in one pass (an
// argument that holds "%2" stays as it is).
std::string Translated(const char* russian, std::initializer_list<std::string_view> arguments);

// Gives a text that shows a count (marked QT_TRANSLATE_N_NOOP) in the user's
// language and in the plural form the count takes there; "%n" may be left
// for TranslatedCount to replace.
using CountTranslator = std::function<std::string(const char* russian, int count)>;

// Replaces the count translator; an empty one gives the Russian texts as
// they are. Set it with the text translator.
void SetCountTranslator(CountTranslator translator);

// A marked Russian text that shows a count ("%n день"), in the user's
// language and the count's plural form ("5 дней"), "%n" replaced by the
// count. Without a translator, the source form with the count. Cannot fail.
std::string TranslatedCount(const char* russian, int count);

struct Holiday {
  const char* Name;     // Russian name (HolidayName translates it)
  const char* Key;      // year-file key
  const char* Section;  // year-file section
};

// Indexed by the Sun's longitude / 90 rounded: 0°, 90°, 180°, 270°.
extern const std::array<Holiday, 4> SolarHolidays;
// Indexed by LastSolar + 1: -1 (after the previous December solstice), 0, 1, 2.
extern const std::array<Holiday, 4> CrossQuarterHolidays;

// A holiday with the kind of its mark.
struct HolidayOfKind {
  ScanEventKind Kind;  // ekSolar or ekCrossQuarter
  const Holiday& Entry;
};

// The eight holidays in the order a Load lists them, whatever their dates:
// each cross-quarter holiday before the solstice or equinox that follows it
// (Имболк, Остара, Бельтайн, Лита, Лугнасад, Мабон, Самайн, Йоль).
extern const std::array<HolidayOfKind, 8> HolidaysInListOrder;

// A holiday's name in the user's language.
std::string HolidayName(const Holiday& holiday);

// ---- The wheel of the year ---------------------------------------------------

// Whose wheel names the holidays. The southern hemisphere keeps the wheel
// turned by half a year: there Йоль is the June solstice and Самайн follows
// the March equinox. Every moment stays what the scan finds, and a holiday
// keeps its kind (a solstice is a solar holiday in either wheel); only which
// name and year-file key an event takes changes.
enum class Hemisphere { North, South };

// The wheel's tables, indexed as SolarHolidays, CrossQuarterHolidays and
// HolidaysInListOrder, which are the northern wheel's. The southern list runs
// from January too: Лугнасад, Мабон, Самайн, Йоль, Имболк, Остара, Бельтайн,
// Лита. Cannot fail.
const std::array<Holiday, 4>& SolarHolidaysOf(Hemisphere hemisphere);
const std::array<Holiday, 4>& CrossQuarterHolidaysOf(Hemisphere hemisphere);
const std::array<HolidayOfKind, 8>& HolidaysInListOrderOf(Hemisphere hemisphere);

// The hemisphere's word in the year file, the settings and on the command
// line: "north" or "south". Cannot fail.
const char* HemisphereKey(Hemisphere hemisphere);
// The hemisphere a word names, letter case aside; nothing for another text.
std::optional<Hemisphere> HemisphereOfKey(std::string_view key);

// ---- The kinds of event ---------------------------------------------------------

// The group an event belongs to: the window's list that shows it and the
// calendar's choice that holds it (none for the current minute).
enum class EventGroup { kHolidays, kFullMoons, kNewMoons, kEclipses, kNone };

// One row per kind of event: what the scan, the year file, the calendar, the
// window and the command line know of it.
struct EventKindRow {
  ScanEventKind Kind;
  const char* Section;   // the year file's section; "" for ekNow, never written
  const char* Word;      // lunokrai-scan's word for the kind ("full-moon")
  const char* Name;      // Russian name of an event that is no holiday (EventName); "" for the holidays
  const char* Category;  // Russian category in the calendar; "" where the name is the category
  EventGroup Group;
};

// Every kind's row, indexed by ScanEventKind.
extern const std::array<EventKindRow, 7> EventKinds;

// The kind's row. Cannot fail.
const EventKindRow& KindRow(ScanEventKind kind);

// A solstice, an equinox or a cross-quarter holiday.
bool IsHoliday(ScanEventKind kind);

// ---- Sections, keys and names ---------------------------------------------------

// The year file's section for an event kind: "SUN", "Moon", "FULLMOON",
// "NEWMOON", "ECLIPSE" for both eclipse kinds; empty for ekNow, which is
// never written. Cannot fail.
std::string SectionOf(ScanEventKind kind);

// The key of the n-th full or new moon of a year: "moon<n>", n from 1.
std::string MoonKey(int32_t n);

// A real year has at most fourteen full or new moons; the bound only keeps an
// edited file with endless moon keys from holding a Load (or an export).
constexpr int32_t MaxMoonsPerSection = 1000;

// The name of an event that is no holiday, in the user's language:
// "Полнолуние", "Новолуние", "Текущая дата"; for an eclipse the name of its
// kind, "Лунное затмение" or "Солнечное затмение", which a stored eclipse of
// unknown type shows (an eclipse found by the scan is named by its type's
// row); empty for the holidays, whose names are their table's.
std::string EventName(ScanEventKind kind);

// The category of an event in the calendar: the moon's name, "Праздник" for
// a holiday, "Затмение" for an eclipse; in the user's language.
std::string CategoryName(ScanEventKind kind);

// The program's name for people, in the user's language: "Лунокрай".
std::string ProgramName();

// ---- Eclipses ------------------------------------------------------------------

// One type of eclipse: its kind, its year-file type ("total", ...) and its
// Russian name (EclipseName translates it).
struct EclipseType {
  ScanEventKind Kind;  // ekLunarEclipse or ekSolarEclipse
  const char* Type;
  const char* Name;
};

// Lunar: total, partial, penumbral; solar: total, annular, hybrid, partial.
extern const std::array<EclipseType, 7> EclipseTypes;

// An eclipse type's name in the user's language.
std::string EclipseName(const EclipseType& type);

// The row of the kind's type (matched exactly, as written); null when there
// is none. Cannot fail.
const EclipseType* FindEclipseType(ScanEventKind kind, std::string_view type);

// The year-file key of the n-th eclipse of its kind in a year, n from 1 in
// time order: "lunar<n>" or "solar<n>". Cannot fail but for allocation.
std::string EclipseKey(ScanEventKind kind, int32_t n);

// The key of an eclipse's type beside its moment: the eclipse's key and
// "type" ("lunar1type").
std::string EclipseTypeKey(std::string_view eclipseKey);

// A real year has at most seven eclipses; the bound only keeps an edited file
// with endless keys from holding a Load (or an export).
constexpr int32_t MaxEclipsesPerKind = 1000;

// Both eclipse kinds, in the order a Load and the calendar take them.
inline constexpr std::array<ScanEventKind, 2> EclipseKinds = {ekLunarEclipse, ekSolarEclipse};

constexpr bool IsEclipse(ScanEventKind kind) { return kind == ekLunarEclipse || kind == ekSolarEclipse; }

// A mark's label: the event's name, ": " and the moment's text.
std::string EventLabel(std::string_view name, std::string_view momentText);

}  // namespace lunokrai
