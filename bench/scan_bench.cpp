// scan_bench: the year scan against the bare cost of its ephemeris calls.
//
//   scan_bench [--repeat N] [--zone NAME] [--named-zone NAME] [YEAR [THREADS...]]
//
// Runs under TZ=UTC unless --zone gives TZ another value (the scan then walks
// the system zone's clock changes, as the window's does); --named-zone scans
// a zone of the database loaded by name instead. The bare calls are always
// those of the UTC minutes. Times, for one year (2013 unless given):
//   - the bare calls: swe_calc_ut for the Sun and the Moon at the Julian day
//     of every scanned minute (the December before the year and the year),
//     serially, nothing else;
//   - the same calls split over 2 threads (and each count given), the most
//     that threads can gain on the machine;
//   - the exhaustive ScanYear;
//   - the fast ScanYear (the default), with the number of pairs of
//     ephemeris calls it made;
// and prints each wall-clock and processor time with its ratio to the bare
// calls. With --repeat N every row runs N times, in interleaved rounds, and
// keeps its fastest run. On a busy machine the processor times are the
// steadier measure of the scan's own overhead. The scan reads the system
// clock once per minute of its running time, as it does in the program;
// both scans run on the caller's thread.
#include <swephexp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/moment.h"
#include "astro/year_scan.h"

namespace {

using Seconds = std::chrono::duration<double>;

// The Julian days the scan asks for under UTC, in scan order.
std::vector<double> ScannedJulianDays(int32_t year) {
  std::vector<double> days;
  const auto addMonth = [&](int32_t y, int32_t month) {
    for (int32_t d = 1; d <= lunokrai::MonthLength(y, month); ++d) {
      for (int32_t h = 0; h < 24; ++h) {
        for (int32_t n = 0; n < 60; ++n) {
          days.push_back(lunokrai::JulianDay(lunokrai::BuildMoment(y, month, d, h, n)));
        }
      }
    }
  };
  addMonth(year - 1, 12);
  for (int32_t month = 1; month <= 12; ++month) addMonth(year, month);
  return days;
}

struct Timing {
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of processor time, all threads
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The 1,140,480 calls of the scan, serially, nothing else; gives a checksum
// of the longitudes so that the calls cannot be left out.
double BareCalls(std::span<const double> julianDays) {
  double result[6];
  char errorText[256] = {};
  double sum = 0;
  for (const double jd : julianDays) {
    swe_calc_ut(jd, SE_SUN, lunokrai::kEphemerisFlags, result, errorText);
    sum += result[0];
    swe_calc_ut(jd, SE_MOON, lunokrai::kEphemerisFlags, result, errorText);
    sum += result[0];
  }
  return sum;
}

// The same calls split into equal consecutive parts, one thread each: the
// most that threads can gain on this machine.
void BareCallsOnThreads(const std::vector<double>& julianDays, int threads) {
  std::vector<std::thread> workers;
  const size_t part = (julianDays.size() + threads - 1) / threads;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      const size_t begin = std::min(julianDays.size(), t * part);
      const size_t end = std::min(julianDays.size(), (t + 1) * part);
      BareCalls(std::span<const double>(julianDays).subspan(begin, end - begin));
    });
  }
  for (std::thread& w : workers) w.join();
}

// The Sun's calls of the last scan, through the library: the pairs of calls.
std::atomic<long> g_sunCalls{0};
int32_t CountedLibrary(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  if (planet == SE_SUN) g_sunCalls.fetch_add(1, std::memory_order_relaxed);
  return swe_calc_ut(jd, planet, flags, result, text);
}

// The scan itself; gives its number of reports.
long Scan(int32_t year, bool exhaustive, const std::optional<lunokrai::Zone>& zone) {
  long reports = 0;
  lunokrai::ScanOptions options;
  options.exhaustive = exhaustive;
  if (zone) options.place = lunokrai::Place{*zone};
  lunokrai::ScanYear(year, [&](const lunokrai::ScanEvent&) { ++reports; }, [] {}, options);
  return reports;
}

// One row of the table: a name and the run it times.
struct Row {
  std::string name;
  std::function<void()> run;
  Timing best;
  long reports = -1;
};

void Measure(Row& row, bool first) {
  const double cpuStart = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  row.run();
  const Timing t{Seconds(std::chrono::steady_clock::now() - start).count(),
                 ProcessCpuSeconds() - cpuStart};
  if (first || t.wall < row.best.wall) row.best = t;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 1;
  std::string tz = "UTC";
  std::optional<lunokrai::Zone> zone;
  int arg = 1;
  for (; arg + 1 < argc && std::string(argv[arg]).starts_with("--"); arg += 2) {
    const std::string option = argv[arg];
    if (option == "--repeat") {
      repeat = std::max(1, std::atoi(argv[arg + 1]));
    } else if (option == "--zone") {
      tz = argv[arg + 1];
    } else if (option == "--named-zone") {
      zone = lunokrai::Zone::Named(argv[arg + 1]);
    } else {
      std::fprintf(stderr, "scan_bench: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  setenv("TZ", tz.c_str(), 1);
  tzset();
  const int32_t year = arg < argc ? std::atoi(argv[arg++]) : 2013;
  std::vector<int> threadCounts = {1, 2};
  for (; arg < argc; ++arg) threadCounts.push_back(std::max(1, std::atoi(argv[arg])));
  const std::vector<double> julianDays = ScannedJulianDays(year);

  double checksum = 0;
  std::vector<Row> rows;
  rows.push_back({"bare calls", [&] { checksum = BareCalls(julianDays); }, {}});
  for (const int threads : threadCounts) {
    if (threads < 2) continue;
    rows.push_back({"bare calls, " + std::to_string(threads) + " threads",
                    [&julianDays, threads] { BareCallsOnThreads(julianDays, threads); }, {}});
  }
  for (const bool exhaustive : {true, false}) {
    Row row{exhaustive ? "ScanYear, exhaustive" : "ScanYear, fast", {}, {}};
    row.run = [year, exhaustive, &zone, &rows, index = rows.size()] {
      rows[index].reports = Scan(year, exhaustive, zone);
    };
    rows.push_back(std::move(row));
  }
  // Rounds run every row once, in turn, so that a machine whose speed drifts
  // (other work, frequency changes) weighs on every row alike; each row keeps
  // its fastest round.
  for (int round = 0; round < repeat; ++round) {
    for (Row& row : rows) Measure(row, round == 0);
  }

  const Timing& bare = rows.front().best;
  std::printf("year %d, zone %s, %zu minutes, %zu swe_calc_ut calls, best of %d interleaved rounds\n",
              year, zone ? (zone->Name() + " (named)").c_str() : ("TZ=" + tz).c_str(), julianDays.size(),
              2 * julianDays.size(), repeat);
  std::printf("%-22s %9s %9s %9s %9s\n", "", "wall s", "x bare", "cpu s", "x bare");
  for (const Row& row : rows) {
    std::printf("%-22s %9.3f %9.3f %9.3f %9.3f", row.name.c_str(), row.best.wall,
                row.best.wall / bare.wall, row.best.cpu, row.best.cpu / bare.cpu);
    if (&row == &rows.front()) std::printf("   (checksum %.6f)", checksum);
    if (row.reports >= 0) std::printf("   (%ld reports)", row.reports);
    std::printf("\n");
  }
  // The fast scan once more, counting its questions to the library.
  lunokrai::SetEphemerisFunction(&CountedLibrary);
  g_sunCalls = 0;
  Scan(year, false, zone);
  lunokrai::SetEphemerisFunction(nullptr);
  std::printf("the fast scan asked the ephemeris at %ld minutes (%ld swe_calc_ut calls)\n", g_sunCalls.load(),
              2 * g_sunCalls.load());
  return 0;
}
