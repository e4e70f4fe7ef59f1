// Лунокрай — units of time and the years the scan takes, each stated once.
// No Qt.
#pragma once

#include <cstdint>

namespace lunokrai {

inline constexpr int64_t kSecondsPerMinute = 60;
inline constexpr int64_t kSecondsPerHour = 3'600;
inline constexpr int64_t kSecondsPerDay = 86'400;
inline constexpr int64_t kMillisecondsPerSecond = 1'000;
inline constexpr int64_t kMillisecondsPerMinute = 60'000;
inline constexpr int64_t kMillisecondsPerHour = 3'600'000;
inline constexpr int64_t kMillisecondsPerDay = 86'400'000;

// a / b rounded towards minus infinity (C++'s division rounds towards zero),
// so that an instant before 1970 falls in the minute or day that holds it.
// b must not be 0.
constexpr int64_t FloorDivide(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The years the scan takes: from the first the calendar can hold with its
// December before it (1 is the calendar's first year) to the last within the
// ephemeris library's range for the Moon. Outside them the scan fails.
inline constexpr int32_t kFirstScanYear = 2;
inline constexpr int32_t kLastScanYear = 3002;

}  // namespace lunokrai
