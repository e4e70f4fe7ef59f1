/*
 * Stores a place as two entries and reads it back, with the system's zone for a missing zone and
 * north for a missing or unknown hemisphere.
 */
#include "yearfile/year_place.h"

namespace lunokrai {

std::vector<YearFileEntry> PlaceEntries(const Place& place) {
  return {{PlaceSection, PlaceZoneKey, PrintableZoneName(place.zone.Name())},
          {PlaceSection, PlaceHemisphereKey, HemisphereKey(place.hemisphere)}};
}

bool RecordsPlace(const YearFile& file) {
  // Either key is enough, even with an empty value: a bare "zone=" counts as recorded, yet
  // ReadStoredPlace then uses the system's zone.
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
      // zoneName keeps the unknown name while zone stays empty, which makes Loaded return nothing.
      place.zone.reset();
    }
  }
  const std::optional<std::string> hemisphere = file.ReadValue(PlaceSection, PlaceHemisphereKey);
  place.hemisphere = HemisphereOfKey(hemisphere.value_or("")).value_or(Hemisphere::North);
  return place;
}

std::optional<Place> StoredPlace::Loaded() const {
  if (!zone) return std::nullopt;
  return Place{*zone, hemisphere};
}

}  // namespace lunokrai
