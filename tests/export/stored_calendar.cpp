// stored_calendar DIR YEAR: prints the calendar that a Load of DIR/YEAR.ini
// gives, as the window's «Экспорт в календарь…» writes it, so that a test can
// read a second export of a scanned year without scanning it again.
#include <cstdio>
#include <optional>
#include <string>

#include "astro/year_text.h"
#include "export/calendar.h"
#include "yearfile/year_place.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: stored_calendar DIR YEAR\n", stderr);
    return 2;
  }
  const std::optional<int32_t> year = lunokrai::ParseYear(argv[2]);
  if (!year) return 2;
  const std::string dir = argv[1];
  const lunokrai::YearFile file(dir + "/", *year);
  // In the place the file records, as a Load shows it.
  const lunokrai::StoredPlace place = lunokrai::ReadStoredPlace(file);
  if (!place.zone) {
    std::fprintf(stderr, "unknown time zone %s\n", place.zoneName.c_str());
    return 1;
  }
  const lunokrai::CalendarYear calendar =
      lunokrai::CalendarFromYearFile(file, *year, *place.zone, place.hemisphere);
  if (!calendar.LeftOut.empty()) std::fprintf(stderr, "%s\n", lunokrai::LeftOutText(calendar.LeftOut).c_str());
  const std::string text = lunokrai::CalendarText(calendar);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
