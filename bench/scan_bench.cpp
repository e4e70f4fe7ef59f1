// scan_bench: the year scan against the bare cost of its ephemeris calls.
//
//   scan_bench [--repeat N] [YEAR [THREADS...]]
//
// Runs under TZ=UTC. Times, for one year (2013 unless given):
//   - the bare calls: swe_calc_ut for the Sun and the Moon at the Julian day
//     of every scanned minute (the December before the year and the year),
//     serially, nothing else;
//   - the same calls split over 2 threads (and each count given), the most
//     that threads can gain on the machine;
//   - ScanYear with 1 and 2 threads, and with each thread count given;
// and prints each wall-clock and processor time with its ratio to the bare
// calls. With --repeat the fastest of N runs is shown. On a busy machine the
// processor times are the steadier measure of the scan's own overhead. The scan reads the system clock every minute, as
// it does in the program.
#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The fastest of repeat runs (by wall time) and the processor time it took.
template <typename F>
Timing BestOf(int repeat, F run) {
  Timing best;
  for (int i = 0; i < repeat; ++i) {
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    run();
    const Timing t{Seconds(std::chrono::steady_clock::now() - start).count(),
                   ProcessCpuSeconds() - cpuStart};
    if (i == 0 || t.wall < best.wall) best = t;
  }
  return best;
}

Timing TimeBareCalls(const std::vector<double>& julianDays, int repeat, double& checksum) {
  return BestOf(repeat, [&] {
    double result[6];
    char errorText[256] = {};
    double sum = 0;
    for (const double jd : julianDays) {
      swe_calc_ut(jd, SE_SUN, lunokrai::kEphemerisFlags, result, errorText);
      sum += result[0];
      swe_calc_ut(jd, SE_MOON, lunokrai::kEphemerisFlags, result, errorText);
      sum += result[0];
    }
    checksum = sum;
  });
}

// The same calls split into equal consecutive parts, one thread each: the
// most that threads can gain on this machine.
Timing TimeBareCallsOnThreads(const std::vector<double>& julianDays, int threads, int repeat) {
  return BestOf(repeat, [&] {
    std::vector<std::thread> workers;
    std::vector<double> sums(threads);
    const size_t part = (julianDays.size() + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        double result[6];
        char errorText[256] = {};
        const size_t end = std::min(julianDays.size(), (t + 1) * part);
        double sum = 0;
        for (size_t i = t * part; i < end; ++i) {
          swe_calc_ut(julianDays[i], SE_SUN, lunokrai::kEphemerisFlags, result, errorText);
          sum += result[0];
          swe_calc_ut(julianDays[i], SE_MOON, lunokrai::kEphemerisFlags, result, errorText);
          sum += result[0];
        }
        sums[t] = sum;
      });
    }
    for (std::thread& w : workers) w.join();
  });
}

Timing TimeScan(int32_t year, int threads, int repeat, long& reports) {
  return BestOf(repeat, [&] {
    reports = 0;
    lunokrai::ScanOptions options;
    options.threads = threads;
    lunokrai::ScanYear(year, [&](const lunokrai::ScanEvent&) { ++reports; }, [] {}, options);
  });
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  int repeat = 1;
  int arg = 1;
  if (arg + 1 < argc && std::string(argv[arg]) == "--repeat") {
    repeat = std::max(1, std::atoi(argv[arg + 1]));
    arg += 2;
  }
  const int32_t year = arg < argc ? std::atoi(argv[arg++]) : 2013;
  std::vector<int> threadCounts = {1, 2};
  for (; arg < argc; ++arg) threadCounts.push_back(std::atoi(argv[arg]));

  const std::vector<double> julianDays = ScannedJulianDays(year);
  double checksum = 0;
  const Timing bare = TimeBareCalls(julianDays, repeat, checksum);
  std::printf("year %d, %zu minutes, %zu swe_calc_ut calls, best of %d\n", year,
              julianDays.size(), 2 * julianDays.size(), repeat);
  std::printf("%-22s %9s %9s %9s %9s\n", "", "wall s", "x bare", "cpu s", "x bare");
  std::printf("%-22s %9.3f %9.3f %9.3f %9.3f   (checksum %.6f)\n", "bare calls", bare.wall, 1.0,
              bare.cpu, 1.0, checksum);
  for (const int threads : threadCounts) {
    if (threads < 2) continue;
    const Timing split = TimeBareCallsOnThreads(julianDays, threads, repeat);
    const std::string name = "bare calls, " + std::to_string(threads) + " threads";
    std::printf("%-22s %9.3f %9.3f %9.3f %9.3f\n", name.c_str(), split.wall,
                split.wall / bare.wall, split.cpu, split.cpu / bare.cpu);
  }
  for (const int threads : threadCounts) {
    long reports = 0;
    const Timing scan = TimeScan(year, threads, repeat, reports);
    const std::string name =
        "ScanYear, " + std::to_string(threads) + " thread" + (threads == 1 ? "" : "s");
    std::printf("%-22s %9.3f %9.3f %9.3f %9.3f   (%ld reports)\n", name.c_str(), scan.wall,
                scan.wall / bare.wall, scan.cpu, scan.cpu / bare.cpu, reports);
  }
  return 0;
}
