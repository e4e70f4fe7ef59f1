// The place of a year: two places are the same when their zones are the same
// zone of the database, whatever name each was loaded by (a link and the
// zone it links to), and their wheels are the same.
#include "astro/place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "astro/zone.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"

namespace lunokrai {
namespace {

constexpr Hemisphere N = Hemisphere::North, S = Hemisphere::South;

// "TZ=value" is the system's zone with TZ set to value; else a named zone.
Zone ZoneOf(const std::string& spelling) {
  if (!spelling.starts_with("TZ=")) return Zone::Named(spelling);
  UseZone(spelling.substr(3).c_str());
  return Zone::System();
}

struct SamePlaceCase {
  const char* zoneA;
  Hemisphere hemisphereA;
  const char* zoneB;
  Hemisphere hemisphereB;
  bool same;
};

TEST(PlaceIdentityTest, IsTheSameWhenTheZonesAreOneZoneOfTheDatabaseAndTheWheelsAgree) {
  const SamePlaceCase cases[] = {
      {"Asia/Calcutta", N, "Asia/Kolkata", N, true},   // a link and its zone
      {"Europe/Kiev", S, "Europe/Kyiv", S, true},
      {"GMT", N, "Etc/GMT", N, true},
      {"Europe/Berlin", N, "Europe/Berlin", N, true},
      {"TZ=:Asia/Calcutta", N, "Asia/Kolkata", N, true},
      {"TZ=Europe/Kiev", N, "Europe/Kyiv", N, true},
      {"Asia/Calcutta", N, "Asia/Kolkata", S, false},  // the same zone, the other wheel
      {"Australia/Sydney", N, "Australia/Sydney", S, false},
      {"Etc/GMT", N, "Etc/UTC", N, false},             // two zones, one offset
      {"Etc/GMT+5", N, "Etc/GMT-5", N, false},
      {"Europe/Berlin", N, "Europe/Paris", N, false},
      {"Europe/Kiev", N, "Europe/Moscow", N, false},
      {"TZ=IST-5:30", N, "Asia/Kolkata", N, false},   // a rule, not a zone of the database
      {"TZ=Mars/Olympus", N, "Etc/UTC", N, false},     // unknown: the C library's UTC
  };
  for (const SamePlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.zoneA) + " | " + c.zoneB);
    const Place a{ZoneOf(c.zoneA), c.hemisphereA};
    const Place b{ZoneOf(c.zoneB), c.hemisphereB};
    EXPECT_EQ(a == b, c.same);
    EXPECT_EQ(b == a, c.same);
    EXPECT_EQ(SameZone(a.zone, b.zone), c.same || c.hemisphereA != c.hemisphereB);
  }
  UseZone("UTC");
}

TEST(CanonicalZoneNameTest, IsTheZoneALinkNamesAndAnyOtherNameAsItIs) {
  const std::pair<const char*, const char*> names[] = {
      {"Asia/Calcutta", "Asia/Kolkata"}, {"Europe/Kiev", "Europe/Kyiv"},
      {"Asia/Kolkata", "Asia/Kolkata"},  {"Etc/GMT-14", "Etc/GMT-14"},
      {"Mars/Olympus", "Mars/Olympus"},  {"EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0"},
      {"", ""}};
  for (const auto& [name, canonical] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CanonicalZoneName(name), canonical);
  }
}

// The links as the database's own folder lists them, links to links and a
// damaged file included; without tzdata.zi every name is its own.
TEST(CanonicalZoneNameTest, FollowsTheLinksOfTheDatabaseInTzdir) {
  const std::string folder = MakeTemporaryFolder("lunokrai-links");
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder + "/tzdata.zi") << "# version test\n"
                                          "Z Europe/Kyiv 2:2:4 - LMT 1880\n"
                                          "L Europe/Kyiv Europe/Kiev\n"
                                          "L Europe/Kiev Old/Kiev\n"
                                          "L\tEurope/Kyiv\tEurope/Zaporozhye\n"
                                          "L Loop/A Loop/B\n"
                                          "L Loop/B Loop/A\n"
                                          "L Short\n";
  const char* before = std::getenv("TZDIR");
  const std::string saved = before ? before : "";
  SetVariable("TZDIR", folder.c_str());
  const std::pair<const char*, const char*> names[] = {
      {"Europe/Kiev", "Europe/Kyiv"}, {"Old/Kiev", "Europe/Kyiv"}, {"Europe/Zaporozhye", "Europe/Kyiv"},
      {"Europe/Kyiv", "Europe/Kyiv"}, {"Loop/A", "Loop/A"},        {"Loop/B", "Loop/B"},
      {"Short", "Short"},             {"Asia/Calcutta", "Asia/Calcutta"}};
  for (const auto& [name, canonical] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CanonicalZoneName(name), canonical);
  }
  SetVariable("TZDIR", (folder + "/none").c_str());
  EXPECT_EQ(CanonicalZoneName("Europe/Kiev"), "Europe/Kiev");
  if (before) SetVariable("TZDIR", saved.c_str()); else ClearVariable("TZDIR");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace lunokrai
