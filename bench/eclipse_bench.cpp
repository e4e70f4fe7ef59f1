// eclipse_bench: the cost of a year's eclipse search.
//
//   eclipse_bench [--repeat N] [YEAR...]
//
// For each year (by default 2013, 2024, 2027, 2029, 2038 and 3002) searches
// the eclipses of the year under UTC (FindEclipses over the year's minutes)
// N times (5 unless given) and prints the number of eclipses, the fastest
// wall-clock and processor time of a search of the whole year, and the
// fastest processor time of the same year found by the library's whole
// searches (FindEclipsesWithWholeSearches, the reference), in interleaved
// runs. The first search of the process is not timed (the library's first
// call sets up its tables).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "astro/eclipses.h"
#include "bench/cpu_time.h"

namespace {

int64_t UnixSecondOfYearStart(int32_t year) {
  const int64_t y = year + 4799, jdn = 1 + 306 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;  // 1 January
  return (jdn - 2440588) * 86400;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  std::vector<int32_t> years;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      years.push_back(static_cast<int32_t>(std::atoi(argv[i])));
    }
  }
  if (years.empty()) years = {2013, 2024, 2027, 2029, 2038, 3002};
  lunokrai::FindEclipses(UnixSecondOfYearStart(2000), UnixSecondOfYearStart(2001) - 1);
  std::printf("year  eclipses  wall ms  cpu ms  whole searches cpu ms\n");
  for (const int32_t year : years) {
    const int64_t from = UnixSecondOfYearStart(year), to = UnixSecondOfYearStart(year + 1) - 1;
    double bestWall = 1e300, bestCpu = 1e300, bestWholeCpu = 1e300;
    size_t count = 0;
    for (int r = 0; r < repeat; ++r) {
      const auto wall0 = std::chrono::steady_clock::now();
      const double cpu0 = lunokrai::bench::CpuSeconds();
      count = lunokrai::FindEclipses(from, to).Eclipses.size();
      bestCpu = std::min(bestCpu, lunokrai::bench::CpuSeconds() - cpu0);
      bestWall = std::min(bestWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
      const double wholeCpu0 = lunokrai::bench::CpuSeconds();
      lunokrai::FindEclipsesWithWholeSearches(from, to);
      bestWholeCpu = std::min(bestWholeCpu, lunokrai::bench::CpuSeconds() - wholeCpu0);
    }
    std::printf("%4d  %8zu  %7.1f  %6.1f  %21.1f\n", year, count, bestWall * 1e3, bestCpu * 1e3, bestWholeCpu * 1e3);
  }
  return 0;
}
