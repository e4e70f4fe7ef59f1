#include "yearfile/year_place.h"

namespace lunokrai {

YearPlace DefaultPlace() { return {Zone::System(), Hemisphere::North}; }

bool IsDefaultPlace(const YearPlace& place) {
  return place.zone.IsSystem() && place.hemisphere == Hemisphere::North;
}

std::vector<YearFileEntry> PlaceEntries(const YearPlace& place) {
  std::string zoneName = place.zone.Name();
  for (char& c : zoneName) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return {{PlaceSection, PlaceZoneKey, zoneName},
          {PlaceSection, PlaceHemisphereKey, HemisphereKey(place.hemisphere)}};
}

bool RecordsPlace(const YearFile& file) {
  return file.KeyExists(PlaceSection, PlaceZoneKey) || file.KeyExists(PlaceSection, PlaceHemisphereKey);
}

StoredPlace ReadStoredPlace(const YearFile& file) {
  StoredPlace place;
  place.recorded = RecordsPlace(file);
  const Zone system = Zone::System();
  const std::string recordedZone = file.ReadValue(PlaceSection, PlaceZoneKey).value_or("");
  place.zoneName = recordedZone.empty() ? system.Name() : recordedZone;
  if (place.zoneName == system.Name()) {
    place.zone = system;
  } else {
    try {
      place.zone = Zone::Named(place.zoneName);
    } catch (const UnknownZoneError&) {
      place.zone.reset();
    }
  }
  const std::optional<std::string> hemisphere = file.ReadValue(PlaceSection, PlaceHemisphereKey);
  place.hemisphere = HemisphereOfKey(hemisphere.value_or("")).value_or(Hemisphere::North);
  return place;
}

}  // namespace lunokrai
