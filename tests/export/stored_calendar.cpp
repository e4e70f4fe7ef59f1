// stored_calendar DIR YEAR: prints the calendar that a Load of DIR/YEAR.ini
// gives, as the window's «Экспорт в календарь…» writes it, so that a test can
// read a second export of a scanned year without scanning it again.
#include <cstdio>
#include <optional>
#include <string>

#include "astro/year_text.h"
#include "export/calendar.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: stored_calendar DIR YEAR\n", stderr);
    return 2;
  }
  const std::optional<int32_t> year = lunokrai::ParseYear(argv[2]);
  if (!year) return 2;
  const std::string dir = argv[1];
  const lunokrai::YearFile file(dir + "/", *year);
  const lunokrai::CalendarYear calendar = lunokrai::CalendarFromYearFile(file, *year, lunokrai::Zone::System());
  if (!calendar.LeftOut.empty()) std::fprintf(stderr, "%s\n", lunokrai::LeftOutText(calendar.LeftOut).c_str());
  const std::string text = lunokrai::CalendarText(calendar);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
