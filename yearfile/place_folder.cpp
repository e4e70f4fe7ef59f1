// Лунокрай — where the years of each place lie in the year folder.
#include "yearfile/place_folder.h"

#include <cstdio>

#include "astro/zone.h"
#include "yearfile/year_file.h"
#include "yearfile/year_place.h"

namespace lunokrai {

namespace {

bool KeptInFolderName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' ||
         c == '-';
}

// The zone's name as one part of a path: "/" as ".", other bytes than those
// of the database's names as %XX ("." and "%" among them, so that no two
// names meet).
std::string ZoneFolderText(const std::string& name) {
  std::string text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (KeptInFolderName(c)) {
      text += c;
    } else if (c == '/' && i > 0) {
      text += '.';
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      text += escaped;
    }
  }
  return text;
}

}  // namespace

bool KeepsTheYearFolder(const Place& place) {
  return place.hemisphere == Hemisphere::North && SameZone(place.zone, Zone::System());
}

std::string PlaceFolderName(const Place& place) {
  if (KeepsTheYearFolder(place)) return {};
  return ZoneFolderText(CanonicalZoneName(place.zone.Name())) + "." + HemisphereKey(place.hemisphere);
}

std::string PlaceYearFolder(const std::string& yearFolder, const Place& place) {
  if (yearFolder.empty()) return {};
  const std::string name = PlaceFolderName(place);
  if (name.empty()) return yearFolder;
  return yearFolder + PlacesFolderName + "/" + name + "/";
}

bool SameYearFilePlace(const Place& stored, const Place& run) {
  return PlaceFolderName(stored) == PlaceFolderName(run);
}

std::optional<std::string> YearFileToLoad(const std::string& yearFolder, int32_t year, const Place& place) {
  if (yearFolder.empty()) return std::nullopt;
  const std::string own = YearFilePath(PlaceYearFolder(yearFolder, place), year);
  if (YearFileExists(own)) return own;
  const std::string shared = YearFilePath(yearFolder, year);
  if (own == shared || !YearFileExists(shared)) return std::nullopt;
  const std::optional<Place> stored = ReadStoredPlace(YearFile(shared)).Loaded();
  if (stored && SameYearFilePlace(*stored, place)) return shared;
  return std::nullopt;
}

}  // namespace lunokrai
