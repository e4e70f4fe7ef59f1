// The place of a calculation: a named zone's year against the same zone as
// the system's, the southern wheel against the northern one, the [PLACE]
// section written or rewritten, then read back, and where the years of
// places go in a year folder taken from a computer in one zone to another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "export/calculation_record.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/synthetic_sky.h"
#include "yearfile/place_folder.h"
#include "yearfile/year_place.h"

namespace lunokrai {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PlaceLines(const std::string& zone, const std::string& hemisphere) {
  return "[PLACE]\r\nzone=" + zone + "\r\nhemisphere=" + hemisphere + "\r\n";
}

// A year's scan recorded into DIR/YEAR.ini, and what the record kept.
struct Calculation {
  std::string fileText;
  CalendarYear calendar;
  std::vector<ScanEvent> reports;
};

class PlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A clock in another year: no current-minute report.
    FixEnvironment(DateTimeFields{2020, 6, 15, 12, 0, 0, 0});
    folder_ = MakeTemporaryFolder("lunokrai-place");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    SetEphemerisFunction(nullptr);
    SetCurrentClock({});
    UseZone("UTC");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Runs the year in the place, recording into a year folder of its own
  // (in the place's folder of it).
  Calculation Calculate(const std::string& name, int32_t year, const Place& place) {
    const std::string dir = folder_ + "/" + name + "/";
    std::filesystem::create_directories(dir);
    Calculation result;
    YearRun run{year, place, dir};
    run.onRecorded = [&](const ScanEvent& e) { result.reports.push_back(e); };
    YearRunResult ran = RunYear(run);
    EXPECT_EQ(ran.error, std::nullopt);
    result.fileText = ReadBytes(ran.yearFile);
    result.calendar = std::move(ran.calendar);
    return result;
  }

  std::string folder_;
};

// The zones of the zone tests and three of the southern hemisphere: a named
// zone's year is the one that TZ=name gives, its file (each records the
// zone by that name) and its calendar to the event.
TEST_F(PlaceTest, ANamedZonesYearIsTheSystemZonesYearWithItsPlaceRecorded) {
  SetEphemerisFunction(&SyntheticSky);
  const std::pair<const char*, int32_t> zones[] = {
      {"America/New_York", 2013}, {"Australia/Lord_Howe", 2013}, {"Pacific/Apia", 2011},
      {"Pacific/Chatham", 2013},  {"Asia/Kathmandu", 1986},      {"America/St_Johns", 2013},
      {"Europe/Moscow", 2011},    {"Australia/Sydney", 2013},    {"America/Sao_Paulo", 2013},
      {"Africa/Johannesburg", 2013},
  };
  for (const auto& [name, year] : zones) {
    SCOPED_TRACE(std::string(name) + " " + std::to_string(year));
    UseZone(name);
    const Calculation system = Calculate(std::string("system-") + name, year, DefaultPlace());
    UseZone("UTC");
    const Calculation named = Calculate(std::string("named-") + name, year, {Zone::Named(name), Hemisphere::North});
    ASSERT_GT(system.calendar.Events.size(), 30u);
    EXPECT_TRUE(system.fileText.starts_with(PlaceLines(name, "north"))) << system.fileText;
    EXPECT_EQ(named.fileText, system.fileText);
    EXPECT_EQ(named.calendar.Events, system.calendar.Events);
  }
}

// Every moment stays; the holidays take the names and keys of the wheel
// turned by half a year.
TEST_F(PlaceTest, WholeYear2013SouthernWheelNamesTheNorthernMomentsByItsTable) {
  const std::map<std::string, std::pair<std::string, std::string>> southern = {
      {"Eostara", {"Mabon", "Мабон"}},     {"Litha", {"Yule", "Йоль"}},
      {"Mabon", {"Eostara", "Остара"}},    {"Yule", {"Litha", "Лита"}},
      {"Imbolk", {"Lammas", "Лугнасад"}},  {"Beltain", {"Samhain", "Самайн"}},
      {"Lammas", {"Imbolk", "Имболк"}},    {"Samhain", {"Beltain", "Бельтайн"}},
  };
  const Calculation north = Calculate("north", 2013, DefaultPlace());
  const Calculation south = Calculate("south", 2013, {Zone::System(), Hemisphere::South});
  ASSERT_EQ(north.reports.size(), south.reports.size());
  int holidays = 0;
  for (size_t i = 0; i < north.reports.size(); ++i) {
    ScanEvent expected = north.reports[i];
    if (expected.Kind == ekSolar || expected.Kind == ekCrossQuarter) {
      ++holidays;
      const auto& [key, name] = southern.at(expected.Key);
      expected.Label = name + expected.Label.substr(expected.Name.size());
      expected.Key = key;
      expected.Name = name;
    }
    EXPECT_EQ(south.reports[i], expected) << i;
  }
  EXPECT_EQ(holidays, 8 + 2);  // two equinoxes are reported on two minutes
  EXPECT_TRUE(south.fileText.starts_with(PlaceLines("UTC", "south"))) << south.fileText;
  EXPECT_NE(south.fileText.find("Yule=21.06.2013 05:05:00\r\n"), std::string::npos);
  EXPECT_NE(south.fileText.find("Samhain=16.04.2013 07:22:00\r\n"), std::string::npos);
  for (const CalendarEvent& e : south.calendar.Events) {
    if (e.Key == "Yule") {
      EXPECT_EQ(e.Summary, "Йоль");
    }
  }
}

// One year folder for several places: each run writes its own place's year
// file only (the default place's in the folder itself, another's in its
// folder under places/), the two names of one zone share theirs, a file in
// the place's own folder that records yet another place is left as it was
// and named, the year run without it, and the default place's year goes to
// its own folder where the year folder's file is another place's. A place's
// folder that cannot be made fails the year at its first write, naming the
// path.
TEST_F(PlaceTest, YearsOfDifferentPlacesStandSideBySideInOneYearFolder) {
  SetEphemerisFunction(&SyntheticSky);
  const std::string dir = folder_ + "/years/";
  std::filesystem::create_directories(dir);
  const auto run = [&](const Place& place) {
    YearRun year{2013, place, dir};
    return RunYear(year);
  };
  const Place sydney{Zone::Named("Australia/Sydney"), Hemisphere::South};
  const std::string sydneyPath = dir + "places/Australia.Sydney.south/2013.ini";
  const std::string kolkataPath = dir + "places/Asia.Kolkata.north/2013.ini";

  YearRunResult ran = run(DefaultPlace());
  EXPECT_EQ(ran.yearFile, dir + "2013.ini");
  const std::string own = ReadBytes(dir + "2013.ini");
  ASSERT_FALSE(own.empty());
  ran = run(sydney);
  EXPECT_EQ(ran.error, std::nullopt);
  EXPECT_EQ(ran.yearFile, sydneyPath);
  EXPECT_EQ(ran.otherPlaceFile, std::nullopt);
  EXPECT_TRUE(ReadBytes(sydneyPath).starts_with(PlaceLines("Australia/Sydney", "south"))) << ReadBytes(sydneyPath);
  ran = run({Zone::Named("Asia/Calcutta"), Hemisphere::North});
  EXPECT_EQ(ran.yearFile, kolkataPath);
  ran = run({Zone::Named("Asia/Kolkata"), Hemisphere::North});
  EXPECT_EQ(ran.otherPlaceFile, std::nullopt);  // the same zone by its other name
  EXPECT_TRUE(ReadBytes(kolkataPath).starts_with(PlaceLines("Asia/Kolkata", "north")));
  EXPECT_EQ(ReadBytes(dir + "2013.ini"), own);
  std::set<std::string> places;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "places")) {
    places.insert(entry.path().filename().string());
  }
  EXPECT_EQ(places, (std::set<std::string>{"Asia.Kolkata.north", "Australia.Sydney.south"}));

  // Yet another place's file where Sydney's year would go: it stays. Sydney's
  // year where the default place's would go: both years are kept.
  const std::string moscow = PlaceLines("Europe/Moscow", "north") + "[SUN]\r\nYule=21.12.2013 21:11:00\r\n";
  std::ofstream(sydneyPath, std::ios::binary) << moscow;
  ran = run(sydney);
  EXPECT_EQ(ran.error, std::nullopt);
  EXPECT_EQ(ran.otherPlaceFile, sydneyPath);
  EXPECT_EQ(ran.yearFile, "");
  EXPECT_GT(ran.calendar.Events.size(), 30u);  // the year is run all the same
  EXPECT_EQ(ReadBytes(sydneyPath), moscow);
  const std::string earlierSydney = PlaceLines("Australia/Sydney", "south") + "[SUN]\r\nYule=21.06.2013 15:04:00\r\n";
  std::ofstream(dir + "2013.ini", std::ios::binary) << earlierSydney;
  ran = run(DefaultPlace());
  EXPECT_EQ(ran.otherPlaceFile, std::nullopt);
  EXPECT_EQ(ran.yearFile, dir + "places/Etc.UTC.north/2013.ini");
  EXPECT_EQ(ReadBytes(dir + "2013.ini"), earlierSydney);
  EXPECT_TRUE(ReadBytes(ran.yearFile).starts_with(PlaceLines("UTC", "north")));

  // A file where the places' folder should be.
  const std::string blocked = folder_ + "/blocked/";
  std::filesystem::create_directories(blocked);
  std::ofstream(blocked + "places") << "not a folder";
  YearRun year{2013, sydney, blocked};
  ran = RunYear(year);
  ASSERT_TRUE(ran.error.has_value());
  EXPECT_TRUE(ran.error->starts_with("Unable to write to " + blocked + "places/Australia.Sydney.south/2013.ini"))
      << *ran.error;
  EXPECT_EQ(ReadBytes(blocked + "places"), "not a folder");
}

// The instant and the zone's offset of each event, by section and key.
std::map<std::string, std::pair<int64_t, int64_t>> Instants(const CalendarYear& calendar) {
  std::map<std::string, std::pair<int64_t, int64_t>> instants;
  for (const CalendarEvent& e : calendar.Events) instants[e.Section + "/" + e.Key] = {e.UtSecond, e.UtcOffset};
  return instants;
}

// What a Load of the place shows: its year file, the place that file
// records, and the calendar an export then writes.
struct LoadedYearFile {
  std::string path;
  StoredPlace place;
  CalendarYear calendar;
};

std::optional<LoadedYearFile> LoadOf(const std::string& yearFolder, int32_t year, const Place& place) {
  const std::optional<std::string> path = YearFileToLoad(yearFolder, year, place);
  if (!path) return std::nullopt;
  const YearFile file(*path);
  LoadedYearFile loaded{*path, ReadStoredPlace(file), {}};
  if (loaded.place.zone)
    loaded.calendar = CalendarFromYearFile(file, year, *loaded.place.zone, loaded.place.hemisphere);
  return loaded;
}

// A year folder calculated on a computer in Moscow and taken to one in
// Yekaterinburg: the default place's Moscow year loads there in Moscow's
// zone, at the instants the Moscow run found; a Calculate of the default
// place there keeps Yekaterinburg's year beside it, the Moscow file
// untouched; Moscow chosen by name (on a computer in UTC) takes the year
// folder's file that records it; back in Moscow, the default place's year
// is the Moscow one again and Yekaterinburg's stays.
TEST_F(PlaceTest, AYearFolderTakenToAComputerInAnotherZoneKeepsEachPlacesYear) {
  const std::string dir = folder_ + "/years/";
  std::filesystem::create_directories(dir);
  const std::string shared = dir + "2013.ini";
  const std::string yekaterinburgPath = dir + "places/Asia.Yekaterinburg.north/2013.ini";
  const auto calculate = [&](const Place& place) {
    YearRun run{2013, place, dir};
    YearRunResult ran = RunYear(run);
    EXPECT_EQ(ran.error, std::nullopt);
    EXPECT_EQ(ran.otherPlaceFile, std::nullopt);
    return ran;
  };

  UseZone("Europe/Moscow");
  const YearRunResult moscow = calculate(DefaultPlace());
  ASSERT_EQ(moscow.yearFile, shared);
  ASSERT_GT(moscow.calendar.Events.size(), 30u);
  const std::string moscowFile = ReadBytes(shared);
  EXPECT_TRUE(moscowFile.starts_with(PlaceLines("Europe/Moscow", "north"))) << moscowFile;

  UseZone("Asia/Yekaterinburg");
  std::optional<LoadedYearFile> loaded = LoadOf(dir, 2013, DefaultPlace());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->path, shared);
  EXPECT_EQ(loaded->place.zoneName, "Europe/Moscow");
  ASSERT_TRUE(loaded->place.zone.has_value());
  EXPECT_FALSE(loaded->place.zone->IsSystem());
  EXPECT_EQ(loaded->calendar.LeftOut, std::vector<LeftOutEntry>{});
  EXPECT_EQ(Instants(loaded->calendar), Instants(moscow.calendar));

  const YearRunResult yekaterinburg = calculate(DefaultPlace());
  EXPECT_EQ(yekaterinburg.yearFile, yekaterinburgPath);
  EXPECT_EQ(ReadBytes(shared), moscowFile);
  const std::string yekaterinburgFile = ReadBytes(yekaterinburgPath);
  EXPECT_TRUE(yekaterinburgFile.starts_with(PlaceLines("Asia/Yekaterinburg", "north"))) << yekaterinburgFile;
  loaded = LoadOf(dir, 2013, DefaultPlace());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->path, yekaterinburgPath);

  UseZone("UTC");
  const Place moscowByName{Zone::Named("Europe/Moscow"), Hemisphere::North};
  loaded = LoadOf(dir, 2013, moscowByName);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->path, shared);
  EXPECT_EQ(calculate(moscowByName).yearFile, shared);
  EXPECT_EQ(ReadBytes(shared), moscowFile);  // the same year, written again
  EXPECT_FALSE(std::filesystem::exists(dir + "places/Europe.Moscow.north"));

  UseZone("Europe/Moscow");
  loaded = LoadOf(dir, 2013, DefaultPlace());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->path, shared);
  ASSERT_TRUE(loaded->place.zone.has_value());
  EXPECT_TRUE(loaded->place.zone->IsSystem());
  EXPECT_EQ(Instants(loaded->calendar), Instants(moscow.calendar));
  EXPECT_EQ(ReadBytes(yekaterinburgPath), yekaterinburgFile);
}

// The first entry carries the place, the default place's too (named by the
// system zone's name), over a file that records another place or none.
TEST_F(PlaceTest, PlaceIsWrittenWithTheFirstEntry) {
  struct Case {
    const char* name;
    std::string before;  // the file before; "-" for none
    const char* zone;    // nullptr: the system's
    Hemisphere hemisphere;
    std::string after;
  };
  // The text forms of the values come with the first entry too, after the place.
  const std::string format =
      "[FORMAT]\r\ndate=\"dd.MM.yyyy\"\r\ndateseparator=\".\"\r\ntimeseparator=\":\"\r\nhours=\"hh\"\r\n"
      "clock=\"24\"\r\nam=\"\"\r\npm=\"\"\r\ndesignator=\"after\"\r\n";
  const std::string entries = format + "[NEWMOON]\r\nmoon1=11.01.2013 19:44:00\r\nmoon2=10.02.2013 07:20:00\r\n";
  const std::string sydneySouth = PlaceLines("Australia/Sydney", "south");
  const Case cases[] = {
      {"default, no file", "-", nullptr, Hemisphere::North, PlaceLines("UTC", "north") + entries},
      {"named zone, no file", "-", "Australia/Sydney", Hemisphere::South, sydneySouth + entries},
      {"southern wheel, no file", "-", nullptr, Hemisphere::South, PlaceLines("UTC", "south") + entries},
      {"default over a file without a place", "[SUN]\r\nYule=21.12.2013\r\n", nullptr, Hemisphere::North,
       "[SUN]\r\nYule=21.12.2013\r\n" + PlaceLines("UTC", "north") + entries},
      {"default over a recorded place", sydneySouth + "[SUN]\r\nYule=21.12.2013\r\n", nullptr, Hemisphere::North,
       PlaceLines("UTC", "north") + "[SUN]\r\nYule=21.12.2013\r\n" + entries},
      {"named over another place", "[SUN]\r\nYule=21.12.2013\r\n[place]\r\nHemisphere=north\r\n", "America/Sao_Paulo",
       Hemisphere::South,
       "[SUN]\r\nYule=21.12.2013\r\n[place]\r\nHemisphere=south\r\nzone=America/Sao_Paulo\r\n" + entries},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + "/2013.ini";
    std::filesystem::remove(path);
    if (c.before != "-") std::ofstream(path, std::ios::binary) << c.before;
    YearFile file(path);
    CalculationRecord record(2013, &file, {c.zone ? Zone::Named(c.zone) : Zone::System(), c.hemisphere});
    ScanEvent moon;
    moon.Kind = ekNewMoon;
    moon.Key = "moon1";
    moon.When = BuildMoment(2013, 1, 11, 19, 44);
    record.Record(moon);
    moon.Key = "moon2";
    moon.When = BuildMoment(2013, 2, 10, 7, 20);
    record.Record(moon);
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

// A recorded zone is loaded only as a name of the zone database; the system
// zone's own name stands for the system's zone.
TEST_F(PlaceTest, StoredPlaceIsTheRecordedOneOrTheDefaultsAndNeverAPathOutsideTheDatabase) {
  struct Case {
    const char* name;
    std::string text;
    bool recorded;
    std::string zoneName;
    bool known;
    bool system;
    Hemisphere hemisphere;
  };
  const Case cases[] = {
      {"no section", "[SUN]\r\nYule=21.12.2013\r\n", false, "UTC", true, true, Hemisphere::North},
      {"named, south", PlaceLines("Australia/Sydney", "south"), true, "Australia/Sydney", true, false,
       Hemisphere::South},
      {"the system's name", PlaceLines("UTC", "north"), true, "UTC", true, true, Hemisphere::North},
      {"hemisphere alone", "[PLACE]\r\nhemisphere=SOUTH\r\n", true, "UTC", true, true, Hemisphere::South},
      {"unknown zone", PlaceLines("Mars/Olympus", "north"), true, "Mars/Olympus", false, false,
       Hemisphere::North},
      {"a path", PlaceLines("../../../etc/localtime", "west"), true, "../../../etc/localtime", false, false,
       Hemisphere::North},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + "/2013.ini";
    std::ofstream(path, std::ios::binary) << c.text;
    const StoredPlace place = ReadStoredPlace(YearFile(path));
    EXPECT_EQ(place.recorded, c.recorded);
    EXPECT_EQ(place.zoneName, c.zoneName);
    ASSERT_EQ(place.zone.has_value(), c.known);
    if (place.zone) {
      EXPECT_EQ(place.zone->IsSystem(), c.system);
    }
    EXPECT_EQ(place.hemisphere, c.hemisphere);
  }
}

}  // namespace
}  // namespace lunokrai
