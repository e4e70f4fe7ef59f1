// The folder of each place's years in the year folder: the default place in
// the year folder itself, every other place in a folder of its own whose
// name is one safe part of a path, the two names of one zone sharing it, and
// the year file a Load of a place shows.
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

// Each place's folder name, under the system zone given by TZ: the system's
// zone with the northern wheel (by any spelling of it) keeps the year
// folder; whatever TZ holds becomes one part of a path that no "/" and no
// leading "." can turn into another folder.
TEST_F(PlaceFolderTest, EachPlaceOtherThanTheDefaultHasAFolderOfItsOwn) {
  struct Case {
    const char* tz;
    const char* zone;  // nullptr: the system's zone
    Hemisphere hemisphere;
    std::string folder;
  };
  const Case cases[] = {
      {"UTC", nullptr, Hemisphere::North, ""},
      {"UTC", "UTC", Hemisphere::North, ""},
      {"Europe/Moscow", "Europe/Moscow", Hemisphere::North, ""},
      {"Asia/Kolkata", "Asia/Calcutta", Hemisphere::North, ""},
      {"UTC", nullptr, Hemisphere::South, "Etc.UTC.south"},  // UTC is a link to Etc/UTC
      {"UTC", "Australia/Sydney", Hemisphere::South, "Australia.Sydney.south"},
      {"UTC", "Australia/Sydney", Hemisphere::North, "Australia.Sydney.north"},
      {"Australia/Sydney", "Etc/UTC", Hemisphere::North, "Etc.UTC.north"},
      {"Etc/UTC", "UTC", Hemisphere::North, ""},
      {"UTC", "America/Argentina/Buenos_Aires", Hemisphere::North, "America.Argentina.Buenos_Aires.north"},
      {"UTC", "Etc/GMT+5", Hemisphere::North, "Etc.GMT+5.north"},
      {"UTC", "America/Port-au-Prince", Hemisphere::South, "America.Port-au-Prince.south"},
      {"UTC", "Asia/Calcutta", Hemisphere::North, "Asia.Kolkata.north"},
      {"EST5EDT,M3.2.0,M11.1.0", nullptr, Hemisphere::South, "EST5EDT%2CM3%2E2%2E0%2CM11%2E1%2E0.south"},
      {":/usr/share/zoneinfo/Europe/Berlin", nullptr, Hemisphere::South,
       "%2Fusr.share.zoneinfo.Europe.Berlin.south"},
      {"../../etc", nullptr, Hemisphere::South, "%2E%2E.%2E%2E.etc.south"},
      {"UTC 100%\n", nullptr, Hemisphere::South, "UTC%20100%25%0A.south"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " / " + (c.zone ? c.zone : "system"));
    UseZone(c.tz);
    const Place place{c.zone ? Zone::Named(c.zone) : Zone::System(), c.hemisphere};
    EXPECT_EQ(PlaceFolderName(place), c.folder);
    EXPECT_EQ(KeepsTheYearFolder(place), c.folder.empty());
    EXPECT_EQ(PlaceYearFolder("/data/", place), c.folder.empty() ? "/data/" : "/data/places/" + c.folder + "/");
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

// A stored year and a run share the year file where their places share the
// folder: the zone by any of its names, the wheel exactly.
TEST_F(PlaceFolderTest, PlacesShareYearFilesWhereTheyShareTheFolder) {
  EXPECT_TRUE(SameYearFilePlace(Named("Asia/Calcutta"), Named("Asia/Kolkata")));
  EXPECT_TRUE(SameYearFilePlace(Named("UTC"), {Zone::System(), Hemisphere::North}));
  EXPECT_FALSE(SameYearFilePlace(Named("Asia/Kolkata", Hemisphere::South), Named("Asia/Kolkata")));
  EXPECT_FALSE(SameYearFilePlace(Named("Asia/Kolkata"), Named("Asia/Kathmandu")));
  EXPECT_FALSE(SameYearFilePlace({Zone::System(), Hemisphere::South}, {Zone::System(), Hemisphere::North}));
}

// The file a Load of a place shows: the place's own; else, for another
// place than the default, the year folder's file where it records that
// place; never the year folder's file for another place that it does not
// record, and never a file of the default place for another place.
TEST_F(PlaceFolderTest, LoadTakesThePlacesOwnFileOrAnEarlierOneThatRecordsThePlace) {
  const std::string sydneyText = "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n";
  const std::string shared = root_ + "2013.ini";
  const std::string own = root_ + "places/Australia.Sydney.south/2013.ini";
  const Place sydney = Named("Australia/Sydney", Hemisphere::South);
  const Place defaults{Zone::System(), Hemisphere::North};
  struct Case {
    const char* name;
    std::optional<std::string> sharedText, ownText;  // nothing: no such file
    Place place;
    std::optional<std::string> loaded;
  };
  const Case cases[] = {
      {"the default place's file", "[SUN]\r\n", std::nullopt, defaults, shared},
      {"the default place, a file of another place", sydneyText, std::nullopt, defaults, shared},
      {"the default place, no file", std::nullopt, sydneyText, defaults, std::nullopt},
      {"the place's own file", "[SUN]\r\n", sydneyText, sydney, own},
      {"an earlier file of the place", sydneyText, std::nullopt, sydney, shared},
      {"the own file before the earlier one", sydneyText, sydneyText, sydney, own},
      {"the default place's file is not the place's", "[SUN]\r\n", std::nullopt, sydney, std::nullopt},
      {"the other wheel's file is not the place's", "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=north\r\n",
       std::nullopt, sydney, std::nullopt},
      {"no file", std::nullopt, std::nullopt, sydney, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(root_ + "places", ignored);
    fs::remove(shared, ignored);
    if (c.sharedText) WriteFile(shared, *c.sharedText);
    if (c.ownText) WriteFile(own, *c.ownText);
    EXPECT_EQ(YearFileToLoad(root_, 2013, c.place), c.loaded);
  }
  EXPECT_EQ(YearFileToLoad("", 2013, sydney), std::nullopt);
  // A folder where the file would be is no year file.
  fs::remove(shared);
  fs::create_directories(own);
  EXPECT_EQ(YearFileToLoad(root_, 2013, sydney), std::nullopt);
}

}  // namespace
}  // namespace lunokrai
