// Лунокрай — where the years of each place lie in the year folder, so that
// the years of different places stand side by side and a year folder can be
// taken to a computer in another zone and keep its years where they are.
//
// A year's file depends on its place (the zone by its identity, SameZone,
// and the wheel), its year and the files already in the folder, never on
// which computer's zone calculates it. Each place has a folder of its own,
// places/<zone>.<wheel>/ (Australia/Sydney with the southern wheel is
// places/Australia.Sydney.south/), the default place (the system's zone with
// the northern wheel) by the system zone's name. A place's year is the file
// in that folder where there is one; else the year folder's own YEAR.ini
// where that file records the place; the default place also keeps its new
// years at YEAR.ini while that spot is free, and takes a YEAR.ini that
// records no place (a year written before the default place's years
// recorded it). A zone is named by its canonical spelling
// (CanonicalZoneName: Asia/Calcutta is Asia/Kolkata), so that the two names
// of one zone share one folder. No Qt.
#pragma once

#include <optional>
#include <string>

#include "astro/place.h"
#include "yearfile/year_file.h"

namespace lunokrai {

// The folder, under the year folder, that holds the places' own folders.
inline constexpr const char* PlacesFolderName = "places";

// The name of the place's own folder: "Australia.Sydney.south". The zone's
// canonical name with each "/" as ".", then "." and the wheel's key; the
// default place's is named after the system's zone. Bytes other than ASCII
// letters, digits, "_", "+" and "-" (a system zone's name is whatever TZ
// holds) are written as %XX, a "/" at the start included, so the name is one
// safe part of a path, never hidden, and two places never share it. Cannot
// fail but for allocation.
std::string PlaceFolderName(const Place& place);

// The place's own folder, ending with "/": yearFolder + "places/" +
// PlaceFolderName + "/"; empty when yearFolder is empty (no year file).
// yearFolder ends with "/". Cannot fail but for allocation.
std::string PlaceYearFolder(const std::string& yearFolder, const Place& place);

// Whether the file holds a year of the place: it records the place (a zone
// this system knows, the same zone as the place's, and the same wheel), or
// it records no place and the place is the default one (such a file is a
// year of the system's zone, ReadStoredPlace). Reads the file's [PLACE].
bool HoldsYearOf(const YearFile& file, const Place& place);

// Where a Calculate of the place's year writes.
struct CalculationFile {
  std::string path;         // the year file; empty when there is no year folder
  bool otherPlace = false;  // a file at path holds another place's year: it is
                            // to be left as it is, and the year run without a file
};

// The year file a Calculate of the place writes: the one in the place's own
// folder where it exists; else the year folder's own YEAR.ini where that
// file holds the place's year (HoldsYearOf), or where there is none and the
// place is the default one; else the one in the place's own folder (its
// folder not made here). So a named place never takes a free YEAR.ini, and
// the default place never replaces a YEAR.ini of another place. Touches no
// file but those two.
CalculationFile YearFileToCalculate(const std::string& yearFolder, int32_t year, const Place& place);

// The year file a Load of the place shows: the one in the place's own folder,
// where there is one; else the year folder's own YEAR.ini where it records
// the place, and for the default place whatever it records (it is shown in
// the place it records). Nothing when neither is there. Touches no file but
// those two.
std::optional<std::string> YearFileToLoad(const std::string& yearFolder, int32_t year, const Place& place);

}  // namespace lunokrai
