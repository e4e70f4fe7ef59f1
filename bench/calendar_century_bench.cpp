// calendar_century_bench: a hundred years' calendar as the window's
// «Экспорт в календарь…» makes it once its dialogs are answered: every year
// gathered as Calculate runs it (GatherCalendarYears: RunYear without a
// year file, the progress dialog updated and the window's events handled
// once per scanned day), then the calendar's text written to its file. No
// year is on show, so all are scanned.
//
//   calendar_century_bench [--rounds N] [FIRST_YEAR]
//
// Years FIRST_YEAR (2001 unless given) to FIRST_YEAR + 99 under TZ=UTC (unless
// TZ is set), on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise, into a fresh temporary folder each round. Prints each round's
// wall-clock and processor seconds and the fastest of each.
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/calendar_export.h"
#include "bench/cpu_time.h"
#include "export/calendar.h"
#include "export/export_file.h"

int main(int argc, char** argv) {
  int rounds = 3;
  int32_t first = 2001;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      first = static_cast<int32_t>(std::atoi(argv[i]));
    }
  }
  setenv("TZ", "UTC", 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const lunokrai::Place place = lunokrai::DefaultPlace();
  lunokrai::CalendarExportChoice choice;
  choice.from = first;
  choice.to = first + 99;
  double bestWall = 1e300, bestCpu = 1e300;
  for (int round = 1; round <= rounds; ++round) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
      std::fprintf(stderr, "no temporary folder\n");
      return 1;
    }
    const std::string calendarPath = folder.path().toStdString() + "/calendar.ics";
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = lunokrai::bench::CpuSeconds();
    const lunokrai::GatheredYears gathered =
        lunokrai::GatherCalendarYears(nullptr, choice, std::nullopt, place);
    if (gathered.error || gathered.cancelled || gathered.years.size() != 100) {
      std::fprintf(stderr, "the years were not gathered: %s\n", gathered.error ? gathered.error->c_str() : "cancelled");
      return 1;
    }
    lunokrai::WriteExportFile(calendarPath, lunokrai::CalendarText(gathered.years, choice.options));
    const double cpu = lunokrai::bench::CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    std::printf("round %d: %d..%d, wall %.2f s, processor %.2f s\n", round, choice.from, choice.to, wall, cpu);
    bestWall = std::min(bestWall, wall);
    bestCpu = std::min(bestCpu, cpu);
  }
  std::printf("fastest of %d rounds: wall %.2f s, processor %.2f s\n", rounds, bestWall, bestCpu);
  return 0;
}
