// The year's events for the calendar: from a scan's reports or a stored year.
#include "export/calendar.h"

#include <algorithm>
#include <array>
#include <optional>

#include "astro/events.h"
#include "astro/zone.h"
#include "astro/moment.h"
#include "yearfile/load_year.h"

namespace lunokrai {
namespace {

// A holiday or an eclipse by its name, a moon by its kind's.
std::string SummaryOf(const ScanEvent& report) {
  return report.Kind == ekFullMoon || report.Kind == ekNewMoon ? EventName(report.Kind) : report.Name;
}

// What one stored entry gives: an event, or the reason it is left out.
struct StoredEntry {
  std::optional<CalendarEvent> event;
  LeftOutEntry leftOut;
};

// Reads the value as a local moment and finds its one instant. The seconds
// of an edited value are kept.
StoredEntry ReadStoredEntry(const YearFile& file, const Zone& zone, ScanEventKind kind,
                            const std::string& key, const std::string& name) {
  StoredEntry entry;
  const std::string section = SectionOf(kind);
  const std::optional<std::string> value = file.ReadValue(section, key);
  // Filled in before anything is checked, with the reason that fits a missing entry, so each early
  // return below changes at most Reason. On success it stays filled but goes unused, since
  // AddStoredEntry looks at event first.
  entry.leftOut = {section, key, value.value_or(""), LeftOutReason::kNoEntry};
  if (!value) return entry;
  // As a Load reads it; an empty value, shown as 30 December 1899, is no date
  // for the calendar either.
  const YearFile::StoredMoment stored = file.ReadStoredMoment(section, key);
  if (value->empty() || stored.NoDate) {
    entry.leftOut.Reason = LeftOutReason::kNoDate;
    return entry;
  }
  const Moment when = stored.When;
  const DateTimeFields f = DecodeMoment(when);
  // The list's size decides the case: one instant is an ordinary minute, none means the clock
  // jumped over it, and more than one that the clock was turned back across it. An event is made
  // only from a single instant.
  const std::vector<int64_t> instants = UniversalTimesOfLocalMinute(zone, f.year, f.month, f.day, f.hour, f.minute);
  if (instants.size() != 1) {
    entry.leftOut.Reason = instants.empty() ? LeftOutReason::kSkippedMinute : LeftOutReason::kRepeatedMinute;
    return entry;
  }
  // The lookup above takes no seconds, so they are added back here: a stored 04:39:20 at UTC+10:00
  // becomes the instant of 18:39:00 UT the day before, plus 20. The offset is taken at the start
  // of that minute.
  entry.event = CalendarEvent{kind, section, key, name, EventLabel(name, MomentText(when)),
                              instants.front() + f.second, zone.UtcOffsetAt(instants.front())};
  return entry;
}

// Appends without looking for an earlier entry of the same section and key, unlike AddReport; the
// order of the calls is thus the order of the calendar.
void AddStoredEntry(CalendarYear& calendar, StoredEntry entry) {
  if (entry.event) {
    calendar.Events.push_back(std::move(*entry.event));
  } else {
    calendar.LeftOut.push_back(std::move(entry.leftOut));
  }
}

void AddStoredMoons(CalendarYear& calendar, const YearFile& file, const Zone& zone, ScanEventKind kind) {
  for (const std::string& key : StoredMoonKeys(file, kind)) {
    AddStoredEntry(calendar, ReadStoredEntry(file, zone, kind, key, EventName(kind)));
  }
}

void AddStoredHolidays(CalendarYear& calendar, const YearFile& file, const Zone& zone,
                       Hemisphere hemisphere) {
  // Goes through the hemisphere's list of holidays, not the keys found in the file, so a holiday
  // missing from the file still reaches ReadStoredEntry and is listed as left out.
  for (const HolidayOfKind& holiday : HolidaysInListOrderOf(hemisphere)) {
    AddStoredEntry(calendar, ReadStoredEntry(file, zone, holiday.Kind, holiday.Entry.Key, HolidayName(holiday.Entry)));
  }
}

// An edited value may run to kilobytes: its start is enough to find it.
std::string Shortened(const std::string& value) {
  constexpr std::size_t MaxBytes = 40;
  if (value.size() <= MaxBytes) return value;
  // Reading value[end] is in bounds because the value is longer than MaxBytes here. With one ASCII
  // byte followed by two-byte letters, byte 40 is the second half of a letter, so end steps back
  // to 39 and the cut falls between letters.
  std::size_t end = MaxBytes;
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;  // not inside a character
  return value.substr(0, end) + "…";
}

void AddStoredEclipses(CalendarYear& calendar, const YearFile& file, const Zone& zone) {
  for (const ScanEventKind kind : EclipseKinds) {
    for (const std::string& key : StoredEclipseKeys(file, kind)) {
      AddStoredEntry(calendar, ReadStoredEntry(file, zone, kind, key, StoredEclipseName(file, kind, key)));
    }
  }
}

// A local minute as seconds since 1970-01-01 00:00 on the same wall clock.
int64_t LocalSecondsOf(Moment when) {
  // For 2 January 1970, 01:02:03, this is (1 * 24 + 1) * 3600 + 2 * 60 + 3 = 90123.
  const DateTimeFields f = DecodeMoment(when);
  return (DaysFromCivil(f.year, f.month, f.day) * 24 + f.hour) * 3600 + f.minute * 60 + f.second;
}

}  // namespace

void AddReport(CalendarYear& calendar, const ScanEvent& report) {
  if (report.Kind == ekNow) return;
  // The last field, the zone's offset, needs no zone rules: it is the wall clock's count of
  // seconds less the Universal Time's. A report at 10:00 local for 00:00 UT gives 36000.
  CalendarEvent event{report.Kind, SectionOf(report.Kind), report.Key, SummaryOf(report),
                      report.Label, report.UtMinute * 60, LocalSecondsOf(report.When) - report.UtMinute * 60};
  // Overwriting in place keeps the event's position in the list, and with it the one event per
  // section and key that CalendarYear promises.
  for (CalendarEvent& earlier : calendar.Events) {
    if (earlier.Section == event.Section && earlier.Key == event.Key) {
      earlier = std::move(event);
      return;
    }
  }
  calendar.Events.push_back(std::move(event));
}

CalendarYear CalendarFromYearFile(const YearFile& file, int32_t year, const Zone& zone,
                                  Hemisphere hemisphere) {
  CalendarYear calendar;
  calendar.Year = year;
  AddStoredMoons(calendar, file, zone, ekFullMoon);
  AddStoredMoons(calendar, file, zone, ekNewMoon);
  AddStoredHolidays(calendar, file, zone, hemisphere);
  AddStoredEclipses(calendar, file, zone);
  return calendar;
}

std::string LeftOutReasonText(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::kNoDate: return Translated(QT_TRANSLATE_NOOP("Events", "не дата и время"));
    case LeftOutReason::kSkippedMinute:
      return Translated(QT_TRANSLATE_NOOP("Events", "такого местного времени не было: часы переводились вперёд"));
    case LeftOutReason::kRepeatedMinute:
      return Translated(QT_TRANSLATE_NOOP("Events", "это местное время было дважды: часы переводились назад"));
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumeration.
    case LeftOutReason::kNoEntry: break;
  }
  return Translated(QT_TRANSLATE_NOOP("Events", "нет записи"));
}

std::string LeftOutText(const std::vector<LeftOutEntry>& leftOut, std::size_t maxLines) {
  std::string text;
  for (std::size_t i = 0; i < leftOut.size() && i < maxLines; ++i) {
    const LeftOutEntry& entry = leftOut[i];
    if (!text.empty()) text += '\n';
    text += "[" + entry.Section + "] " + entry.Key;
    // An entry that is present but empty still shows its "=", which tells it apart from one the
    // file does not hold.
    if (entry.Reason != LeftOutReason::kNoEntry) text += "=" + Shortened(entry.Value);
    text += ": " + LeftOutReasonText(entry.Reason);
  }
  // With 25 entries and maxLines 20, the loop writes 20 lines and this one counts the other 5.
  if (leftOut.size() > maxLines)
    text += "\n" + Translated(QT_TRANSLATE_NOOP("Events", "… и ещё %1"), std::to_string(leftOut.size() - maxLines));
  return text;
}

namespace {

// The names of the kinds on the command line and in the settings, with the
// group of events each holds.
struct ChoiceName {
  const char* name;
  // A pointer to the flag in EventChoice, so that the one table serves testing, parsing and
  // writing a choice.
  bool EventChoice::*member;
  EventGroup group;
};
// The order of the rows is the order in which EventChoiceText writes the names.
constexpr ChoiceName ChoiceNames[] = {
    {"holidays", &EventChoice::Holidays, EventGroup::kHolidays},
    {"full-moons", &EventChoice::FullMoons, EventGroup::kFullMoons},
    {"new-moons", &EventChoice::NewMoons, EventGroup::kNewMoons},
    {"eclipses", &EventChoice::Eclipses, EventGroup::kEclipses},
};

}  // namespace

// Finds the flag by the kind's group, so both lunar and solar eclipses answer to one flag. A kind
// whose group has no row in the table is not included.
bool EventChoice::Includes(ScanEventKind kind) const {
  for (const ChoiceName& c : ChoiceNames) {
    if (c.group == KindRow(kind).Group) return this->*(c.member);
  }
  return false;
}

std::optional<EventChoice> ParseEventChoice(std::string_view text) {
  // Every flag is cleared explicitly because a default EventChoice has them all set; only the
  // names read below turn them on.
  EventChoice choice{false, false, false, false};
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    const auto known = std::find_if(std::begin(ChoiceNames), std::end(ChoiceNames),
                                    [&](const ChoiceName& c) { return name == c.name; });
    // Names must match exactly: a space after a comma or an empty name between two commas refuses
    // the whole text. A repeated name just sets its flag again.
    if (known == std::end(ChoiceNames)) return std::nullopt;
    choice.*(known->member) = true;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // Without this check the loop would end here as if the list were complete, and "holidays,"
    // would be accepted.
    if (text.empty()) return std::nullopt;  // a trailing comma
  }
  // Reached with nothing chosen only when the text was empty from the start.
  if (choice.Empty()) return std::nullopt;
  return choice;
}

// An empty choice gives an empty string, which ParseEventChoice does not read back.
std::string EventChoiceText(const EventChoice& choice) {
  std::string text;
  for (const ChoiceName& c : ChoiceNames) {
    if (!(choice.*(c.member))) continue;
    if (!text.empty()) text += ',';
    text += c.name;
  }
  return text;
}

bool CalendarRangeAllowed(int32_t from, int32_t to) {
  // Both end years count, so a difference of 99 is a hundred years: 2001 to 2100 is allowed, 2001
  // to 2101 is not.
  return from >= MinCalendarYear && to <= MaxCalendarYear && from <= to &&
         int64_t{to} - from < MaxCalendarYears;
}

}  // namespace lunokrai
