// Лунокрай — zones as values: which local minutes of a day exist in a zone
// and how far each lies from Universal Time.
//
// A Zone is loaded once by its user and then given to whatever needs zone
// rules (the scan, the calendar's conversion of a stored year). Two kinds:
//
// - The system's zone (Zone::System): TZ if set, else /etc/localtime, read
//   by the C library when the zone is loaded (tzset), so whatever TZ holds
//   behaves as the C library says: a name, a POSIX rule
//   ("EST5EDT,M3.2.0,M11.1.0", "<+14>-14"), or an unknown value, which the C
//   library reads as UTC. Its offsets come from localtime_r, that is from
//   process-wide state: the rules that the last tzset loaded. Loading it calls
//   tzset again, so do not load it while another thread converts times with a
//   system zone whose TZ differs.
// - A named zone (Zone::Named): an IANA name of the system's zone database
//   ("Europe/Moscow"), read through cctz. Its rules are the value's own: it
//   reads no process-wide state, so scans of different named zones may run at
//   once in one process. An unknown name is an error, never UTC.
//
// Years where zone rules give no answer: outside the calendar's years 1 to
// 9999 every minute of a day appears once at offset 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/moment.h"

namespace lunokrai {

// A zone name that the zone database does not know. what() names the zone.
class UnknownZoneError : public std::runtime_error {
 public:
  explicit UnknownZoneError(const std::string& name);
  const std::string& ZoneName() const { return name_; }

 private:
  std::string name_;
};

class ZoneRules;

class Zone {
 public:
  // The system's zone, with TZ read now (tzset). Cannot fail.
  static Zone System();
  // A zone of the zone database by its IANA name. Throws UnknownZoneError
  // for a name it does not hold, an empty one included.
  static Zone Named(const std::string& name);

  // The IANA name given, or for the system zone the name it resolves to:
  // TZ's value (a leading ':' dropped) where TZ is set, else the zone file
  // that /etc/localtime links to ("Europe/Berlin"), else "UTC" for a system
  // with neither. Cannot fail.
  const std::string& Name() const;
  bool IsSystem() const;

  // The offset east of Greenwich, in seconds, at the Unix time t; 0 where the
  // rules cannot convert. Cannot fail.
  int64_t UtcOffsetAt(int64_t utSecond) const;

  // The first second in (from, until] at which the offset differs from
  // offsetAtFrom, or nothing. Cannot fail.
  std::optional<int64_t> NextOffsetChange(int64_t from, int64_t offsetAtFrom, int64_t until) const;

 private:
  friend class LocalDays;
  explicit Zone(std::shared_ptr<const ZoneRules> rules) : rules_(std::move(rules)) {}
  std::shared_ptr<const ZoneRules> rules_;  // immutable, shared by copies
};

// One local minute of a day as it occurs on the time line.
struct LocalMinute {
  int32_t minuteOfDay = 0;  // 0 to 1439, local wall-clock time
  int32_t utcOffset = 0;    // seconds east of Greenwich in force at that instant
  int64_t utSecond = 0;     // its start in Universal Time: seconds since 1970-01-01 00:00 UT
};

// A run of local minutes of a day at one offset, one minute apart on the
// time line: minute i of the run is minuteOfDay first + i, starting at
// Universal Time firstUtSecond + 60 i.
struct LocalRun {
  int32_t firstMinuteOfDay = 0;
  int32_t count = 0;
  int32_t utcOffset = 0;
  int64_t firstUtSecond = 0;

  LocalMinute Minute(int32_t i) const {
    return LocalMinute{firstMinuteOfDay + i, utcOffset, firstUtSecond + int64_t{i} * 60};
  }
};

// Replaces out with the local minutes of the day year-month-day in the zone,
// in order of Universal Time: a minute that a turned-back clock repeats
// appears twice, a minute that a turned-forward clock skips does not appear
// (a whole skipped day leaves out empty). Transitions are found to the
// second. For a year outside 1 to 9999 every minute appears once at offset 0.
// Each minute carries the Universal Time it starts at, offset included.
// Reuses out's storage. Cannot fail but for allocation.
void LocalMinutesOfDay(const Zone& zone, int32_t year, int32_t month, int32_t day,
                       std::vector<LocalMinute>& out);

// The local days of one zone, asked for one after another as a scan does:
// each gives exactly what LocalMinutesOfDay gives, but the offsets the zone
// told are kept, so that neighbouring days, whose margins of 26 hours either
// side overlap, ask the zone once for most instants (for the system zone,
// each answer is a conversion by the C library). Any order of days gives the
// same minutes; rising order saves the most.
class LocalDays {
 public:
  explicit LocalDays(const Zone& zone);
  void MinutesOf(int32_t year, int32_t month, int32_t day, std::vector<LocalMinute>& out);
  // The same minutes as runs at one offset each, in the same order: a scan
  // walks them without building half a million minutes a year.
  void RunsOf(int32_t year, int32_t month, int32_t day, std::vector<LocalRun>& out);

 private:
  int64_t OffsetAt(int64_t utSecond);

  // An offset the rules told, kept in the slot of its hour of Universal
  // Time: a day and its margins span 76 hours, fewer than the slots, so the
  // hourly probes of neighbouring days never push out one another; a second
  // that finds its slot taken by another is asked again.
  struct KnownOffset {
    bool known = false;
    int64_t utSecond = 0;
    int64_t offset = 0;
  };
  Zone zone_;
  std::array<KnownOffset, 128> known_{};
};

// The instants, in seconds since 1970-01-01 00:00 UT (Unix time), at which
// the zone's wall clock shows year-month-day hour:minute:00, earliest first:
// one for an ordinary minute, two for a minute that a turned-back clock
// repeats, none for a minute that a turned-forward clock skips. Outside the
// years 1 to 9999, and for fields that name no minute of the day, gives
// nothing. Cannot fail but for allocation.
std::vector<int64_t> UniversalTimesOfLocalMinute(const Zone& zone, int32_t year, int32_t month,
                                                 int32_t day, int32_t hour, int32_t minute);

// ---- The current minute in a zone ------------------------------------------------

// A clock whose readings are those of base (CurrentClock() when empty, looked
// up at each reading) re-expressed in the zone: the instant of the reading
// shown on the zone's wall clock. A reading that tells no instant (a test's
// fixed local fields) passes unchanged, as it does for the system zone, whose
// clocks already read TZ's local fields. Cannot fail.
Clock ClockInZone(Clock base, const Zone& zone);

// The current local time in the zone as a Moment: CurrentLocalTime() for the
// system's zone, else CurrentClock()'s reading re-expressed (ClockInZone).
// Cannot fail for a clock of the calendar's years.
Moment LocalTimeIn(const Zone& zone);

// The reading's instant in Unix seconds; for a reading of local fields alone,
// the first instant at which the system zone's clock shows them (their UT
// reading where it never does). Cannot fail.
int64_t UtSecondOfReading(const ClockReading& reading);

// ---- The zone database ---------------------------------------------------------------

// Every name of the system's zone database (zones and their links), sorted:
// read from tzdata.zi in $TZDIR, else /usr/share/zoneinfo, where zic's
// source lists them all; zone1970.tab's names where there is no tzdata.zi;
// nothing where neither can be read. "Factory", which names no place, is
// left out. Cannot fail but for allocation.
std::vector<std::string> ZoneDatabaseNames();

// The database's own name of the zone that name denotes: for a link (an
// alias such as Asia/Calcutta or Europe/Kiev) the zone it links to
// (Asia/Kolkata, Europe/Kyiv), followed through links to links, as the "L"
// lines of tzdata.zi in $TZDIR, else /usr/share/zoneinfo, say; the name
// itself for a zone's own name, for a name the database does not hold (a
// POSIX rule, an unknown name), for a link in a cycle, and where tzdata.zi
// cannot be read. tzdata.zi is zic's source of the zone files beside it, so
// it tells the links of those very files on any platform. Two names denote
// the same zone exactly when their canonical names are equal. Cannot fail
// but for allocation.
std::string CanonicalZoneName(const std::string& name);

// A zone the database names for a country (or, for "UTC", none): name is
// the canonical name, country the country's English name (iso3166.tab; the
// two-letter code where the table lacks it, "" for UTC).
struct ListedZone {
  std::string name;
  std::string country;
  friend bool operator==(const ListedZone&, const ListedZone&) = default;
};

// The canonical zones, one for each line of zone.tab (zone1970.tab where
// there is no zone.tab: a zone shared by countries is the first country's),
// in $TZDIR, else /usr/share/zoneinfo, sorted by name, and "UTC" first: the
// zones a person picks from, without the database's backward-compatible
// aliases. Nothing where neither table can be read. Cannot fail but for
// allocation.
std::vector<ListedZone> CanonicalZones();

// An offset east of Greenwich as "UTC+hh:mm" or "UTC-hh:mm" ("UTC+00:00" for
// none); seconds are dropped. Cannot fail.
std::string UtcOffsetText(int64_t offsetSeconds);

}  // namespace lunokrai
