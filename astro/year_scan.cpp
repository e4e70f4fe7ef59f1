// The year scan: every local minute of the year (and silently of the
// December before it) is put to the ephemeris and to the detection rules.
//
// The ephemeris work of coming days may run ahead on worker threads
// (DayLookAhead); detection, reports, day calls and errors always happen on
// the caller's thread, day by day and minute by minute in scan order, so the
// result does not depend on the number of threads.
#include "astro/year_scan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "astro/eclipses.h"
#include "astro/ephemeris.h"
#include "astro/units.h"
#include "astro/zone.h"
#include "astro/vector_state.h"

namespace lunokrai {

namespace {

// ---- What is scanned -------------------------------------------------------

// One local day of the scan: a day of the December before the year (the
// pre-scan) or of the year itself (the main scan).
struct ScanDay {
  int32_t year;
  int32_t month;
  int32_t day;
  bool main;
};

// The December of year - 1 (formed with 32-bit wrap, so the smallest year
// gives 2147483647), then every day of the year.
std::vector<ScanDay> ScanDays(int32_t year) {
  const auto previous = static_cast<int32_t>(static_cast<uint32_t>(year) - 1u);
  std::vector<ScanDay> days;
  days.reserve(31 + 366);
  for (int32_t day = 1; day <= MonthLength(previous, 12); ++day) {
    days.push_back(ScanDay{previous, 12, day, false});
  }
  for (int32_t month = 1; month <= 12; ++month) {
    for (int32_t day = 1; day <= MonthLength(year, month); ++day) {
      days.push_back(ScanDay{year, month, day, true});
    }
  }
  return days;
}

// One scanned minute with what the ephemeris said of it.
struct MinuteSample {
  Moment when;
  double sunLon;
  double moonLon;
  int32_t minuteOfDay;
  int64_t utSecond;  // the minute's start in Unix time
};

// The computed minutes of one day, in scan order. When failed is set, the
// next minute of the day failed: error holds the ephemeris' exception, or is
// empty when the Moment could not be built (the caller builds it again, so
// that the message follows the settings in force at that point of the scan).
struct DaySamples {
  std::vector<MinuteSample> minutes;
  bool failed = false;
  int32_t failedMinuteOfDay = 0;
  std::exception_ptr error;
  std::vector<LocalMinute> localMinutes;  // scratch, kept for its storage
};

// Fills out with the day's minutes: local minute, its Moment, the Julian day
// of its Universal Time and the two longitudes. Stops early, with nothing
// failed, when stop is raised. Touches no shared state but the ephemeris
// function, so it may run on any thread.
void ComputeDay(const Zone& zone, const ScanDay& day, DaySamples& out, const std::atomic<bool>& stop) {
  // The library's SSE code runs slowly after AVX code that left the upper
  // register halves dirty: in a worker, its creator's state that the new
  // thread inherited; in a serial scan, the callbacks of the day before.
  ClearUpperVectorState();
  out.minutes.clear();
  out.failed = false;
  out.error = nullptr;
  try {
    LocalMinutesOfDay(zone, day.year, day.month, day.day, out.localMinutes);
    if (!IsBuildableYear(day.year)) {
      out.failed = true;
      out.failedMinuteOfDay = out.localMinutes.front().minuteOfDay;
      return;
    }
    for (const LocalMinute& local : out.localMinutes) {
      if (stop.load(std::memory_order_relaxed)) return;
      out.failedMinuteOfDay = local.minuteOfDay;
      const Moment when = BuildMoment(day.year, day.month, day.day, local.minuteOfDay / 60,
                                      local.minuteOfDay % 60);
      const double jd = JulianDayUT(when, local.utcOffset);
      const double sunLon = PlanetLongitude(kSun, jd);
      const double moonLon = PlanetLongitude(kMoon, jd);
      out.minutes.push_back(MinuteSample{when, sunLon, moonLon, local.minuteOfDay, local.utSecond});
    }
  } catch (...) {
    out.failed = true;
    out.error = std::current_exception();
  }
}

// A day whose year the calendar cannot build fails at its first minute with
// BuildMoment's own error.
[[noreturn]] void ThrowUnbuildableMinute(const ScanDay& day, int32_t minuteOfDay) {
  BuildMoment(day.year, day.month, day.day, minuteOfDay / 60, minuteOfDay % 60);
  throw ConversionError("the calendar cannot build this day");  // not reached
}

// Raises, on the caller's thread, the failure that ended a day's samples.
[[noreturn]] void ThrowDayFailure(const ScanDay& day, const DaySamples& samples) {
  if (samples.error) std::rethrow_exception(samples.error);
  ThrowUnbuildableMinute(day, samples.failedMinuteOfDay);
}

// ---- Computing ahead -------------------------------------------------------

// The serial source: computes each day when it is asked for.
class DayOnDemand {
 public:
  explicit DayOnDemand(const Zone& zone) : zone_(zone) {}
  const DaySamples& Get(const std::vector<ScanDay>& days, size_t index) {
    ComputeDay(zone_, days[index], samples_, never_);
    return samples_;
  }
  void Release(size_t) {}

 private:
  const Zone& zone_;
  DaySamples samples_;
  std::atomic<bool> never_{false};
};

// Worker threads compute coming days into a ring of slots, at most one ring
// ahead of the day the caller is detecting. Workers wait on a condition
// variable when the ring is full. The destructor stops and joins them, so
// leaving the scan by any exception leaves no thread behind.
class DayLookAhead {
 public:
  DayLookAhead(const Zone& zone, const std::vector<ScanDay>& days, int workers)
      : zone_(zone), days_(days), slots_(2 * static_cast<size_t>(workers) + 2), holds_(slots_.size(), kNone) {
    try {
      for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~DayLookAhead() { Stop(); }
  DayLookAhead(const DayLookAhead&) = delete;
  DayLookAhead& operator=(const DayLookAhead&) = delete;

  // Blocks until the day is computed; the slot stays the caller's until Release.
  const DaySamples& Get(const std::vector<ScanDay>&, size_t index) {
    std::unique_lock lock(mutex_);
    dayReady_.wait(lock, [&] { return holds_[index % slots_.size()] == index; });
    return slots_[index % slots_.size()];
  }

  void Release(size_t index) {
    {
      std::lock_guard lock(mutex_);
      holds_[index % slots_.size()] = kNone;
      released_ = index + 1;
    }
    slotFree_.notify_all();
  }

 private:
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  void Work() {
    for (;;) {
      size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [&] {
          return stop_ || next_ >= days_.size() || next_ < released_ + slots_.size();
        });
        if (stop_ || next_ >= days_.size()) return;
        index = next_++;
      }
      DaySamples& slot = slots_[index % slots_.size()];
      ComputeDay(zone_, days_[index], slot, stop_);
      {
        std::lock_guard lock(mutex_);
        holds_[index % slots_.size()] = index;
        if (slot.failed) next_ = days_.size();  // the scan ends there
      }
      dayReady_.notify_one();
    }
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    slotFree_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  const Zone& zone_;
  const std::vector<ScanDay>& days_;
  std::vector<DaySamples> slots_;
  std::vector<size_t> holds_;  // per slot: the day it holds ready, or kNone
  std::mutex mutex_;
  std::condition_variable dayReady_;  // a slot became ready (the caller waits)
  std::condition_variable slotFree_;  // a slot became free or the scan stops
  size_t next_ = 0;                   // the next day to hand to a worker
  size_t released_ = 0;               // days the caller is done with
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// ---- Detection -------------------------------------------------------------

// The scanned minute's Universal Time in whole minutes since 1970.
int64_t UtMinuteOf(const MinuteSample& s) { return FloorDivide(s.utSecond, kSecondsPerMinute); }

// The moon's phase as a percentage of the full circle: 0 at new moon, 50 at
// full moon.
double PhaseOf(const MinuteSample& s) {
  return static_cast<double>(static_cast<long double>(Elongation(s.sunLon, s.moonLon)) * 100 /
                             360);
}

// The Sun's longitude lies in [90k, 90k + 0.0009) degrees: at or just after
// a solstice or equinox. Just before one the fraction is near 1.
bool IsSolarMinute(double sunLon) {
  return FractionalPart(static_cast<long double>(sunLon) / 90) < 0.00001L;
}

// The detection rules and their state, fed one minute at a time in scan
// order; reports go straight to onEvent.
class Detector {
 public:
  Detector(int32_t year, const OnScanEvent& onEvent, const ScanOptions& options,
           std::vector<Eclipse> eclipses)
      : year_(year), onEvent_(onEvent), options_(options), eclipses_(std::move(eclipses)) {}

  void Prescan(const MinuteSample& s) {
    const double phase = PhaseOf(s);
    if (IsSolarMinute(s.sunLon)) solarSeen_ = true;
    if (RoundToHundredths(phase) == 50) FixCrossQuarterIfDue(s);
  }

  void Scan(const ScanDay& day, const MinuteSample& s) {
    const double phase = PhaseOf(s);
    const double fullFrac = static_cast<double>(FractionalPart(static_cast<long double>(phase) / 50));
    const double hundredths = RoundToHundredths(phase);
    const int32_t hour = s.minuteOfDay / 60;
    const int32_t minute = s.minuteOfDay % 60;
    if (IsSolarMinute(s.sunLon)) SolarMinute(s);
    if (hundredths == 50) FullMoonMinute(s, fullFrac);
    if (hundredths == 0) NewMoonMinute(s, phase);
    if (IsCurrentMinute(day, hour, minute, UtMinuteOf(s))) {
      Report(ekNow, s, "", "", EventName(ekNow));
    }
    if (crossQuarterPending_ && UtMinuteOf(s) >= crossQuarterUtMinute_) CrossQuarterMinute(s);
    EclipseMinute(UtMinuteOf(s), [&] { return s; });
  }

  // A minute of the year from which no event window can be reached: the
  // solar, full-moon and new-moon tests cannot pass there, so only the tests
  // that need no ephemeris run, in their order. Its Moment is built only for
  // a report.
  void ScanWithoutSky(const ScanDay& day, const LocalMinute& m) {
    const int32_t hour = m.minuteOfDay / 60;
    const int32_t minute = m.minuteOfDay % 60;
    const int64_t utMinute = FloorDivide(m.utSecond, kSecondsPerMinute);
    const auto sample = [&] {
      return MinuteSample{BuildMoment(day.year, day.month, day.day, hour, minute), 0, 0, m.minuteOfDay,
                          m.utSecond};
    };
    if (IsCurrentMinute(day, hour, minute, utMinute)) Report(ekNow, sample(), "", "", EventName(ekNow));
    if (crossQuarterPending_ && utMinute >= crossQuarterUtMinute_) CrossQuarterMinute(sample());
    EclipseMinute(utMinute, sample);
  }

 private:
  // The first full-moon-window minute after a solstice or equinox fixes the
  // cross-quarter moment; while one is pending, later full moons do not move it.
  // The delay is elapsed time, counted in Universal Time, so that a clock
  // change in between does not move the holiday; its seconds are dropped.
  // Every minute of Universal Time is scanned, so the first scanned minute at
  // or after the moment's minute is that minute itself.
  void FixCrossQuarterIfDue(const MinuteSample& s) {
    if (!solarSeen_ || crossQuarterPending_) return;
    crossQuarterPending_ = true;
    crossQuarterUtMinute_ = FloorDivide(s.utSecond * kMillisecondsPerSecond + CrossQuarterDelay, kMillisecondsPerMinute);
  }

  void SolarMinute(const MinuteSample& s) {
    // 360 degrees is 0 degrees; the library keeps longitudes below 360.
    const int64_t k = ((RoundHalfEven(static_cast<long double>(s.sunLon) / 90) % 4) + 4) % 4;
    lastSolar_ = static_cast<int32_t>(k);
    solarSeen_ = true;
    const Holiday& h = SolarHolidaysOf(options_.place->hemisphere)[k];
    Report(ekSolar, s, HolidayName(h), h.Key, HolidayName(h));
  }

  // A full-moon window holds three to five minutes; the first starts full
  // moon N (fraction just under 1), the first at or after opposition
  // (fraction near 0) reports it again.
  void FullMoonMinute(const MinuteSample& s, double fullFrac) {
    FixCrossQuarterIfDue(s);
    if (WholeDaysBetween(s.when, lastFullMoon_) >= 1) {
      ++fullMoonCount_;
    } else if (!(fullFrac < bestFullFrac_)) {
      return;
    }
    lastFullMoon_ = s.when;
    bestFullFrac_ = fullFrac;
    Report(ekFullMoon, s, "", MoonKey(fullMoonCount_), EventName(ekFullMoon));
  }

  // The new-moon window holds only the minutes at or after conjunction
  // (before it the phase rounds to 100), so its first minute reports.
  void NewMoonMinute(const MinuteSample& s, double phase) {
    if (WholeDaysBetween(s.when, lastNewMoon_) >= 1) {
      ++newMoonCount_;
    } else if (!(phase < bestNewPhase_)) {
      return;
    }
    lastNewMoon_ = s.when;
    bestNewPhase_ = phase;
    Report(ekNewMoon, s, "", MoonKey(newMoonCount_), EventName(ekNewMoon));
  }

  // The clock is read afresh for each field, year first; the first
  // difference ends the test, so most minutes read it once. Where the clock
  // is turned back the local minute comes twice: the reading that matched the
  // minute, if it tells its instant, also picks the occurrence that holds it.
  bool IsCurrentMinute(const ScanDay& day, int32_t hour, int32_t minute, int64_t utMinute) const {
    if (!(ReadClock().local.year == day.year && ReadClock().local.month == day.month &&
          ReadClock().local.day == day.day && ReadClock().local.hour == hour)) {
      return false;
    }
    const ClockReading now = ReadClock();
    if (now.local.minute != minute) return false;
    return !now.instant || UtMinuteOfReading(now) == utMinute;
  }

  // The Universal-Time minute of the start of the reading's local minute:
  // its instant less the local seconds and milliseconds, as the scanned
  // minute's start is its local minute's.
  static int64_t UtMinuteOfReading(const ClockReading& now) {
    return FloorDivide(FloorDivide(*now.instant, kMillisecondsPerSecond) - now.local.second, kSecondsPerMinute);
  }

  ClockReading ReadClock() const {
    const Clock& clock = options_.clock ? options_.clock : CurrentClock();
    return clock();
  }

  void CrossQuarterMinute(const MinuteSample& s) {
    // After the December solstice comes the first holiday of the next year.
    const Holiday& h = CrossQuarterHolidaysOf(options_.place->hemisphere)[(lastSolar_ + 1) % 4];
    Report(ekCrossQuarter, s, HolidayName(h), h.Key, HolidayName(h));
    crossQuarterPending_ = false;
    solarSeen_ = false;
  }

  // Every eclipse whose greatest eclipse's minute is this Universal-Time
  // minute, in time order, numbered per kind. Every minute of the span is
  // scanned once, so each is met at its own minute.
  template <typename SampleOf>
  void EclipseMinute(int64_t utMinute, const SampleOf& sample) {
    while (nextEclipse_ < eclipses_.size() && FloorDivide(eclipses_[nextEclipse_].UtSecond, kSecondsPerMinute) == utMinute) {
      const EclipseType& type = *eclipses_[nextEclipse_++].Type;
      int32_t& count = type.Kind == ekLunarEclipse ? lunarEclipseCount_ : solarEclipseCount_;
      const std::string name = EclipseName(type);
      Report(type.Kind, sample(), name, EclipseKey(type.Kind, ++count), name, type.Type);
    }
  }

  // The label names the event: a holiday or an eclipse by its name, a moon
  // or the current minute by its kind's.
  void Report(ScanEventKind kind, const MinuteSample& s, std::string name, std::string key,
              std::string_view labelName, std::string type = "") {
    const Moment when = s.when;
    ScanEvent event;
    event.Kind = kind;
    event.When = when;
    event.UtMinute = UtMinuteOf(s);
    event.Angle = static_cast<double>(270.0L + 360.0L * MinuteOfYear(when) /
                                                   (static_cast<long double>(YearLength(year_)) * 1440));
    event.Name = std::move(name);
    event.Key = std::move(key);
    event.Type = std::move(type);
    event.Label = EventLabel(labelName, MomentText(when));
    if (onEvent_) onEvent_(event);
  }

  const int32_t year_;
  const OnScanEvent& onEvent_;
  const ScanOptions& options_;

  int32_t lastSolar_ = -1;  // solar index of the last ekSolar report
  bool solarSeen_ = false;  // a solar minute since the last cross-quarter report
  bool crossQuarterPending_ = false;
  int64_t crossQuarterUtMinute_ = 0;  // Unix minute of the pending cross-quarter moment
  int32_t fullMoonCount_ = 0;
  int32_t newMoonCount_ = 0;
  Moment lastFullMoon_ = 0;
  Moment lastNewMoon_ = 0;
  double bestFullFrac_ = 0;
  double bestNewPhase_ = 0;
  const std::vector<Eclipse> eclipses_;  // the year's, in time order
  size_t nextEclipse_ = 0;               // the first not yet reported
  int32_t lunarEclipseCount_ = 0;
  int32_t solarEclipseCount_ = 0;
};

// Detection over the days in order, taking each day's samples from source.
template <typename Source>
void RunScan(const std::vector<ScanDay>& days, Source& source, Detector& detector,
             const OnScanDay& onDay) {
  for (size_t i = 0; i < days.size(); ++i) {
    const ScanDay& day = days[i];
    if (day.main && onDay) onDay();
    const DaySamples& samples = source.Get(days, i);
    for (const MinuteSample& s : samples.minutes) {
      if (day.main) {
        detector.Scan(day, s);
      } else {
        detector.Prescan(s);
      }
    }
    if (samples.failed) ThrowDayFailure(day, samples);
    source.Release(i);
  }
}

// ---- Asking only where a window can be reached -------------------------------

// The distance from x to the interval [from, to] on a circle of the given
// circumference, either way round; 0 inside.
double DistanceOnCircle(double x, double from, double to, double circumference) {
  if (x >= from && x <= to) return 0;
  const double ahead = std::fmod(from - x + circumference, circumference);  // until the interval starts
  const double behind = std::fmod(x - to + circumference, circumference);   // since it ended
  return std::min(ahead, behind);
}

// Whole minutes of Universal Time after the sample's minute during which
// neither longitude can reach a window, moving either way at its bounded
// rate; at least 1 (the next minute is then asked).
int64_t MinutesOutOfReach(const MinuteSample& s) {
  const auto inRange = [](double longitude) { return longitude >= 0 && longitude < 360; };
  if (!inRange(s.sunLon) || !inRange(s.moonLon)) return 1;  // no bound holds for such values
  const double sun = DistanceOnCircle(std::fmod(s.sunLon, 90.0), 0, kSolarWindowWidth, 90) - kWindowMarginDegrees;
  const double elongation = Elongation(s.sunLon, s.moonLon);
  const double moon = std::min(DistanceOnCircle(elongation, 0, kMoonWindowHalfWidth, 360),
                               DistanceOnCircle(elongation, 180 - kMoonWindowHalfWidth,
                                                180 + kMoonWindowHalfWidth, 360)) -
                      kWindowMarginDegrees;
  const double days = std::min(sun / kSunDegreesPerDay, moon / kElongationDegreesPerDay);
  return std::max<int64_t>(1, static_cast<int64_t>(std::floor(days * 1440)));
}

// The fast scan, serial on the caller's thread: every scanned minute is
// passed through the tests that need no ephemeris, and the ephemeris is asked
// only at a minute from which a window may be reached within the minutes
// out of reach of the last one asked. The minute where the next question
// falls is asked at once, ahead of the minutes before it: if it fails (the
// end of the library's range), the scan goes back and asks every minute from
// there, so that a failure is met at its first minute with the same reports
// before it as in the exhaustive scan. The library's range is one stretch of
// time, so a minute that answers vouches for the minutes before it.
class FastScan {
 public:
  FastScan(const Zone& zone, Detector& detector) : zone_(zone), detector_(detector) {}

  void Run(const std::vector<ScanDay>& days, const OnScanDay& onDay) {
    for (const ScanDay& day : days) {
      if (day.main && onDay) onDay();
      ClearUpperVectorState();  // see ComputeDay
      LocalMinutesOfDay(zone_, day.year, day.month, day.day, minutes_);
      if (!IsBuildableYear(day.year)) ThrowUnbuildableMinute(day, minutes_.front().minuteOfDay);
      for (const LocalMinute& m : minutes_) {
        if (everyMinute_ || m.utSecond >= nextAskedUt_) {
          Asked(day, m);
        } else if (day.main) {
          detector_.ScanWithoutSky(day, m);
        }
      }
    }
  }

 private:
  void Asked(const ScanDay& day, const LocalMinute& m) {
    const MinuteSample s = SampleOf(day, m);
    if (day.main) {
      detector_.Scan(day, s);
    } else {
      detector_.Prescan(s);
    }
    if (!everyMinute_) PlanNextQuestion(s);
  }

  // The minute's sample, taken from the question asked ahead where that was
  // this very minute.
  MinuteSample SampleOf(const ScanDay& day, const LocalMinute& m) {
    const Moment when = BuildMoment(day.year, day.month, day.day, m.minuteOfDay / 60, m.minuteOfDay % 60);
    if (ahead_ && ahead_->utSecond == m.utSecond && ahead_->when == when) {
      const MinuteSample s = *ahead_;
      ahead_.reset();
      return s;
    }
    ahead_.reset();
    const double jd = JulianDayUT(when, m.utcOffset);
    return MinuteSample{when, PlanetLongitude(kSun, jd), PlanetLongitude(kMoon, jd), m.minuteOfDay, m.utSecond};
  }

  void PlanNextQuestion(const MinuteSample& s) {
    const int64_t minutes = MinutesOutOfReach(s);
    nextAskedUt_ = s.utSecond + minutes * 60;
    if (minutes == 1) return;  // asked in turn: a failure there is the first
    try {
      ahead_ = SampleAt(nextAskedUt_);
    } catch (...) {
      everyMinute_ = true;
    }
  }

  // The sample of the local minute that starts at the Unix time ut, as the
  // day's walk would give it.
  MinuteSample SampleAt(int64_t ut) const {
    const int64_t offset = zone_.UtcOffsetAt(ut);
    const DateTimeFields f = UniversalTimeFields(ut + offset);
    const Moment when = BuildMoment(f.year, f.month, f.day, f.hour, f.minute);
    const double jd = JulianDayUT(when, static_cast<int32_t>(offset));
    return MinuteSample{when, PlanetLongitude(kSun, jd), PlanetLongitude(kMoon, jd), f.hour * 60 + f.minute, ut};
  }

  const Zone& zone_;
  Detector& detector_;
  std::vector<LocalMinute> minutes_;     // the day's, kept for its storage
  int64_t nextAskedUt_ = INT64_MIN;      // the next minute to ask, in Unix time
  std::optional<MinuteSample> ahead_;    // that minute's sample, asked ahead
  bool everyMinute_ = false;             // a question ahead failed: ask every minute
};

// The Unix times of the year's first and last scanned minutes: the first
// minute of the first day and the last of the last day that the zone does
// not skip whole.
struct UtSpan {
  int64_t first;
  int64_t last;
};
UtSpan YearUtSpan(const Zone& zone, const std::vector<ScanDay>& days) {
  UtSpan span{0, -1};
  std::vector<LocalMinute> minutes;
  for (const ScanDay& day : days) {
    if (!day.main) continue;
    LocalMinutesOfDay(zone, day.year, day.month, day.day, minutes);
    if (minutes.empty()) continue;
    span.first = minutes.front().utSecond;
    break;
  }
  for (auto it = days.rbegin(); it != days.rend() && it->main; ++it) {
    LocalMinutesOfDay(zone, it->year, it->month, it->day, minutes);
    if (minutes.empty()) continue;
    span.last = minutes.back().utSecond;
    break;
  }
  return span;
}

// The year's eclipses; none for a year the calendar cannot build, whose scan
// fails before its first minute.
EclipseSearch YearEclipses(int32_t year, const Zone& zone, const std::vector<ScanDay>& days) {
  if (!IsBuildableYear(year)) return {};
  const UtSpan span = YearUtSpan(zone, days);
  return FindEclipses(span.first, span.last + 59);
}

int WorkerCount(const ScanOptions& options) {
  if (options.threads != 0) return options.threads;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Every day of the scan in the chosen mode.
void RunMode(const Zone& zone, const std::vector<ScanDay>& days, Detector& detector, const OnScanDay& onDay,
             const ScanOptions& options) {
  if (!options.exhaustive) {
    FastScan(zone, detector).Run(days, onDay);
    return;
  }
  const int workers = WorkerCount(options);
  if (workers <= 1) {
    DayOnDemand source(zone);
    RunScan(days, source, detector, onDay);
  } else {
    DayLookAhead source(zone, days, workers);
    RunScan(days, source, detector, onDay);
  }
}

// The options with their defaults filled in: the place, and the clock of
// its zone.
ScanOptions ResolvedOptions(const ScanOptions& given) {
  ScanOptions options = given;
  if (!options.place) options.place = DefaultPlace();
  if (!options.clock) options.clock = ClockInZone({}, options.place->zone);
  return options;
}

}  // namespace

void ScanYear(int32_t year, const OnScanEvent& onEvent, const OnScanDay& onDay,
              const ScanOptions& given) {
  const ScanOptions options = ResolvedOptions(given);
  const Zone& zone = options.place->zone;
  const std::vector<ScanDay> days = ScanDays(year);
  EclipseSearch eclipses = YearEclipses(year, zone, days);
  Detector detector(year, onEvent, options, std::move(eclipses.Eclipses));
  RunMode(zone, days, detector, onDay, options);
  // A failure of the eclipse search within the span: the scan itself did not
  // meet the library's limit first.
  if (!eclipses.Error.empty()) throw EphemerisError(eclipses.Error);
}

}  // namespace lunokrai
