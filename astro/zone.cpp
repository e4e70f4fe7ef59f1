// Local days on the Universal Time line: the system's zone from the
// platform's rules, named zones from cctz.
#include "astro/zone.h"

#include <cctz/time_zone.h>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "astro/moment.h"
#include "astro/units.h"
#include "astro/platform/system_time.h"

namespace lunokrai {

// The offset at a Unix second as the rules give it, possibly remembered from
// an earlier question (LocalDays).
using OffsetLookup = std::function<int64_t(int64_t)>;

// The rules behind a Zone: immutable once made, so copies share them.
class ZoneRules {
 public:
  explicit ZoneRules(std::string name) : name_(std::move(name)) {}
  virtual ~ZoneRules() = default;
  virtual bool IsSystem() const = 0;
  virtual int64_t OffsetAt(int64_t utSecond) const = 0;
  // Asks offsetAt, never OffsetAt itself, for every offset it needs.
  virtual std::optional<int64_t> NextChange(int64_t from, int64_t offsetAtFrom, int64_t until,
                                            const OffsetLookup& offsetAt) const = 0;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

namespace {

// No zone's offset reaches this far, local mean times of old dates included
// (POSIX TZ strings stop at 24:59:59), so the UT instants of a local day lie
// within this margin around it.
constexpr int64_t kOffsetMargin = 26 * kSecondsPerHour;

// The platform's rules for the system zone, as they were last loaded.
// Transitions are found by probing an hour at a time and bisecting to the
// second, since the C library cannot list them.
class SystemRules final : public ZoneRules {
 public:
  using ZoneRules::ZoneRules;
  bool IsSystem() const override { return true; }

  int64_t OffsetAt(int64_t utSecond) const override {
    return platform::SystemLocalTimeAt(utSecond).utcOffset;
  }

  std::optional<int64_t> NextChange(int64_t from, int64_t offsetAtFrom, int64_t until,
                                    const OffsetLookup& offsetAt) const override {
    for (int64_t probe = from; probe < until;) {
      const int64_t next = std::min(probe + kSecondsPerHour, until);
      if (offsetAt(next) != offsetAtFrom) return Bisect(probe, next, offsetAtFrom, offsetAt);
      probe = next;
    }
    return std::nullopt;
  }

 private:
  // The first second in (known, changed] whose offset differs from known's,
  // where offset(known) == offset and offset(changed) != offset.
  static int64_t Bisect(int64_t known, int64_t changed, int64_t offset, const OffsetLookup& offsetAt) {
    while (changed - known > 1) {
      const int64_t middle = known + (changed - known) / 2;
      if (offsetAt(middle) == offset) {
        known = middle;
      } else {
        changed = middle;
      }
    }
    return changed;
  }
};

using Seconds = cctz::time_point<cctz::seconds>;

Seconds ToTimePoint(int64_t utSecond) { return Seconds(cctz::seconds(utSecond)); }

// A zone of the database through cctz, which lists its transitions.
class NamedRules final : public ZoneRules {
 public:
  NamedRules(std::string name, cctz::time_zone zone) : ZoneRules(std::move(name)), zone_(zone) {}
  bool IsSystem() const override { return false; }

  int64_t OffsetAt(int64_t utSecond) const override {
    return zone_.lookup(ToTimePoint(utSecond)).offset;
  }

  // A transition may change only the abbreviation or the daylight flag; such
  // transitions are passed over.
  std::optional<int64_t> NextChange(int64_t from, int64_t offsetAtFrom, int64_t until,
                                    const OffsetLookup& offsetAt) const override {
    Seconds after = ToTimePoint(from);
    cctz::time_zone::civil_transition transition{};
    while (zone_.next_transition(after, &transition)) {
      const Seconds at = zone_.lookup(transition.to).trans;
      const int64_t second = at.time_since_epoch().count();
      if (second > until || at <= after) return std::nullopt;
      if (offsetAt(second) != offsetAtFrom) return second;
      after = at;
    }
    return std::nullopt;
  }

 private:
  cctz::time_zone zone_;
};

// A name of the zone database: letters, digits and "_+-" in parts joined by
// "/". The name becomes a path under the database's folder, so that a name
// from a settings or year file never reaches a file outside it.
bool IsZoneName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t partStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string part = name.substr(partStart, i - partStart);
      if (part.empty() || part == "." || part == "..") return false;
      partStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                         c == '_' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

// A stretch of Universal Time [begin, end) over which the offset holds.
struct Segment {
  int64_t begin;
  int64_t end;
  int64_t offset;
};

// Appends the run of whole local minutes of the day starting at dayStart
// (local time counted like Unix time) that fall inside the segment, if any.
void AppendRun(int64_t dayStart, const Segment& s, std::vector<LocalRun>& out) {
  const int64_t from = std::max(s.begin + s.offset, dayStart) - dayStart;  // 0 or more
  const int64_t to = std::min(s.end + s.offset, dayStart + kSecondsPerDay) - dayStart;
  const int64_t first = (from + 59) / 60 * 60;
  if (first >= to) return;
  out.push_back(LocalRun{static_cast<int32_t>(first / 60), static_cast<int32_t>((to - first + 59) / 60),
                         static_cast<int32_t>(s.offset), dayStart + first - s.offset});
}

}  // namespace

UnknownZoneError::UnknownZoneError(const std::string& name)
    : std::runtime_error("Unknown time zone: " + name), name_(name) {}

Zone Zone::System() {
  platform::ReloadSystemZone();
  return Zone(std::make_shared<SystemRules>(platform::SystemZoneName()));
}

Zone Zone::Named(const std::string& name) {
  cctz::time_zone zone;
  if (!IsZoneName(name) || !cctz::load_time_zone(name, &zone)) throw UnknownZoneError(name);
  return Zone(std::make_shared<NamedRules>(name, zone));
}

const std::string& Zone::Name() const { return rules_->Name(); }

bool Zone::IsSystem() const { return rules_->IsSystem(); }

int64_t Zone::UtcOffsetAt(int64_t utSecond) const { return rules_->OffsetAt(utSecond); }

std::optional<int64_t> Zone::NextOffsetChange(int64_t from, int64_t offsetAtFrom, int64_t until) const {
  return rules_->NextChange(from, offsetAtFrom, until, [this](int64_t second) { return rules_->OffsetAt(second); });
}

LocalDays::LocalDays(const Zone& zone) : zone_(zone) {}

// The zone's offset at the second: from the slot of its hour where that
// holds this very second, else asked of the rules and kept there.
int64_t LocalDays::OffsetAt(int64_t utSecond) {
  KnownOffset& slot = known_[static_cast<uint64_t>(utSecond / kSecondsPerHour) % known_.size()];
  if (!slot.known || slot.utSecond != utSecond) slot = KnownOffset{true, utSecond, zone_.rules_->OffsetAt(utSecond)};
  return slot.offset;
}

// Splits Universal Time across the day with its margins where the offset
// changes, and keeps the runs of minutes that land on the local day.
void LocalDays::RunsOf(int32_t year, int32_t month, int32_t day, std::vector<LocalRun>& out) {
  out.clear();
  const int64_t dayStart = DaysFromCivil(year, month, day) * kSecondsPerDay;
  if (!IsBuildableYear(year)) {
    out.push_back(LocalRun{0, 1440, 0, dayStart});
    return;
  }
  const int64_t begin = dayStart - kOffsetMargin;
  const int64_t end = dayStart + kSecondsPerDay + kOffsetMargin;
  const OffsetLookup offsetAt = [this](int64_t second) { return OffsetAt(second); };
  Segment segment{begin, 0, OffsetAt(begin)};
  while (const std::optional<int64_t> change = zone_.rules_->NextChange(segment.begin, segment.offset, end, offsetAt)) {
    segment.end = *change;
    AppendRun(dayStart, segment, out);
    segment = Segment{*change, 0, OffsetAt(*change)};
  }
  segment.end = end;
  AppendRun(dayStart, segment, out);
}

void LocalDays::MinutesOf(int32_t year, int32_t month, int32_t day, std::vector<LocalMinute>& out) {
  std::vector<LocalRun> runs;
  RunsOf(year, month, day, runs);
  out.clear();
  out.reserve(1440 + 60);  // a day, and a repeated hour
  for (const LocalRun& run : runs) {
    for (int32_t i = 0; i < run.count; ++i) out.push_back(run.Minute(i));
  }
}

void LocalMinutesOfDay(const Zone& zone, int32_t year, int32_t month, int32_t day,
                       std::vector<LocalMinute>& out) {
  LocalDays(zone).MinutesOf(year, month, day, out);
}

// The day's minutes as the scan sees them, so that a stored minute converts
// back to the instant the scan gave it.
std::vector<int64_t> UniversalTimesOfLocalMinute(const Zone& zone, int32_t year, int32_t month,
                                                 int32_t day, int32_t hour, int32_t minute) {
  std::vector<int64_t> instants;
  if (!IsBuildableYear(year) || month < 1 || month > 12 || day < 1 ||
      day > MonthLength(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return instants;
  }
  std::vector<LocalRun> runs;
  LocalDays(zone).RunsOf(year, month, day, runs);
  const int32_t wanted = hour * 60 + minute;
  for (const LocalRun& run : runs) {
    const int32_t i = wanted - run.firstMinuteOfDay;
    if (i >= 0 && i < run.count) instants.push_back(run.Minute(i).utSecond);
  }
  return instants;
}

namespace {

// The folder of the zone database, as cctz and the C library look for it.
std::string ZoneDatabaseFolder() {
  const char* tzdir = std::getenv("TZDIR");
  return tzdir && *tzdir ? std::string(tzdir) : std::string("/usr/share/zoneinfo");
}

// The fields of a line of zic's source, separated by spaces or tabs.
std::vector<std::string_view> ZicFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t begin = 0; (begin = line.find_first_not_of(" \t", begin)) != std::string_view::npos;) {
    const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
    fields.push_back(line.substr(begin, end - begin));
    begin = end;
  }
  return fields;
}

// zic's source: "Z NAME ..." for a zone, "L TARGET NAME" for a link.
void AddTzdataNames(std::ifstream& in, std::set<std::string>& names) {
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string_view> fields = ZicFields(line);
    if (fields.size() >= 2 && fields[0] == "Z") names.emplace(fields[1]);
    if (fields.size() >= 3 && fields[0] == "L") names.emplace(fields[2]);
  }
}

// Each link of zic's source with the name it links to.
std::map<std::string, std::string, std::less<>> TzdataLinks(std::ifstream& in) {
  std::map<std::string, std::string, std::less<>> links;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string_view> fields = ZicFields(line);
    if (fields.size() >= 3 && fields[0] == "L") links.emplace(fields[2], fields[1]);
  }
  return links;
}

// zone1970.tab: codes, coordinates and the name, tab-separated; "#" comments.
void AddTabNames(std::ifstream& in, std::set<std::string>& names) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    const std::size_t end = line.find('\t', second + 1);
    names.insert(line.substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1));
  }
}

// The tab-separated fields of a table's line; none for a comment.
std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  if (line.empty() || line.front() == '#') return fields;
  std::size_t begin = 0;
  for (std::size_t end; (end = line.find('\t', begin)) != std::string::npos; begin = end + 1)
    fields.push_back(line.substr(begin, end - begin));
  fields.push_back(line.substr(begin));
  return fields;
}

// iso3166.tab: the code, a tab, the country's name.
std::map<std::string, std::string> CountryNames(const std::string& folder) {
  std::map<std::string, std::string> names;
  std::ifstream in(folder + "/iso3166.tab");
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> fields = TabFields(line);
    if (fields.size() >= 2) names[fields[0]] = fields[1];
  }
  return names;
}

}  // namespace

std::vector<ListedZone> CanonicalZones() {
  const std::string folder = ZoneDatabaseFolder();
  std::ifstream table(folder + "/zone.tab");
  if (!table) table.open(folder + "/zone1970.tab");
  if (!table) return {};
  const std::map<std::string, std::string> countries = CountryNames(folder);
  std::map<std::string, std::string> zones;  // name -> country
  for (std::string line; std::getline(table, line);) {
    const std::vector<std::string> fields = TabFields(line);
    if (fields.size() < 3 || !IsZoneName(fields[2])) continue;
    const std::string code = fields[0].substr(0, fields[0].find(','));
    const auto country = countries.find(code);
    zones.emplace(fields[2], country == countries.end() ? code : country->second);
  }
  std::vector<ListedZone> listed{{"UTC", ""}};
  for (const auto& [name, country] : zones) listed.push_back({name, country});
  return listed;
}

Clock ClockInZone(Clock base, const Zone& zone) {
  if (zone.IsSystem()) return base;
  return [base = std::move(base), zone] {
    const ClockReading reading = base ? base() : CurrentClock()();
    if (!reading.instant) return reading;
    const int64_t seconds = FloorDivide(*reading.instant, kMillisecondsPerSecond);
    DateTimeFields local = UniversalTimeFields(seconds + zone.UtcOffsetAt(seconds));
    local.millisecond = static_cast<int32_t>(*reading.instant - seconds * kMillisecondsPerSecond);
    return ClockReading(local, *reading.instant);
  };
}

Moment LocalTimeIn(const Zone& zone) {
  if (zone.IsSystem()) return CurrentLocalTime();
  return BuildMoment(ClockInZone({}, zone)().local);
}

int64_t UtSecondOfReading(const ClockReading& reading) {
  if (reading.instant) return FloorDivide(*reading.instant, kMillisecondsPerSecond);
  const DateTimeFields& f = reading.local;
  const std::vector<int64_t> instants =
      UniversalTimesOfLocalMinute(Zone::System(), f.year, f.month, f.day, f.hour, f.minute);
  const int64_t minuteStart =
      instants.empty() ? DaysFromCivil(f.year, f.month, f.day) * kSecondsPerDay + f.hour * kSecondsPerHour + f.minute * kSecondsPerMinute
                       : instants.front();
  return minuteStart + f.second;
}

std::vector<std::string> ZoneDatabaseNames() {
  const std::string folder = ZoneDatabaseFolder();
  std::set<std::string> names;
  if (std::ifstream tzdata(folder + "/tzdata.zi"); tzdata) {
    AddTzdataNames(tzdata, names);
  } else if (std::ifstream tab(folder + "/zone1970.tab"); tab) {
    AddTabNames(tab, names);
  }
  std::vector<std::string> result;
  for (const std::string& name : names) {
    if (name != "Factory" && IsZoneName(name)) result.push_back(name);
  }
  return result;
}

namespace {

using ZoneLinks = std::map<std::string, std::string, std::less<>>;

// The links of the tzdata.zi in folder; nullptr where it cannot be read. The
// file is read again only when its path, size or time of change is another
// than last time: each comparison of two places asks for the links, and
// reading them takes about a millisecond. Safe from any thread.
std::shared_ptr<const ZoneLinks> LinksOfZoneDatabase(const std::string& folder) {
  struct Read {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const ZoneLinks> links;
  };
  static std::mutex mutex;
  static Read last;
  const std::string path = folder + "/tzdata.zi";
  std::error_code sizeError, timeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, timeError);
  if (sizeError || timeError) return nullptr;
  const std::lock_guard lock(mutex);
  if (!last.links || last.path != path || last.size != size || last.changed != changed) {
    std::ifstream tzdata(path);
    if (!tzdata) return nullptr;
    last = Read{path, size, changed, std::make_shared<const ZoneLinks>(TzdataLinks(tzdata))};
  }
  return last.links;
}

}  // namespace

std::string CanonicalZoneName(const std::string& name) {
  const std::shared_ptr<const ZoneLinks> links = LinksOfZoneDatabase(ZoneDatabaseFolder());
  if (!links) return name;
  // More steps than links can only go round a cycle, which names no zone.
  std::string canonical = name;
  for (std::size_t step = 0; step <= links->size(); ++step) {
    const auto link = links->find(canonical);
    if (link == links->end()) return canonical;
    canonical = link->second;
  }
  return name;
}

std::string UtcOffsetText(int64_t offsetSeconds) {
  const int64_t minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "UTC%c%02lld:%02lld", offsetSeconds < 0 ? '-' : '+',
                static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
  return text;
}

}  // namespace lunokrai
