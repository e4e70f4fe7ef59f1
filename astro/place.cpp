/*
 * Compares and builds places; equality goes through SameZone, so two names linked to one zone make
 * equal places.
 */
#include "astro/place.h"

#include <utility>

namespace lunokrai {

bool operator==(const Place& a, const Place& b) {
  return SameZone(a.zone, b.zone) && a.hemisphere == b.hemisphere;
}

bool SameZone(const Zone& a, const Zone& b) {
  // Equal names settle it at once; canonical names are looked up only when the spellings differ.
  return a.Name() == b.Name() || CanonicalZoneName(a.Name()) == CanonicalZoneName(b.Name());
}

Place DefaultPlace() { return {Zone::System(), Hemisphere::North}; }

bool IsDefaultPlace(const Place& place) {
  return place.zone.IsSystem() && place.hemisphere == Hemisphere::North;
}

Place PlaceOf(const std::string& zoneName, Hemisphere hemisphere) {
  return {zoneName.empty() ? Zone::System() : Zone::Named(zoneName), hemisphere};
}

std::string PrintableZoneName(std::string name) {
  for (char& c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and turn
    // into "?".
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return name;
}

}  // namespace lunokrai
