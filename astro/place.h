// Лунокрай — the place of a year: the zone whose local minutes are scanned
// and shown, and the wheel that names the holidays. The scan takes it
// (ScanOptions), the year file records it ([PLACE], yearfile/year_place.h),
// the window and lunokrai-scan choose it. No Qt.
#pragma once

#include <string>

#include "astro/events.h"
#include "astro/zone.h"

namespace lunokrai {

struct Place {
  Zone zone;
  Hemisphere hemisphere = Hemisphere::North;

  // The same place: the same zone (by its identity, SameZone) and the same
  // wheel. The same zone with the other wheel is another place.
  friend bool operator==(const Place& a, const Place& b);
};

// Whether two zones are the same zone of the zone database: the same name,
// or a link and the zone it links to (Asia/Calcutta is Asia/Kolkata,
// CanonicalZoneName), whether loaded as the system's zone or by its name
// (TZ's ":Europe/Berlin" is Europe/Berlin). Cannot fail but for allocation.
bool SameZone(const Zone& a, const Zone& b);

// The system's zone (loaded now) and the northern wheel. Cannot fail.
Place DefaultPlace();

// Whether the place is the defaults': the system's zone and the northern wheel.
bool IsDefaultPlace(const Place& place);

// The place of a zone name and a wheel, its zone loaded now: the system's
// zone for an empty name, else the zone of the database by that name.
// Throws UnknownZoneError for a name the database does not hold.
Place PlaceOf(const std::string& zoneName, Hemisphere hemisphere);

// A zone name as it may be shown or written on one line: each control
// character (TZ, a settings file or a year file can hold anything) becomes
// "?". Cannot fail but for allocation.
std::string PrintableZoneName(std::string name);

}  // namespace lunokrai
