// The calendar as iCalendar text, built and serialised by libical.
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <libical/ical.h>

#include "astro/events.h"
#include "astro/moment.h"
#include "astro/year_text.h"
#include "export/calendar.h"

#ifndef LUNOKRAI_VERSION
#error "LUNOKRAI_VERSION must name the program's version"
#endif

namespace lunokrai {
namespace {

constexpr int EventSeconds = 60;  // a marker in the day, not a span of time

int64_t DefaultStamp() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0') return seconds;
  }
  return static_cast<int64_t>(std::time(nullptr));
}

UtcClock& StampClock() {
  static UtcClock clock = DefaultStamp;
  return clock;
}

// A date-time in UTC, written with its "Z".
icaltimetype UtcTime(int64_t utSecond) {
  const DateTimeFields f = UniversalTimeFields(utSecond);
  icaltimetype t = icaltime_null_time();
  t.year = f.year;
  t.month = f.month;
  t.day = f.day;
  t.hour = f.hour;
  t.minute = f.minute;
  t.second = f.second;
  t.is_date = 0;
  t.zone = icaltimezone_get_utc_timezone();
  if (t.year > MaxCalendarYear) {
    throw CalendarRangeError(Translated(QT_TRANSLATE_NOOP("Events", "Календарь не может хранить моменты после %1 года"),
                                        std::to_string(MaxCalendarYear)));
  }
  return t;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string UidOf(int32_t year, const CalendarEvent& event) {
  return Lower(YearText(year) + "-" + event.Section + "-" + event.Key + "@lunokrai");
}

// The alarm shows the event's summary, the reminder's time before its start.
icalcomponent* NewAlarm(const CalendarEvent& event, const Reminder& reminder) {
  icalcomponent* valarm = icalcomponent_new_valarm();
  icalcomponent_add_property(valarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger = icaltriggertype_from_int(0);
  trigger.duration = icaldurationtype_from_int(-static_cast<int>(reminder.SecondsBefore));
  icalcomponent_add_property(valarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(valarm, icalproperty_new_description(event.Summary.c_str()));
  return valarm;
}

// The times first: they are what can throw, before anything is allocated.
icalcomponent* NewEvent(int32_t year, const CalendarEvent& event, int64_t stamp, const Reminder& reminder) {
  const icaltimetype stampTime = UtcTime(stamp);
  const icaltimetype start = UtcTime(event.UtSecond);
  icalcomponent* vevent = icalcomponent_new_vevent();
  icalcomponent_add_property(vevent, icalproperty_new_uid(UidOf(year, event).c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stampTime));
  icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
  icalcomponent_add_property(vevent, icalproperty_new_duration(icaldurationtype_from_int(EventSeconds)));
  icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  icalcomponent_add_property(vevent, icalproperty_new_summary(event.Summary.c_str()));
  const std::string description = event.Description + " (" + UtcOffsetText(event.UtcOffset) + ")";
  icalcomponent_add_property(vevent, icalproperty_new_description(description.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_categories(ProgramName().c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_categories(CategoryName(event.Kind).c_str()));
  if (reminder.Enabled) icalcomponent_add_component(vevent, NewAlarm(event, reminder));
  return vevent;
}

// The program's name and the year, "Лунокрай 2013", or of several years the
// first and the last, "Лунокрай 2013–2022"; in the user's language; then the
// place, where there is one.
std::string CalendarName(const std::vector<CalendarYear>& years, const std::string& place) {
  std::string name = ProgramName() + " ";
  if (years.empty()) return name;
  name += YearText(years.front().Year);
  if (years.size() > 1) name += "–" + YearText(years.back().Year);
  if (!place.empty()) name += " — " + place;
  return name;
}

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

}  // namespace

UtcClock SetStampClock(UtcClock clock) {
  UtcClock previous = std::move(StampClock());
  StampClock() = clock ? std::move(clock) : UtcClock(DefaultStamp);
  return previous;
}

std::string CalendarFileName(int32_t year) { return "lunokrai-" + YearText(year) + ".ics"; }

std::string CalendarFileName(int32_t from, int32_t to) {
  return from == to ? CalendarFileName(from) : "lunokrai-" + YearText(from) + "-" + YearText(to) + ".ics";
}

// An RFC 5545 duration without its sign: "P" then weeks ("1W") or days
// ("1D") and a time ("T2H30M15S"), each part a number and its letter, at
// least one part, and a time part after "T". libical's own reading takes
// more ("P" alone), so the form is checked first.
bool IsDurationText(std::string_view text) {
  if (text.size() < 3 || text.front() != 'P') return false;
  text.remove_prefix(1);
  const auto number = [&] {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    return digits;
  };
  // Parts in order from those allowed; gives false for an unknown letter.
  const auto parts = [&](std::string_view letters) {
    bool any = false;
    for (const char letter : letters) {
      const std::size_t digits = number();
      if (digits == 0 || digits > 6) {
        if (digits == 0) continue;
        return false;
      }
      if (digits >= text.size() || text[digits] != letter) continue;
      text.remove_prefix(digits + 1);
      any = true;
    }
    return any;
  };
  if (parts("W")) return text.empty();
  const bool days = parts("D");
  if (text.empty()) return days;
  if (text.front() != 'T') return false;
  text.remove_prefix(1);
  return parts("HMS") && text.empty();
}

// libical reads the duration; a sign is the program's own (before the event).
std::optional<Reminder> ParseReminder(std::string_view text) {
  if (text == "none") return Reminder{};
  if (text == "0") return Reminder{true, 0};
  if (!IsDurationText(text)) return std::nullopt;
  const icaldurationtype duration = icaldurationtype_from_string(std::string(text).c_str());
  icalerror_clear_errno();
  if (icaldurationtype_is_bad_duration(duration) || duration.is_neg) return std::nullopt;
  const int seconds = icaldurationtype_as_int(duration);
  if (seconds < 0) return std::nullopt;
  return Reminder{true, seconds};
}

std::string ReminderText(const Reminder& reminder) {
  if (!reminder.Enabled) return "none";
  if (reminder.SecondsBefore == 0) return "0";
  char* text = icaldurationtype_as_ical_string_r(icaldurationtype_from_int(static_cast<int>(reminder.SecondsBefore)));
  std::string result = text ? text : "";
  icalmemory_free_buffer(text);
  return result;
}

std::string CalendarText(const CalendarYear& calendar, const CalendarOptions& options) {
  return CalendarText(std::vector<CalendarYear>{calendar}, options);
}

std::string CalendarText(const std::vector<CalendarYear>& years, const CalendarOptions& options) {
  const int64_t stamp = StampClock()();
  std::unique_ptr<icalcomponent, ComponentFree> vcalendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(vcalendar.get(),
                             icalproperty_new_prodid("-//Лунокрай//Лунокрай " LUNOKRAI_VERSION "//RU"));
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  icalproperty* name = icalproperty_new_x(CalendarName(years, options.PlaceName).c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(vcalendar.get(), name);
  for (const CalendarYear& calendar : years) {
    for (const CalendarEvent& event : calendar.Events) {
      if (!options.Events.Includes(event.Kind)) continue;
      icalcomponent_add_component(vcalendar.get(), NewEvent(calendar.Year, event, stamp, options.Remind));
    }
  }

  char* serialised = icalcomponent_as_ical_string_r(vcalendar.get());
  std::string text = serialised ? serialised : "";
  icalmemory_free_buffer(serialised);
  return text;
}

}  // namespace lunokrai
