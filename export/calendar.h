// Лунокрай — the year as a calendar file (iCalendar, RFC 5545).
//
// One calendar per year holds every event that the year file keeps (the
// eight holidays, every full moon, every new moon, every eclipse) and nothing
// else, each a
// one-minute timed event at the Universal Time of its recorded minute,
// written in UTC, that never blocks time. After a calculation the instants
// are those the scan's reports carry; after a Load, which has local moments
// only, each stored minute is converted by the zone rules. A stored value
// that is no date, and a local minute that a clock change skipped or
// repeated, are left out and named, never exported at a guessed instant.
//
// Each event's UID is "<year>-<section>-<key>@lunokrai" in lower case, the
// same in every export of the year, so that importing a second export
// updates the events instead of doubling them. libical builds and
// serialises the text (escaping, folding, CR LF line ends). No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/year_scan.h"
#include "astro/units.h"
#include "astro/zone.h"
#include "export/export_file.h"
#include "yearfile/year_file.h"

namespace lunokrai {

// One event of the calendar.
struct CalendarEvent {
  ScanEventKind Kind = ekNow;
  std::string Section;      // the year file's section: "SUN", "Moon", "FULLMOON", "NEWMOON", "ECLIPSE"
  std::string Key;          // the year file's key: "Imbolk", "moon3", "lunar1", ...
  std::string Summary;      // the holiday's or eclipse's name, "Полнолуние" or "Новолуние"
  std::string Description;  // the moment as the window shows it: the mark's label
  int64_t UtSecond = 0;    // the start, in seconds since 1970-01-01 00:00 UT
  // The zone's offset east of Greenwich at the start, in seconds: the local
  // time of the description is UtSecond + UtcOffset.
  int64_t UtcOffset = 0;
  friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// Why a stored entry is left out of the calendar.
enum class LeftOutReason {
  kNoDate,           // the value is no date and time
  kSkippedMinute,    // a local minute that a turned-forward clock skipped
  kRepeatedMinute,   // a local minute that a turned-back clock repeated
  kNoEntry,          // the year file holds no such entry
};

// The reason as the user reads it, in the user's language (Translated).
// Cannot fail.
std::string LeftOutReasonText(LeftOutReason reason);

// A stored entry that the calendar leaves out, and why.
struct LeftOutEntry {
  std::string Section;
  std::string Key;
  std::string Value;  // the stored text; empty when there is no entry
  LeftOutReason Reason = LeftOutReason::kNoEntry;
  friend bool operator==(const LeftOutEntry&, const LeftOutEntry&) = default;
};

struct CalendarYear {
  int32_t Year = 0;
  std::vector<CalendarEvent> Events;  // one per section and key
  std::vector<LeftOutEntry> LeftOut;
};

// Adds one report of a scan: the event at the report's Universal Time minute.
// A later report of the same section and key (a full moon is reported twice)
// replaces the earlier one in its place, as in the year file; the current
// minute's report is no event. Cannot fail but for allocation.
void AddReport(CalendarYear& calendar, const ScanEvent& report);

// The calendar of a stored year, read as a Load reads it: full moons and new
// moons moon1, moon2, ... up to the first missing key (at most 1000 each),
// then the eight holidays in the wheel's list order, then the lunar and the
// solar eclipses. Values are read under the current regional settings and
// converted with the zone's rules (the zone the file records:
// ReadStoredPlace). An empty or unreadable value, a missing holiday and a
// local minute that does not exist or exists twice go to LeftOut instead.
// Never throws but for allocation.
CalendarYear CalendarFromYearFile(const YearFile& file, int32_t year, const Zone& zone,
                                  Hemisphere hemisphere = Hemisphere::North);

// The left-out entries as lines for a message, one per entry,
// "[NEWMOON] moon3=<value>: <reason>" ("[SUN] Litha: нет записи" without an
// entry), values cut after 40 bytes with "…"; past maxLines entries, one last
// line "… и ещё <count>". Empty for none. Cannot fail but for allocation.
std::string LeftOutText(const std::vector<LeftOutEntry>& leftOut, std::size_t maxLines = 20);

// ---- The file ----------------------------------------------------------------

// The source of DTSTAMP, in seconds since 1970-01-01 00:00 UT. The default
// reads SOURCE_DATE_EPOCH when it holds a number (reproducible output), else
// the system clock. An empty clock restores the default; gives the one
// replaced.
using UtcClock = std::function<int64_t()>;
UtcClock SetStampClock(UtcClock clock);

// ---- What goes in ------------------------------------------------------------

// The kinds of event a calendar holds; at least one for a calendar file.
struct EventChoice {
  bool Holidays = true;  // solstices, equinoxes and cross-quarter holidays
  bool FullMoons = true;
  bool NewMoons = true;
  bool Eclipses = true;  // lunar and solar
  bool Includes(ScanEventKind kind) const;
  bool Empty() const { return !Holidays && !FullMoons && !NewMoons && !Eclipses; }
  friend bool operator==(const EventChoice&, const EventChoice&) = default;
};

// "holidays,full-moons,new-moons,eclipses" or any of them, comma-separated,
// in any order; nothing for an empty list or an unknown name. Cannot fail.
std::optional<EventChoice> ParseEventChoice(std::string_view text);
// The names ParseEventChoice reads, in their order: "holidays,new-moons".
std::string EventChoiceText(const EventChoice& choice);

// An alarm before each event: none (as a calendar always had), at its start
// (0 seconds), or a time before it.
struct Reminder {
  bool Enabled = false;
  int64_t SecondsBefore = 0;  // 0 or more
  friend bool operator==(const Reminder&, const Reminder&) = default;
};

// "none", "0", or an ISO 8601 duration counted before the event ("P1D",
// "PT2H", "P1DT12H", "P1W"); nothing for anything else, a sign included.
// Cannot fail.
std::optional<Reminder> ParseReminder(std::string_view text);
// What ParseReminder reads back: "none", "0" or the duration ("P1D").
std::string ReminderText(const Reminder& reminder);

struct CalendarOptions {
  EventChoice Events;
  Reminder Remind;
  // The place the years are in, as the window names it; empty for none.
  std::string PlaceName;
};

// ---- The file ----------------------------------------------------------------

// The calendar of one year or of several years in order, as iCalendar text
// (UTF-8, CR LF, lines folded at 75 octets): VERSION 2.0, PRODID naming the
// program and its version, X-WR-CALNAME "Лунокрай <year>" (of several years
// "Лунокрай <first>–<last>"; " — <place>" after it where the options name a
// place), then one VEVENT per chosen event in order with UID, DTSTAMP,
// DTSTART in UTC, DURATION PT1M, TRANSP TRANSPARENT, SUMMARY, DESCRIPTION
// (the local time's label and its offset, "… 04:39:00 (UTC+10:00)", so that
// a calendar in another zone does not seem to contradict it) and CATEGORIES, and with a reminder a VALARM (ACTION DISPLAY,
// TRIGGER before the start, DESCRIPTION the summary). An event's UID is the
// same whichever calendar holds its year. With the default options a year's
// calendar is what it always was. Throws CalendarRangeError for an event
// after the year MaxCalendarYear in UT.
std::string CalendarText(const std::vector<CalendarYear>& years, const CalendarOptions& options = {});
std::string CalendarText(const CalendarYear& calendar, const CalendarOptions& options = {});

// libical writes no date-time after the year 3000 (the scan reaches 3002).
constexpr int32_t MaxCalendarYear = 3000;
// A calendar file starts at the scan's first year and holds at most a
// hundred years.
constexpr int32_t MinCalendarYear = kFirstScanYear;
constexpr int32_t MaxCalendarYears = 100;

// Whether a calendar file can hold the years from to to: in order, within
// MinCalendarYear to MaxCalendarYear, at most MaxCalendarYears. Cannot fail.
bool CalendarRangeAllowed(int32_t from, int32_t to);

// An event lies beyond MaxCalendarYear: "Календарь не может хранить моменты
// после 3000 года".
class CalendarRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file name a save proposes: "lunokrai-2013.ics", of several years
// "lunokrai-2013-2022.ics". Cannot fail.
std::string CalendarFileName(int32_t year);
std::string CalendarFileName(int32_t from, int32_t to);

}  // namespace lunokrai
