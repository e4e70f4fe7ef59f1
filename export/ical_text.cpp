// The calendar as iCalendar text, built and serialised by libical.
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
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
icaltimetype UtcTime(int64_t unixSeconds) {
  const DateTimeFields f = UniversalTimeFields(unixSeconds);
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

// The times first: they are what can throw, before anything is allocated.
icalcomponent* NewEvent(int32_t year, const CalendarEvent& event, int64_t stamp) {
  const icaltimetype stampTime = UtcTime(stamp);
  const icaltimetype start = UtcTime(event.UtSeconds);
  icalcomponent* vevent = icalcomponent_new_vevent();
  icalcomponent_add_property(vevent, icalproperty_new_uid(UidOf(year, event).c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stampTime));
  icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
  icalcomponent_add_property(vevent, icalproperty_new_duration(icaldurationtype_from_int(EventSeconds)));
  icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  icalcomponent_add_property(vevent, icalproperty_new_summary(event.Summary.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_description(event.Description.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_categories(ProgramName().c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_categories(CategoryName(event.Kind).c_str()));
  return vevent;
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

std::string CalendarText(const CalendarYear& calendar) {
  const int64_t stamp = StampClock()();
  std::unique_ptr<icalcomponent, ComponentFree> vcalendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(vcalendar.get(),
                             icalproperty_new_prodid("-//Лунокрай//Лунокрай " LUNOKRAI_VERSION "//RU"));
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(vcalendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  icalproperty* name = icalproperty_new_x((ProgramName() + " " + YearText(calendar.Year)).c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(vcalendar.get(), name);
  for (const CalendarEvent& event : calendar.Events)
    icalcomponent_add_component(vcalendar.get(), NewEvent(calendar.Year, event, stamp));

  char* serialised = icalcomponent_as_ical_string_r(vcalendar.get());
  std::string text = serialised ? serialised : "";
  icalmemory_free_buffer(serialised);
  return text;
}

}  // namespace lunokrai
