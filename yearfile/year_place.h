// Лунокрай — the place a year was calculated for: the zone of its local
// moments and the wheel that named its holidays, kept in the year file.
//
// Every calculated year records its place in the section [PLACE]: "zone"
// (the IANA name, or the name the system zone resolves to, for a year of the
// default place too) and "hemisphere" ("north" or "south"), so that its
// local moments are read in their own zone on a computer in any zone. A file
// without the section (written before the default place's years recorded
// it) is a year of the system's zone and the northern wheel. No Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/events.h"
#include "astro/place.h"
#include "astro/zone.h"
#include "yearfile/year_file.h"

namespace lunokrai {

inline constexpr const char* PlaceSection = "PLACE";
inline constexpr const char* PlaceZoneKey = "zone";
inline constexpr const char* PlaceHemisphereKey = "hemisphere";

// The place's entries for the year file: zone=<name>, hemisphere=<key>.
// The zone's name is written as PrintableZoneName gives it (TZ can hold
// anything), so that the entry stays one line. Cannot fail but for
// allocation.
std::vector<YearFileEntry> PlaceEntries(const Place& place);

// True when the file has a [PLACE] section with a zone or hemisphere entry.
// Never throws.
bool RecordsPlace(const YearFile& file);

// The place a stored year is shown in.
struct StoredPlace {
  bool recorded = false;           // the file has a [PLACE] section (RecordsPlace)
  std::string zoneName;            // as recorded; the system zone's name otherwise
  std::optional<Zone> zone;        // nothing: a zone this system does not know
  Hemisphere hemisphere = Hemisphere::North;
  // The place, where its zone is known. Cannot fail.
  std::optional<Place> Loaded() const;
};

// The file's place: without [PLACE] (or without its zone entry) the system's
// zone, without a readable hemisphere the northern wheel. A recorded zone
// that is the system zone's name is the system's zone (a TZ value that is a
// POSIX rule included); any other goes through Zone::Named, so that only a
// name of the zone database is ever loaded. Never throws but for allocation.
StoredPlace ReadStoredPlace(const YearFile& file);

}  // namespace lunokrai
