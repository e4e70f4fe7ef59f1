// Лунокрай — where the years of each place lie in the year folder, so that
// the years of different places stand side by side.
//
// The default place (the system's zone with the northern wheel, which the
// settings hold until the user chooses another) keeps its years where they
// always were: <year folder>/YEAR.ini. Every other place has a folder of its
// own under <year folder>/places/, named after its zone and its wheel:
// Australia/Sydney with the southern wheel is places/Australia.Sydney.south/,
// the system's zone with the southern wheel is named after the zone's name.
// A zone is named by its canonical spelling (CanonicalZoneName:
// Asia/Calcutta is Asia/Kolkata), so that the two names of one zone share
// one folder. No Qt.
#pragma once

#include <optional>
#include <string>

#include "astro/place.h"

namespace lunokrai {

// The folder, under the year folder, that holds the folders of the places
// other than the default one.
inline constexpr const char* PlacesFolderName = "places";

// The name of the place's own folder: "Australia.Sydney.south". The zone's
// canonical name with each "/" as ".", then "." and the wheel's key. Bytes
// other than ASCII letters, digits, "_", "+" and "-" (a system zone's name is
// whatever TZ holds) are written as %XX, a "/" at the start included, so the
// name is one safe part of a path, never hidden, and two places never share
// it. Empty for the default place. Cannot fail but for allocation.
std::string PlaceFolderName(const Place& place);

// Whether the place's years lie in the year folder itself: the system's zone
// (by its canonical name) with the northern wheel.
bool KeepsTheYearFolder(const Place& place);

// The folder of the place's year files, ending with "/": yearFolder for the
// default place, yearFolder + "places/" + PlaceFolderName + "/" for any
// other; empty when yearFolder is empty (no year file). yearFolder ends
// with "/". Cannot fail but for allocation.
std::string PlaceYearFolder(const std::string& yearFolder, const Place& place);

// Whether a stored year and a run are years of the same place as far as the
// year files go: their places have the same folder. Cannot fail.
bool SameYearFilePlace(const Place& stored, const Place& run);

// The year file a Load of the place shows: the place's own, where there is
// one; else, for a place other than the default, the year folder's own file
// where that file records this place (a year calculated for it before each
// place had a folder). Nothing when neither is there. Touches no file but
// those two.
std::optional<std::string> YearFileToLoad(const std::string& yearFolder, int32_t year, const Place& place);

}  // namespace lunokrai
