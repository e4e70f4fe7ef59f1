// Лунокрай benchmarks — the processor time the process has used so far.
#pragma once

#include <time.h>

namespace lunokrai::bench {

// Seconds of processor time used by the whole process (every thread).
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace lunokrai::bench
