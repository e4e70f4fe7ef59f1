// The folder of each place's years in the year folder: every place, the
// default one too, has a folder of its own whose name is one safe part of a
// path, the two names of one zone sharing it; and the year file a Calculate
// of a place writes and a Load of it shows.
#include "yearfile/place_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "astro/zone.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"
#include "yearfile/year_file.h"

namespace lunokrai {
namespace {

namespace fs = std::filesystem;

class PlaceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseZone("UTC");
    const std::string folder = MakeTemporaryFolder("lunokrai-place-folder");
    ASSERT_FALSE(folder.empty());
    root_ = folder + "/";
    if (const char* tzdir = std::getenv("TZDIR")) savedTzdir_ = tzdir;
  }
  void TearDown() override {
    if (savedTzdir_) {
      SetVariable("TZDIR", savedTzdir_->c_str());
    } else {
      ClearVariable("TZDIR");
    }
    UseZone("UTC");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string root_;
  std::optional<std::string> savedTzdir_;
};

Place Named(const char* zone, Hemisphere hemisphere = Hemisphere::North) {
  return {Zone::Named(zone), hemisphere};
}

// Each place's folder name, under the system zone given by TZ: the default
// place's is named after the system's zone, by its canonical name, as the
// same zone chosen by name; whatever TZ holds becomes one part of a path that
// no "/" and no leading "." can turn into another folder.
TEST_F(PlaceFolderTest, EachPlaceHasAFolderOfItsOwnTheDefaultOneToo) {
  struct Case {
    const char* tz;
    const char* zone;  // nullptr: the system's zone
    Hemisphere hemisphere;
    std::string folder;
  };
  const Case cases[] = {
      {"UTC", nullptr, Hemisphere::North, "Etc.UTC.north"},  // UTC is a link to Etc/UTC
      {"UTC", "UTC", Hemisphere::North, "Etc.UTC.north"},
      {"Europe/Moscow", nullptr, Hemisphere::North, "Europe.Moscow.north"},
      {"Europe/Moscow", "Europe/Moscow", Hemisphere::North, "Europe.Moscow.north"},
      {"Asia/Calcutta", nullptr, Hemisphere::North, "Asia.Kolkata.north"},
      {"UTC", nullptr, Hemisphere::South, "Etc.UTC.south"},
      {"UTC", "Australia/Sydney", Hemisphere::South, "Australia.Sydney.south"},
      {"UTC", "Australia/Sydney", Hemisphere::North, "Australia.Sydney.north"},
      {"UTC", "America/Argentina/Buenos_Aires", Hemisphere::North, "America.Argentina.Buenos_Aires.north"},
      {"UTC", "Etc/GMT+5", Hemisphere::North, "Etc.GMT+5.north"},
      {"UTC", "America/Port-au-Prince", Hemisphere::South, "America.Port-au-Prince.south"},
      {"UTC", "Asia/Calcutta", Hemisphere::North, "Asia.Kolkata.north"},
      {"EST5EDT,M3.2.0,M11.1.0", nullptr, Hemisphere::North, "EST5EDT%2CM3%2E2%2E0%2CM11%2E1%2E0.north"},
      {":/usr/share/zoneinfo/Europe/Berlin", nullptr, Hemisphere::South, "%2Fusr.share.zoneinfo.Europe.Berlin.south"},
      {"../../etc", nullptr, Hemisphere::North, "%2E%2E.%2E%2E.etc.north"},
      {"UTC 100%\n", nullptr, Hemisphere::South, "UTC%20100%25%0A.south"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " / " + (c.zone ? c.zone : "system"));
    UseZone(c.tz);
    const Place place{c.zone ? Zone::Named(c.zone) : Zone::System(), c.hemisphere};
    EXPECT_EQ(PlaceFolderName(place), c.folder);
    EXPECT_EQ(PlaceYearFolder("/data/", place), "/data/places/" + c.folder + "/");
    EXPECT_EQ(PlaceYearFolder("", place), "");
  }
}

// The zone database's own spelling, from tzdata.zi's links: a link leads to
// its zone, a link of a link too, a loop ends, and a name that is no link,
// or a database without tzdata.zi, leaves the name as it is.
TEST_F(PlaceFolderTest, TwoNamesOfOneZoneAreSpelledAsTheDatabaseSpellsTheZone) {
  const std::string database = root_ + "zoneinfo";
  WriteFile(database + "/tzdata.zi",
            "# version test\n"
            "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
            "L Asia/Kolkata Asia/Calcutta\n"
            "L Asia/Calcutta Test/LinkOfALink\n"
            "L Test/Loop2 Test/Loop1\n"
            "L Test/Loop1 Test/Loop2\n"
            "L Europe/Kyiv Europe/Kiev\n");
  SetVariable("TZDIR", database.c_str());
  const std::pair<const char*, const char*> cases[] = {
      {"Asia/Calcutta", "Asia/Kolkata"}, {"Asia/Kolkata", "Asia/Kolkata"},
      {"Test/LinkOfALink", "Asia/Kolkata"}, {"Europe/Kiev", "Europe/Kyiv"},
      {"Europe/Moscow", "Europe/Moscow"}, {"Asia/Kolkat", "Asia/Kolkat"}, {"", ""},
  };
  for (const auto& [name, canonical] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CanonicalZoneName(name), canonical);
  }
  const std::string loop = CanonicalZoneName("Test/Loop1");
  EXPECT_TRUE(loop == "Test/Loop1" || loop == "Test/Loop2") << loop;

  SetVariable("TZDIR", (root_ + "none").c_str());
  EXPECT_EQ(CanonicalZoneName("Asia/Calcutta"), "Asia/Calcutta");
}

// The file a Calculate of a place writes and the one a Load of it shows, for
// each state of the year folder, under the system zone UTC: the place's own
// file first; else the year folder's own file where it records the place (by
// any name of its zone, with its wheel), and for the default place a free
// spot or a file that records no place too; else the place's own. A Load of
// the default place shows the year folder's file whatever it records. A file
// of the place's own that records another place is left to its place.
TEST_F(PlaceFolderTest, CalculateAndLoadTakeThePlacesOwnFileOrAYearFolderFileThatHoldsItsYear) {
  const auto placeLines = [](const char* zone, const char* hemisphere) {
    return std::string("[PLACE]\r\nzone=") + zone + "\r\nhemisphere=" + hemisphere + "\r\n[SUN]\r\n";
  };
  const std::string noPlace = "[SUN]\r\nYule=21.12.2013 17:11:00\r\n";
  const std::string utc = placeLines("UTC", "north");
  const std::string sydneyText = placeLines("Australia/Sydney", "south");
  const std::string moscow = placeLines("Europe/Moscow", "north");
  const std::string unknown = placeLines("Mars/Olympus", "north");
  const std::string sydneyNorth = placeLines("Australia/Sydney", "north");
  const Place defaults{Zone::System(), Hemisphere::North};
  const Place sydney = Named("Australia/Sydney", Hemisphere::South);
  const Place utcByName = Named("UTC");
  // kOwnLeft: the place's own file, which holds another place's year.
  enum Spot { kNothing, kShared, kOwn, kOwnLeft };
  struct Case {
    const char* name;
    std::optional<std::string> sharedText, ownText;  // nothing: no such file
    Place place;
    Spot calculated, loaded;
  };
  const Case cases[] = {
      {"the default place, no file", {}, {}, defaults, kShared, kNothing},
      {"the default place, a file that records no place", noPlace, {}, defaults, kShared, kShared},
      {"the default place, its year", utc, {}, defaults, kShared, kShared},
      {"the default place, its zone by its other name", placeLines("Etc/UTC", "north"), {}, defaults, kShared, kShared},
      {"the default place, a year of another zone", moscow, {}, defaults, kOwn, kShared},
      {"the default place, its zone with the other wheel", placeLines("UTC", "south"), {}, defaults, kOwn, kShared},
      {"the default place, a zone this system does not know", unknown, {}, defaults, kOwn, kShared},
      {"the default place, its own file first", utc, utc, defaults, kOwn, kOwn},
      {"a named place, no file", {}, {}, sydney, kOwn, kNothing},
      {"a named place, its year", sydneyText, {}, sydney, kShared, kShared},
      {"a named place, a file that records no place", noPlace, {}, sydney, kOwn, kNothing},
      {"a named place, its zone with the other wheel", sydneyNorth, {}, sydney, kOwn, kNothing},
      {"a named place, a zone this system does not know", unknown, {}, sydney, kOwn, kNothing},
      {"a named place, its own file first", sydneyText, sydneyText, sydney, kOwn, kOwn},
      {"a named place, its own file of yet another place", {}, moscow, sydney, kOwnLeft, kOwn},
      {"the system's zone by name, the default place's year", utc, {}, utcByName, kShared, kShared},
      {"the system's zone by name, a file that records no place", noPlace, {}, utcByName, kOwn, kNothing},
  };
  const std::string shared = root_ + "2013.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(root_ + "places", ignored);
    fs::remove(shared, ignored);
    const std::string own = YearFilePath(PlaceYearFolder(root_, c.place), 2013);
    if (c.sharedText) WriteFile(shared, *c.sharedText);
    if (c.ownText) WriteFile(own, *c.ownText);
    const auto path = [&](Spot spot) -> std::optional<std::string> {
      if (spot == kNothing) return std::nullopt;
      return spot == kShared ? shared : own;
    };
    const CalculationFile calculated = YearFileToCalculate(root_, 2013, c.place);
    EXPECT_EQ(calculated.path, path(c.calculated));
    EXPECT_EQ(calculated.otherPlace, c.calculated == kOwnLeft);
    EXPECT_EQ(YearFileToLoad(root_, 2013, c.place), path(c.loaded));
  }
  EXPECT_EQ(YearFileToCalculate("", 2013, defaults).path, "");
  EXPECT_EQ(YearFileToLoad("", 2013, sydney), std::nullopt);
  // A folder where the file would be is no year file.
  fs::remove_all(root_ + "places");
  fs::create_directories(root_ + "places/Australia.Sydney.south/2013.ini");
  EXPECT_EQ(YearFileToLoad(root_, 2013, sydney), std::nullopt);
}

}  // namespace
}  // namespace lunokrai
