// Year files that no calculation writes: huge, broken, binary, endlessly
// repeated. Reading them finishes, shows what can be read, and keeps memory
// well below the file's size; a write into them still lands and reads back.
// The two-hundred-megabyte case has "Huge" in its name, so that slow builds
// can leave it out (ctest -E 'WholeYear|Huge').
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "astro/moment.h"
#include "yearfile/load_year.h"
#include "yearfile/year_file.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai {
namespace {

using ::testing::ElementsAreArray;
using ::testing::EndsWith;

constexpr int32_t kYear = 2013;
// The text of Moment 0, which stands for a value that is missing or gives no date. At midnight the
// text has no time part, as in "07.11.2013" for Samhain below.
constexpr char kMomentZero[] = "30.12.1899";

// The holidays in the order LoadYear lists them.
const std::pair<const char*, const char*> kHolidays[] = {
    {"Moon", "Imbolk"}, {"SUN", "Eostara"}, {"Moon", "Beltain"}, {"SUN", "Litha"},
    {"Moon", "Lammas"}, {"SUN", "Mabon"},   {"Moon", "Samhain"}, {"SUN", "Yule"},
};

// What a Load of a file must show: the moon list lines, and the text of each
// holiday that can be read (the others show Moment 0).
struct Shown {
  std::vector<std::string> fullMoons;
  std::vector<std::string> newMoons;
  std::vector<std::pair<std::string, std::string>> holidays;  // key, text

  // The first entry of a key wins, so a test that appends an expected holiday must know that the
  // key is not listed yet.
  std::string HolidayText(const std::string& key) const {
    for (const auto& [k, text] : holidays) {
      if (k == key) return text;
    }
    return kMomentZero;
  }
};

// The value is a high-water mark that does not fall when memory is freed. The difference of two
// calls therefore shows just the growth beyond the earlier peak.
int64_t PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a file piece by piece, so that a file far larger than the memory the
// test may use can be built.
class FileWriter {
 public:
  // ASSERT_NE cannot be used in a constructor, as it returns a value-less failure from the
  // function. After a failed open file_ is null, and Put and Close then do nothing.
  explicit FileWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    EXPECT_NE(file_, nullptr) << path;
  }
  ~FileWriter() { Close(); }
  FileWriter& Put(const std::string& bytes) {
    if (file_) {
      EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file_), bytes.size());
    }
    return *this;
  }
  // Writes one block again and again, so the memory needed is that of the block, not of the
  // finished file.
  FileWriter& Repeat(const std::string& bytes, uint64_t times) {
    for (uint64_t i = 0; i < times; ++i) Put(bytes);
    return *this;
  }
  void Close() {
    if (file_) {
      EXPECT_EQ(std::fclose(file_), 0);
    }
    // Clearing the pointer lets a test call Close itself and the destructor call it once more
    // without closing the file twice.
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
};

class HostileYearFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixEnvironment(DateTimeFields{kYear, 6, 1, 12, 0, 0, 0});
    std::string pattern = ::testing::TempDir() + "lunokrai-hostile-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern must be writable and holds the real folder
    // name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = YearFilePath(folder_ + "/", kYear);
  }
  void TearDown() override {
    SetCurrentClock({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The temporary writer is destroyed at the end of the statement, which flushes and closes the
  // file before a test reads it.
  void WriteFile(const std::string& bytes) { FileWriter(path_).Put(bytes); }

  // LoadYear, KeyExists and ReadMoment agree with what the file must show.
  void ExpectShown(const YearFile& file, const Shown& shown) {
    // The current moment lies in 2000, not in kYear, so no mark for it joins the count checked at
    // the end.
    const LoadedYear loaded = LoadYear(file, kYear, BuildMoment(2000, 1, 1));
    EXPECT_THAT(loaded.FullMoonLines, ElementsAreArray(shown.fullMoons));
    EXPECT_THAT(loaded.NewMoonLines, ElementsAreArray(shown.newMoons));
    ASSERT_EQ(loaded.HolidayLines.size(), std::size(kHolidays));
    for (size_t i = 0; i < std::size(kHolidays); ++i) {
      const auto& [section, key] = kHolidays[i];
      SCOPED_TRACE(key);
      const std::string text = shown.HolidayText(key);
      // Just the end of the line is compared, which leaves the holiday's label to other tests; the
      // direct read below must give the same text.
      EXPECT_THAT(loaded.HolidayLines[i], EndsWith(": " + text));
      EXPECT_EQ(MomentText(file.ReadMoment(section, key)), text);
    }
    // The eight holidays have marks even where they show Moment 0, while moons have one for each
    // line listed.
    EXPECT_EQ(loaded.Marks.size(), shown.fullMoons.size() + shown.newMoons.size() + 8);
  }

  std::string folder_;
  std::string path_;
};

// ---- Small broken files ------------------------------------------------------

struct BrokenFile {
  const char* name;
  std::string bytes;
  Shown shown;
};

// The size is passed along because a string built from the pointer alone would stop at the first
// NUL byte. The macro subtracts 1 to drop the literal's own terminator.
std::string Bytes(const char* text, size_t size) { return std::string(text, size); }
#define BYTES(literal) Bytes(literal, sizeof(literal) - 1)

// In the first case a NUL inside a name makes it another name: "Li\0tha" does not hide the later
// Litha, nor "[FULL\0MOON]" the real section. A NUL in a value spoils the value but not the key,
// so moon2 is listed at Moment 0 instead of ending the list. With the byte-order mark cut short,
// the first line is no section header, so the Yule after it belongs to no SUN section.
const BrokenFile kBrokenFiles[] = {
    {"NulBytesInNamesAndValues",
     BYTES("[SUN]\r\nEostara=20.03.2013\0 15:02:00\r\nLi\0tha=01.01.2013\r\n"
           "Litha=21.06.2013 09:04:00\r\n[FULL\0MOON]\r\nmoon1=01.01.2013\r\n"
           "[FULLMOON]\r\nmoon1=27.01.2013 08:38:00\r\n\0\0\0\r\nmoon2=\0\r\n"
           "[NEWMOON]\0\r\nmoon1=11.01.2013 23:44:00\r\n\0"),
     {{"27.01.2013 08:38:00", kMomentZero}, {"11.01.2013 23:44:00"},
      {{"Litha", "21.06.2013 09:04:00"}}}},
    {"OnlyNulBytes", std::string(100000, '\0'), {}},
    {"InvalidUtf8",
     BYTES("\xEF\xBB\xBF[SUN]\r\nEostara=\xff\xfe" "20.03.2013\r\n\xc3\x28=1\r\n"
           "Litha=21.06.2013 09:04:00\xe2\x82\r\n[Moon\xff]\r\nImbolk=02.02.2013\r\n"
           "[Moon]\r\nImbolk=\xed\xa0\x80\r\nBeltain=01.05.2013 18:00:00 \xf0\x9f\r\n"
           "[NEWMOON]\r\n\xc0\xafmoon1=11.01.2013\r\n"),
     {{}, {}, {{"Litha", "21.06.2013 09:04:00"}, {"Beltain", "01.05.2013 18:00:00"}}}},
    {"ByteOrderMarkCutShort", BYTES("\xEF\xBB[SUN]\r\nYule=21.12.2013 17:11:00\r\n"), {}},
    {"CarriageReturnsAloneEndTheLines",
     BYTES("[SUN]\rEostara=20.03.2013 11:02:00\rLitha=21.06.2013 05:04:00\r"
           "[FULLMOON]\rmoon1=27.01.2013 04:38:00\rmoon2=25.02.2013 20:26:00"),
     {{"27.01.2013 04:38:00", "25.02.2013 20:26:00"}, {},
      {{"Eostara", "20.03.2013 11:02:00"}, {"Litha", "21.06.2013 05:04:00"}}}},
    {"EveryMixOfLineEnds",
     BYTES("\n\r\n\r[NEWMOON]\n\rmoon1=11.01.2013 19:44:00\r\r\nmoon2=10.02.2013 07:20:00"
           "\n\n\rmoon3=11.03.2013 19:51:00\r\n\r\r[Moon]\n\r\n\rSamhain=07.11.2013\r"),
     {{}, {"11.01.2013 19:44:00", "10.02.2013 07:20:00", "11.03.2013 19:51:00"},
      {{"Samhain", "07.11.2013"}}}},
};

class BrokenYearFileTest : public HostileYearFileTest,
                           public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenYearFileTest, LoadShowsWhatCanBeReadAndAWriteLandsBesideIt) {
  WriteFile(GetParam().bytes);
  YearFile file(path_);
  ExpectShown(file, GetParam().shown);

  // No case shows a Yule beforehand, so the write has to add the entry, in some cases with its
  // section.
  const Moment yule = BuildMoment(2013, 12, 21, 17, 11);
  file.WriteMoment("SUN", "Yule", yule);
  EXPECT_TRUE(file.KeyExists("SUN", "Yule"));
  Shown afterWrite = GetParam().shown;
  afterWrite.holidays.emplace_back("Yule", MomentText(yule));
  // Repeating the whole check proves that the write left the values around it as they were.
  ExpectShown(file, afterWrite);
}

INSTANTIATE_TEST_SUITE_P(Hostile, BrokenYearFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) {
                           // GoogleTest allows just letters, digits and underscores in these
                           // names, so a new case must not have spaces in its name.
                           return std::string(info.param.name);
                         });

// ---- Large generated files -------------------------------------------------

// Filler lines of about 64 bytes each, in a block of about 1 MB.
std::string FillerBlock(const std::string& key) {
  std::string line = key + "=20.03.2013 15:02:00 filler filler filler filler filler\r\n";
  std::string block;
  while (block.size() < (1u << 20)) block += line;
  // The last line runs past the megabyte, so a block is never smaller than 1 MB. With the key
  // "filler" a line has 63 bytes, and 16645 of them make 1048635 bytes, 59 more than 1 << 20.
  return block;
}

// These sections stand behind the bulk of a file, so their values show up only if reading got past
// it. The leading [Moon] also ends the FULLMOON section before it.
constexpr char kLastSections[] =
    "[Moon]\r\nSamhain=07.11.2013 04:16:00\r\n"
    "[NEWMOON]\r\nmoon1=11.01.2013 19:44:00\r\n"
    "[SUN]\r\nYule=21.12.2013 17:11:00\r\n";
// The two full moons are not in kLastSections; a test that expects this has to write them itself,
// ahead of its filler.
const Shown kLastSectionsShown{{"27.01.2013 04:38:00", "25.02.2013 20:26:00"},
                               {"11.01.2013 19:44:00"},
                               {{"Samhain", "07.11.2013 04:16:00"}, {"Yule", "21.12.2013 17:11:00"}}};

TEST_F(HostileYearFileTest, HugeFileOfTwoHundredMegabytesLoadsInBoundedMemory) {
  constexpr uint64_t kMegabytes = 200;
  FileWriter(path_)
      .Put("[FULLMOON]\r\nmoon1=27.01.2013 04:38:00\r\nmoon2=25.02.2013 20:26:00\r\n")
      .Repeat(FillerBlock("filler"), kMegabytes)
      .Put("lastFiller=\r\n")
      .Put(kLastSections);
  ASSERT_GT(std::filesystem::file_size(path_), kMegabytes << 20);

  // Taken after the file is built, so that what building it needed is already part of the peak.
  const int64_t before = PeakResidentKilobytes();
  YearFile file(path_);
  ExpectShown(file, kLastSectionsShown);
  // The key is the last one in its section, behind 200 blocks of filler. It is found in another
  // letter case and although its value is empty.
  EXPECT_TRUE(file.KeyExists("fullmoon", "LASTFILLER"));
  const int64_t growth = PeakResidentKilobytes() - before;
  // The limit is 32 MB, less than a sixth of the file, so holding the whole text in memory would
  // fail here.
  EXPECT_LT(growth, 32 * 1024) << "peak resident memory grew by " << growth << " KB";

  // Far beyond any year file: a write is refused and changes nothing.
  const auto size = std::filesystem::file_size(path_);
  EXPECT_THROW(file.WriteMoment("SUN", "Yule", BuildMoment(2013, 12, 21)), YearFileWriteError);
  EXPECT_EQ(std::filesystem::file_size(path_), size);
  EXPECT_EQ(MomentText(file.ReadMoment("SUN", "Yule")), "21.12.2013 17:11:00");
}

// The long line stands between moon1 and moon2, so both are listed only if reading resumes
// properly at the line end after it.
TEST_F(HostileYearFileTest, SingleLineOfFiftyMegabytesIsPassedOverInBoundedMemory) {
  constexpr uint64_t kMegabytes = 50;
  FileWriter(path_)
      .Put("[FULLMOON]\r\nmoon1=27.01.2013 04:38:00\r\nfiller=")
      .Repeat(std::string(1 << 20, '7'), kMegabytes)
      .Put("\r\nmoon2=25.02.2013 20:26:00\r\n")
      .Put(kLastSections);

  const int64_t before = PeakResidentKilobytes();
  YearFile file(path_);
  ExpectShown(file, kLastSectionsShown);
  // Asking for the long line's own key has to stay within the limit too, so it comes before the
  // growth is measured.
  EXPECT_EQ(file.ReadMoment("FULLMOON", "filler"), 0);
  const int64_t growth = PeakResidentKilobytes() - before;
  EXPECT_LT(growth, 16 * 1024) << "peak resident memory grew by " << growth << " KB";
}

// The first FULLMOON section, spelled "FullMoon", has no moon3, and the later ones that do are not
// merged into it. In the same way the later Yule of 22.12.2013 must not replace the first.
TEST_F(HostileYearFileTest, ThousandsOfSectionsOnlyTheFirstOfANameCounts) {
  FileWriter writer(path_);
  for (int i = 0; i < 5000; ++i) {
    writer.Put("[Section" + std::to_string(i) + "]\r\nmoon1=01.01.2013\r\nYule=01.01.2013\r\n");
  }
  writer.Put("[FullMoon]\r\nmoon1=27.01.2013 04:38:00\r\nmoon2=25.02.2013 20:26:00\r\n");
  for (int i = 0; i < 5000; ++i) writer.Put("[FULLMOON]\r\nmoon3=27.03.2013 09:27:00\r\n");
  writer.Put(kLastSections);
  for (int i = 0; i < 5000; ++i) writer.Put("[SUN]\r\nYule=22.12.2013\r\n");
  // The writer lives until the test ends, so without this the last buffered bytes might not be in
  // the file yet.
  writer.Close();

  YearFile file(path_);
  ExpectShown(file, kLastSectionsShown);
  EXPECT_FALSE(file.KeyExists("FULLMOON", "moon3"));

  // A write goes to the first section of the name, however many follow.
  const Moment moon3 = BuildMoment(2013, 3, 27, 9, 27);
  file.WriteMoment("FULLMOON", "moon3", moon3);
  Shown afterWrite = kLastSectionsShown;
  // moon3 follows moon1 and moon2 without a gap, so the list grows to three lines.
  afterWrite.fullMoons.push_back(MomentText(moon3));
  ExpectShown(file, afterWrite);
}

TEST_F(HostileYearFileTest, KeyRepeatedAHundredThousandTimesReadsAndWritesItsFirstEntry) {
  constexpr int kRepeats = 100000;
  FileWriter writer(path_);
  writer.Put("[FULLMOON]\r\n");
  for (int i = 0; i < kRepeats; ++i) {
    // The repeats are spelled MOON1 and hold a bare number, so taking any of them instead of the
    // first entry would show no date.
    writer.Put(i == 0 ? "moon1=27.01.2013 04:38:00\r\n" : "MOON1=" + std::to_string(i) + "\r\n");
  }
  writer.Put(kLastSections);
  writer.Close();

  YearFile file(path_);
  const Shown shown{{"27.01.2013 04:38:00"},
                    kLastSectionsShown.newMoons,
                    kLastSectionsShown.holidays};
  ExpectShown(file, shown);

  // Only the first entry takes the new value; the others keep their bytes.
  const std::string before = ReadBytes(path_);
  const Moment moon1 = BuildMoment(2013, 1, 27, 5, 0, 1);
  file.WriteMoment("FULLMOON", "moon1", moon1);
  const std::string after = ReadBytes(path_);
  const std::string oldFirst = "moon1=27.01.2013 04:38:00\r\n";
  const std::string newFirst = "moon1=" + MomentText(moon1) + "\r\n";
  ASSERT_TRUE(before.starts_with("[FULLMOON]\r\n" + oldFirst));
  // The 12 is the length of "[FULLMOON]\r\n". The old entry has 27 bytes, so everything from byte
  // 39 on must be unchanged.
  EXPECT_EQ(after, "[FULLMOON]\r\n" + newFirst + before.substr(12 + oldFirst.size()));
  EXPECT_EQ(file.ReadMoment("FULLMOON", "moon1"), moon1);
}

}  // namespace
}  // namespace lunokrai
