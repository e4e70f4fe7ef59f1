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

std::string PlaceFolderName(const Place& place) {
  return ZoneFolderText(CanonicalZoneName(place.zone.Name())) + "." + HemisphereKey(place.hemisphere);
}

std::string PlaceYearFolder(const std::string& yearFolder, const Place& place) {
  if (yearFolder.empty()) return {};
  return yearFolder + PlacesFolderName + "/" + PlaceFolderName(place) + "/";
}

bool HoldsYearOf(const YearFile& file, const Place& place) {
  const StoredPlace stored = ReadStoredPlace(file);
  if (!stored.recorded) return IsDefaultPlace(place);
  const std::optional<Place> loaded = stored.Loaded();
  return loaded && *loaded == place;
}

CalculationFile YearFileToCalculate(const std::string& yearFolder, int32_t year, const Place& place) {
  if (yearFolder.empty()) return {};
  const std::string own = YearFilePath(PlaceYearFolder(yearFolder, place), year);
  if (YearFileExists(own)) return {own, !HoldsYearOf(YearFile(own), place)};
  const std::string shared = YearFilePath(yearFolder, year);
  // The default place's years have always been kept here: a free spot is its.
  const bool sharedIsThePlaces = YearFileExists(shared) ? HoldsYearOf(YearFile(shared), place) : IsDefaultPlace(place);
  return {sharedIsThePlaces ? shared : own, false};
}

std::optional<std::string> YearFileToLoad(const std::string& yearFolder, int32_t year, const Place& place) {
  if (yearFolder.empty()) return std::nullopt;
  const std::string own = YearFilePath(PlaceYearFolder(yearFolder, place), year);
  if (YearFileExists(own)) return own;
  const std::string shared = YearFilePath(yearFolder, year);
  if (!YearFileExists(shared)) return std::nullopt;
  // The default place shows the year folder's own year in whatever place it
  // records, as it always has: a year folder brought from a computer in
  // another zone shows its years in their own zone.
  if (IsDefaultPlace(place) || HoldsYearOf(YearFile(shared), place)) return shared;
  return std::nullopt;
}

}  // namespace lunokrai
