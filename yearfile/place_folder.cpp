// Лунокрай — where the years of each place lie in the year folder.
#include "yearfile/place_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

#include "yearfile/year_file.h"
#include "yearfile/year_place.h"

namespace lunokrai {

namespace {

// The folder of the zone database, as cctz and the C library look for it.
std::string ZoneDatabaseFolder() {
  const char* tzdir = std::getenv("TZDIR");
  return tzdir && *tzdir ? std::string(tzdir) : std::string("/usr/share/zoneinfo");
}

// The links of zic's source: link name to target, from "L TARGET LINK".
std::map<std::string, std::string> ZoneLinks() {
  std::map<std::string, std::string> links;
  std::ifstream tzdata(ZoneDatabaseFolder() + "/tzdata.zi");
  std::string line;
  while (std::getline(tzdata, line)) {
    if (!line.starts_with("L ")) continue;
    const std::size_t targetEnd = line.find(' ', 2);
    if (targetEnd == std::string::npos) continue;
    const std::size_t linkEnd = line.find(' ', targetEnd + 1);
    links[line.substr(targetEnd + 1, linkEnd == std::string::npos ? linkEnd : linkEnd - targetEnd - 1)] =
        line.substr(2, targetEnd - 2);
  }
  return links;
}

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

std::string CanonicalZoneName(const std::string& name) {
  const std::map<std::string, std::string> links = ZoneLinks();
  std::string canonical = name;
  // A link leads to a zone; a database that chains links is followed a few
  // steps, and a loop ends there.
  for (int step = 0; step < 8; ++step) {
    const auto link = links.find(canonical);
    if (link == links.end()) break;
    canonical = link->second;
  }
  return canonical;
}

bool KeepsTheYearFolder(const Place& place) {
  return place.hemisphere == Hemisphere::North &&
         CanonicalZoneName(place.zone.Name()) == CanonicalZoneName(Zone::System().Name());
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
