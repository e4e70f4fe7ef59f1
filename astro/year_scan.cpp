// The year scan: every local minute of the year (and silently of the
// December before it) is put to the detection rules, in one loop over the
// minutes. The loop asks the ephemeris at every minute (the exhaustive scan)
// or only at the minutes from which an event window can be reached (the fast
// scan); the tests that need no ephemeris run at every minute where they can
// pass, and the minutes where none can are passed over in bulk.
#include "astro/year_scan.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "astro/eclipses.h"
#include "astro/ephemeris.h"
#include "astro/units.h"
#include "astro/scan_windows.h"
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
  // The library's speeds in longitude, degrees a day: the fast scan aims its
  // next question with them. NaN where none was given.
  double sunSpeed = 0;
  double moonSpeed = 0;
};

// The one place a minute is put to the ephemeris: its Moment, the Julian day
// of its Universal Time and the two longitudes, the Sun's first.
MinuteSample AskSky(Moment when, int32_t minuteOfDay, int32_t utcOffset, int64_t utSecond) {
  const double jd = JulianDayUT(when, utcOffset);
  const LongitudeAndSpeed sun = PlanetLongitudeAndSpeed(kSun, jd);
  const LongitudeAndSpeed moon = PlanetLongitudeAndSpeed(kMoon, jd);
  return MinuteSample{when, sun.longitude, moon.longitude, minuteOfDay, utSecond, sun.speed, moon.speed};
}

Moment MomentOf(const ScanDay& day, int32_t minuteOfDay) {
  return BuildMoment(day.year, day.month, day.day, minuteOfDay / 60, minuteOfDay % 60);
}

// A day whose year the calendar cannot build fails at its first minute with
// BuildMoment's own error.
[[noreturn]] void ThrowUnbuildableMinute(const ScanDay& day, int32_t minuteOfDay) {
  MomentOf(day, minuteOfDay);
  throw ConversionError("the calendar cannot build this day");  // not reached
}

// ---- Detection -------------------------------------------------------------

// The scanned minute's Universal Time in whole minutes since 1970.
int64_t UtMinuteOf(const MinuteSample& s) { return FloorDivide(s.utSecond, kSecondsPerMinute); }

// The moon's phase as a percentage of the full circle: 0 at new moon, 50 at
// full moon.
double PhaseOf(const MinuteSample& s) { return lunokrai::PhaseOf(s.sunLon, s.moonLon); }

// The current minute: the clock's last reading, kept while the wall clock
// has not left its minute. Reading the clock converts the time to local
// fields, which costs far more than the comparison; the answer changes only
// once a minute, so the reading is kept until the machine's steady clock has
// run out the rest of the reading's minute (what its seconds and
// milliseconds leave of it).
class CurrentMinute {
 public:
  explicit CurrentMinute(const ScanOptions& options) : options_(options) {}

  // Whether the scanned minute is the current one: year, month, day, hour
  // and minute equal the reading's and, where the reading tells its instant,
  // the scanned minute holds it (a turned-back clock repeats the local
  // minute).
  bool Matches(const ScanDay& day, int32_t hour, int32_t minute, int64_t utMinute) {
    const ClockReading& now = Reading();
    if (!(now.local.year == day.year && now.local.month == day.month && now.local.day == day.day &&
          now.local.hour == hour && now.local.minute == minute)) {
      return false;
    }
    return !now.instant || UtMinuteOfReading(now) == utMinute;
  }

  // Whether any minute of the day can be the current one while the day is
  // scanned: the day of the reading, or the day after it, which the wall
  // clock reaches if it passes midnight meanwhile. The reading is brought up
  // to date first; a day's scan takes milliseconds, not a day.
  bool MayFallOn(const ScanDay& day) {
    const ClockReading& now = Reading();
    const int64_t today = DaysFromCivil(now.local.year, now.local.month, now.local.day);
    const int64_t scanned = DaysFromCivil(day.year, day.month, day.day);
    return scanned == today || scanned == today + 1;
  }

 private:
  using Steady = std::chrono::steady_clock;

  const ClockReading& Reading() {
    const Steady::time_point now = Steady::now();
    if (!reading_ || now >= minuteEnds_) {
      const Clock& clock = options_.clock ? options_.clock : CurrentClock();
      const ClockReading fresh = clock();
      // A clock that tells what it told before does not follow the wall
      // clock (a stopped one): its next minute is a whole minute away.
      const bool same = reading_ && fresh.local == reading_->local && fresh.instant == reading_->instant;
      reading_ = fresh;
      const int64_t intoMinute = same ? 0 : fresh.local.second * kMillisecondsPerSecond + fresh.local.millisecond;
      minuteEnds_ = now + std::chrono::milliseconds(std::max<int64_t>(1, kMillisecondsPerMinute - intoMinute));
    }
    return *reading_;
  }

  // The Universal-Time minute of the start of the reading's local minute:
  // its instant less the local seconds and milliseconds, as the scanned
  // minute's start is its local minute's.
  static int64_t UtMinuteOfReading(const ClockReading& now) {
    return FloorDivide(FloorDivide(*now.instant, kMillisecondsPerSecond) - now.local.second, kSecondsPerMinute);
  }

  const ScanOptions& options_;
  std::optional<ClockReading> reading_;
  Steady::time_point minuteEnds_{};
};

// The detection rules and their state, fed one minute at a time in scan
// order; reports go straight to onEvent.
class Detector {
 public:
  Detector(int32_t year, const OnScanEvent& onEvent, const ScanOptions& options,
           std::vector<Eclipse> eclipses)
      : year_(year), onEvent_(onEvent), options_(options), currentMinute_(options), eclipses_(std::move(eclipses)) {}

  void Prescan(const MinuteSample& s) {
    const double phase = PhaseOf(s);
    if (InSolarWindow(s.sunLon)) solarSeen_ = true;
    if (InMoonWindow(phase, kFullMoonPhase)) FixCrossQuarterIfDue(s);
  }

  void Scan(const ScanDay& day, const MinuteSample& s) {
    const double phase = PhaseOf(s);
    const double fullFrac = static_cast<double>(FractionalPart(static_cast<long double>(phase) / 50));
    const int32_t hour = s.minuteOfDay / 60;
    const int32_t minute = s.minuteOfDay % 60;
    if (InSolarWindow(s.sunLon)) SolarMinute(s);
    if (InMoonWindow(phase, kFullMoonPhase)) FullMoonMinute(s, fullFrac);
    if (InMoonWindow(phase, kNewMoonPhase)) NewMoonMinute(s, phase);
    if (currentMinute_.Matches(day, hour, minute, UtMinuteOf(s))) {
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
      return MinuteSample{MomentOf(day, m.minuteOfDay), 0, 0, m.minuteOfDay, m.utSecond};
    };
    if (currentMinute_.Matches(day, hour, minute, utMinute)) Report(ekNow, sample(), "", "", EventName(ekNow));
    if (crossQuarterPending_ && utMinute >= crossQuarterUtMinute_) CrossQuarterMinute(sample());
    EclipseMinute(utMinute, sample);
  }

  // The first Unix second at which a test that needs no ephemeris can pass
  // but for the current-minute test (MayBeCurrentDay): a pending
  // cross-quarter moment's minute or the next eclipse's.
  int64_t NextSkyFreeUt() const {
    int64_t next = INT64_MAX;
    if (crossQuarterPending_) next = crossQuarterUtMinute_ * kSecondsPerMinute;
    if (nextEclipse_ < eclipses_.size()) next = std::min(next, FloorDivide(eclipses_[nextEclipse_].UtSecond, kSecondsPerMinute) * kSecondsPerMinute);
    return next;
  }

  bool MayBeCurrentDay(const ScanDay& day) { return currentMinute_.MayFallOn(day); }

  // What of the moon's windows a minute after s can still report in, in
  // their current passes; the fast scan reaches only for that. Within a
  // pass a minute reports only with a smaller measure than the pass's last
  // report (MoonMinute), or a whole day of local time after it, which cannot
  // pass while the zone's offset holds (the caller makes sure it does). The
  // elongation grows from minute to minute, and each measure with it: the
  // new moon's phase; the full moon's fraction up to opposition, where it
  // falls to 0 and grows again. So a new-moon pass that has reported can
  // report no more; a full-moon pass that has reported before opposition
  // can only from opposition on, and after it no more. A full-moon minute
  // also fixes a cross-quarter moment where a solar minute has come since
  // the last; every full-moon minute asked has tried, and a solar minute is
  // always asked and tries at its own minute, so none passed over could.
  MoonWindowsOpen OpenMoonWindows(const MinuteSample& s) const {
    MoonWindowsOpen open;
    const int64_t utMinute = UtMinuteOf(s);
    if (ReportedInThisPass(fullMoon_, utMinute)) {
      // Before opposition the fraction is just under 1, after it just over 0.
      open.fullMoon = fullMoon_.best >= 0.5 ? WindowPart::kFromCentre : WindowPart::kNone;
    }
    if (ReportedInThisPass(newMoon_, utMinute)) open.newMoon = WindowPart::kNone;
    return open;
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

  // What a moon's window keeps between its minutes: the moons counted, the
  // minute it last reported and the measure that minute had.
  struct MoonWindowState {
    int32_t count = 0;
    Moment last = 0;
    double best = 0;
    int64_t lastUtMinute = INT64_MIN;  // the last report's, in Universal Time
  };

  // Whether the window's last report fell in its pass that the minute at ut
  // belongs to: a pass takes under six minutes (the window is 0.036 degrees
  // wide and the elongation moves at least 10 degrees a day), the next comes
  // a lunation later, so a report within the hour before is of this pass.
  static bool ReportedInThisPass(const MoonWindowState& window, int64_t utMinute) {
    constexpr int64_t kPassMinutes = 60;
    return window.lastUtMinute != INT64_MIN && utMinute >= window.lastUtMinute &&
           utMinute - window.lastUtMinute < kPassMinutes;
  }

  // A minute in a moon's window: a whole day after the last report starts the
  // next moon; within that day a minute reports again only with a smaller
  // measure.
  void MoonMinute(ScanEventKind kind, MoonWindowState& window, const MinuteSample& s, double measure) {
    if (WholeDaysBetween(s.when, window.last) >= 1) {
      ++window.count;
    } else if (!(measure < window.best)) {
      return;
    }
    window.last = s.when;
    window.best = measure;
    window.lastUtMinute = UtMinuteOf(s);
    Report(kind, s, "", MoonKey(window.count), EventName(kind));
  }

  // A full-moon window holds three to five minutes; the first starts full
  // moon N (fraction just under 1), the first at or after opposition
  // (fraction near 0) reports it again.
  void FullMoonMinute(const MinuteSample& s, double fullFrac) {
    FixCrossQuarterIfDue(s);
    MoonMinute(ekFullMoon, fullMoon_, s, fullFrac);
  }

  // The new-moon window holds only the minutes at or after conjunction
  // (before it the phase rounds to 100), so its first minute reports.
  void NewMoonMinute(const MinuteSample& s, double phase) { MoonMinute(ekNewMoon, newMoon_, s, phase); }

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
  CurrentMinute currentMinute_;

  int32_t lastSolar_ = -1;  // solar index of the last ekSolar report
  bool solarSeen_ = false;  // a solar minute since the last cross-quarter report
  bool crossQuarterPending_ = false;
  int64_t crossQuarterUtMinute_ = 0;  // Unix minute of the pending cross-quarter moment
  MoonWindowState fullMoon_;
  MoonWindowState newMoon_;
  const std::vector<Eclipse> eclipses_;  // the year's, in time order
  size_t nextEclipse_ = 0;               // the first not yet reported
  int32_t lunarEclipseCount_ = 0;
  int32_t solarEclipseCount_ = 0;
};

// ---- The loop over the minutes ------------------------------------------------

// Every day of the scan, minute by minute in scan order, under one of two
// policies: ask the ephemeris at every minute (exhaustive), or only at the
// minutes from which an event window can be reached (fast). The fast scan
// asks the minute where its next question falls at once, ahead of the
// minutes before it: if that fails (the end of the library's range), the
// scan goes back and asks every minute from there, so that a failure is met
// at its first minute with the same reports before it as in the exhaustive
// scan. The library's range is one stretch of time, so a minute that answers
// vouches for the minutes before it.
class MinuteLoop {
 public:
  MinuteLoop(const Zone& zone, Detector& detector, bool exhaustive)
      : zone_(zone), localDays_(zone), detector_(detector), everyMinute_(exhaustive) {}

  void Run(const std::vector<ScanDay>& days, const OnScanDay& onDay) {
    for (const ScanDay& day : days) {
      if (day.main && onDay) onDay();
      // The library's SSE code runs slowly after AVX code that left the
      // upper register halves dirty: here, the callbacks of the day before.
      ClearUpperVectorState();
      localDays_.RunsOf(day.year, day.month, day.day, runs_);
      if (!IsBuildableYear(day.year)) ThrowUnbuildableMinute(day, runs_.front().firstMinuteOfDay);
      RunDay(day);
    }
  }

 private:
  void RunDay(const ScanDay& day) {
    const bool mayBeNow = day.main && detector_.MayBeCurrentDay(day);
    for (const LocalRun& run : runs_) {
      int32_t i = 0;
      while (i < run.count) {
        const LocalMinute m = run.Minute(i);
        if (everyMinute_ || m.utSecond >= nextAskedUt_) {
          Asked(day, m);
          ++i;
          continue;
        }
        // Without the sky only the current-minute, cross-quarter and eclipse
        // tests can pass, and only in the main scan; the minutes before the
        // next at which one can are passed over together.
        const int64_t until = std::min(nextAskedUt_, day.main ? detector_.NextSkyFreeUt() : INT64_MAX);
        if (mayBeNow || m.utSecond >= until) {
          if (day.main) detector_.ScanWithoutSky(day, m);
          ++i;
          continue;
        }
        i = FirstMinuteFrom(run, until);
      }
    }
  }

  // The index of the run's first minute that starts at or after the Unix
  // time ut, or its count where none does.
  static int32_t FirstMinuteFrom(const LocalRun& run, int64_t ut) {
    if (ut <= run.firstUtSecond) return 0;
    const int64_t minutes = (ut - run.firstUtSecond + 59) / 60;
    return minutes >= run.count ? run.count : static_cast<int32_t>(minutes);
  }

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
    const Moment when = MomentOf(day, m.minuteOfDay);
    if (ahead_ && ahead_->utSecond == m.utSecond && ahead_->when == when) {
      const MinuteSample s = *ahead_;
      ahead_.reset();
      return s;
    }
    ahead_.reset();
    return AskSky(when, m.minuteOfDay, m.utcOffset, m.utSecond);
  }

  void PlanNextQuestion(const MinuteSample& s) {
    const int64_t minutes = MinutesUntilReachable(s, OpenMoonWindows(s));
    nextAskedUt_ = s.utSecond + minutes * 60;
    if (minutes == 1) return;  // asked in turn: a failure there is the first
    try {
      ahead_ = SampleAt(nextAskedUt_);
    } catch (...) {
      everyMinute_ = true;
    }
  }

  // What of the moon's windows the minutes after s can report in
  // (Detector::OpenMoonWindows) where the zone's offset holds for an hour
  // either side of s, which holds a window's pass; else the whole windows.
  MoonWindowsOpen OpenMoonWindows(const MinuteSample& s) const {
    const MoonWindowsOpen open = detector_.OpenMoonWindows(s);
    if (open.fullMoon == WindowPart::kWhole && open.newMoon == WindowPart::kWhole) return open;
    const int64_t from = s.utSecond - kSecondsPerHour;
    if (zone_.NextOffsetChange(from, zone_.UtcOffsetAt(from), s.utSecond + kSecondsPerHour)) return {};
    return open;
  }

  // The minutes from s to the first minute at which the Sun's longitude or
  // the elongation can be in a window, or in the part of a moon's window
  // that is open (astro/scan_windows.h), each bounded by its own motion and
  // by its rate at s.
  static int64_t MinutesUntilReachable(const MinuteSample& s, const MoonWindowsOpen& open) {
    const auto inRange = [](double longitude) { return longitude >= 0 && longitude < 360; };
    if (!inRange(s.sunLon) || !inRange(s.moonLon)) return 1;  // no bound holds for such values
    const double elongation = Elongation(s.sunLon, s.moonLon);
    return std::min(MinutesOutOfReach(SolarReach(s.sunLon), kSunMotion, RateFromSpeed(s.sunSpeed, kSunMotion)),
                    MinutesOutOfReach(MoonReach(elongation, open), kElongationMotion,
                                      RateFromSpeed(s.moonSpeed - s.sunSpeed, kElongationMotion)));
  }

  // The sample of the local minute that starts at the Unix time ut, as the
  // day's walk would give it.
  MinuteSample SampleAt(int64_t ut) const {
    const int64_t offset = zone_.UtcOffsetAt(ut);
    const DateTimeFields f = UniversalTimeFields(ut + offset);
    const Moment when = BuildMoment(f.year, f.month, f.day, f.hour, f.minute);
    return AskSky(when, f.hour * 60 + f.minute, static_cast<int32_t>(offset), ut);
  }

  const Zone& zone_;
  LocalDays localDays_;  // the days in scan order, each instant's offset asked once
  Detector& detector_;
  bool everyMinute_;                   // exhaustive, or a question ahead failed
  std::vector<LocalRun> runs_;         // the day's minutes, kept for its storage
  int64_t nextAskedUt_ = INT64_MIN;    // the next minute to ask, in Unix time
  std::optional<MinuteSample> ahead_;  // that minute's sample, asked ahead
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
  MinuteLoop(zone, detector, options.exhaustive).Run(days, onDay);
  // A failure of the eclipse search within the span: the scan itself did not
  // meet the library's limit first.
  if (!eclipses.Error.empty()) throw EphemerisError(eclipses.Error);
}

}  // namespace lunokrai
