// The year file: layout of new and rewritten files, the reader's rules for
// edited and broken text, and writes that fail without harming the old file.
#include "yearfile/year_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "yearfile/year_format.h"
#include "yearfile_test_support.h"

namespace lunokrai {
namespace {

using testing_support::FolderEntries;
using testing_support::Fixture;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using testing_support::YearFileTest;

// With hour and minute left out the moment is midnight, which the year file writes as a date
// alone: At(2013, 3, 20) becomes "20.03.2013".
Moment At(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
  return BuildMoment(year, month, day, hour, minute);
}

// The mask drops the file type bits and keeps the permission bits. stat follows links, so for a
// link this is the mode of the file it leads to. If stat fails, the failure is recorded and the
// result is 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The year is added straight to the folder, which must therefore end in a slash, and it is not
// padded: 7 gives "7.ini" and -44 gives "-44.ini".
TEST(YearFilePathTest, IsTheYearInDecimalInTheProgramsFolder) {
  const struct {
    int32_t year;
    const char* path;
  } cases[] = {{2013, "/opt/lunokrai/2013.ini"},
               {-44, "/opt/lunokrai/-44.ini"},
               {0, "/opt/lunokrai/0.ini"},
               {7, "/opt/lunokrai/7.ini"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(YearFilePath("/opt/lunokrai/", c.year), c.path);
    EXPECT_EQ(YearFile("/opt/lunokrai/", c.year).Path(), c.path);
  }
}

TEST(YearFileSectionTest, EachKindHasItsSectionAndNowHasNone) {
  EXPECT_EQ(SectionOf(ekSolar), "SUN");
  EXPECT_EQ(SectionOf(ekCrossQuarter), "Moon");
  EXPECT_EQ(SectionOf(ekFullMoon), "FULLMOON");
  EXPECT_EQ(SectionOf(ekNewMoon), "NEWMOON");
  EXPECT_EQ(SectionOf(ekNow), "");
}

// Neither the constructor, the reads nor Close may create the file, so the folder is still empty
// at the end. A missing key reads as 0.
TEST_F(YearFileTest, OpeningAndClosingTouchNoFileAndAMissingFileReadsEmpty) {
  YearFile file(appDir_, 2013);
  EXPECT_FALSE(file.KeyExists("SUN", "Litha"));
  EXPECT_EQ(file.ReadMoment("SUN", "Litha"), 0);
  file.Close();
  EXPECT_TRUE(FolderEntries(folder_).empty());
  EXPECT_FALSE(YearFileExists(file.Path()));
}

TEST_F(YearFileTest, NewFileHoldsSectionsInOrderOfFirstWriteWithCrLfLines) {
  YearFile file(appDir_, 2013);
  file.WriteMoment("FULLMOON", "moon1", At(2013, 1, 26, 7, 38));
  file.WriteMoment("SUN", "Eostara", At(2013, 3, 20));
  // Goes under [FULLMOON] after moon1, although [SUN] was begun in between.
  file.WriteMoment("FULLMOON", "moon2", At(2013, 2, 25, 20, 26));
  file.WriteMoment("Moon", "Imbolk", At(2013, 2, 14, 9, 8));
  file.WriteMoment("NEWMOON", "moon1", At(2013, 1, 11, 19, 44));
  // Replaces the value where it stands: moon1 stays the first line and changes from 26.01.2013
  // 07:38 to 27.01.2013 04:38.
  file.WriteMoment("FULLMOON", "moon1", At(2013, 1, 27, 4, 38));  // reported again
  file.Close();

  EXPECT_EQ(ReadBytes(file.Path()),
            "[FULLMOON]\r\n"
            "moon1=27.01.2013 04:38:00\r\n"
            "moon2=25.02.2013 20:26:00\r\n"
            "[SUN]\r\n"
            "Eostara=20.03.2013\r\n"
            "[Moon]\r\n"
            "Imbolk=14.02.2013 09:08:00\r\n"
            "[NEWMOON]\r\n"
            "moon1=11.01.2013 19:44:00\r\n");
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"2013.ini"});
  // 0644 is 0666 less the bits of a umask of 022.
  EXPECT_EQ(ModeOf(file.Path()), 0644u);
  EXPECT_TRUE(YearFileExists(file.Path()));
}

TEST_F(YearFileTest, NewFilesPermissionsFollowTheUmask) {
  // Each expected mode is 0666 with the umask's bits taken away: 027 clears write for the group
  // and everything for others, leaving 0640.
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {027, 0640}, {0, 0666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.umask);
    YearFile file(appDir_, 2013);
    // Removed in each round so that the write makes a new file; an existing one would keep the
    // mode of the round before.
    std::filesystem::remove(file.Path());
    umask(c.umask);
    file.WriteMoment("SUN", "Litha", At(2013, 6, 21, 5, 4));
    EXPECT_EQ(ModeOf(file.Path()), c.mode);
    // The umask belongs to the whole process, so it is set back here. It also makes the second
    // write telling: after 077 the file must stay 0600, where a file made anew would get 0644.
    umask(022);  // an existing file keeps its own
    file.WriteMoment("SUN", "Yule", At(2013, 12, 21, 17, 11));
    EXPECT_EQ(ModeOf(file.Path()), c.mode);
  }
}

// A link stays a link; the file it leads to gets the new content, replaced
// whole by a file written beside it.
TEST_F(YearFileTest, SymbolicLinkIsWrittenThroughToItsTarget) {
  const std::string old = "[SUN]\r\nYule=21.12.2013\r\n";
  const std::string written = old + "Litha=21.06.2013 05:04:00\r\n";
  // Each link is the place where it stands and the text it holds. A relative text counts from the
  // link's own folder, so "../other/2013.ini" in data leads to other/2013.ini.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // path in the folder, text
    std::string target;                                      // path in the folder
    bool targetExists;
  } cases[] = {
      {"a relative link into another folder", {{"2013.ini", "data/stored.ini"}}, "data/stored.ini", true},
      {"a link to a link, absolute then relative",
       {{"2013.ini", folder_ + "/data/current.ini"}, {"data/current.ini", "../other/2013.ini"}},
       "other/2013.ini", true},
      {"a link that leads to no file yet", {{"2013.ini", "data/new.ini"}}, "data/new.ini", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are made anew for each case, so links and files of the case before cannot take
    // part.
    for (const char* sub : {"/data", "/other"}) {
      std::filesystem::remove_all(folder_ + sub);
      std::filesystem::create_directory(folder_ + sub);
    }
    // Removes the link itself, not the file it leads to.
    std::filesystem::remove(folder_ + "/2013.ini");
    for (const auto& [path, text] : c.links) ASSERT_EQ(symlink(text.c_str(), (folder_ + "/" + path).c_str()), 0);
    const std::string target = folder_ + "/" + c.target;
    if (c.targetExists) {
      WriteBytes(target, old);
      // 0640 differs from the 0644 of a new file, so the check below shows that the target's own
      // mode was kept.
      ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    }

    YearFile file(appDir_, 2013);
    // With no old file to start from, Yule is written first, so that the same expected text holds
    // for all cases.
    if (!c.targetExists) file.WriteMoment("SUN", "Yule", At(2013, 12, 21));
    file.WriteMoment("SUN", "Litha", At(2013, 6, 21, 5, 4));

    for (const auto& [path, text] : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(folder_ + "/" + path)) << path;
      EXPECT_EQ(std::filesystem::read_symlink(folder_ + "/" + path), text) << path;
    }
    EXPECT_EQ(ReadBytes(target), written);
    EXPECT_EQ(ModeOf(target), c.targetExists ? 0640u : 0644u);
    EXPECT_EQ(file.ReadMoment("SUN", "Litha"), At(2013, 6, 21, 5, 4));
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"2013.ini", "data", "other"}));
    // The new file is written beside the target, so a leftover would lie in one of these folders,
    // with ".ini." within its name.
    for (const char* sub : {"/data", "/other"}) {
      for (const std::string& name : FolderEntries(folder_ + sub))
        EXPECT_EQ(name.find(".ini."), std::string::npos) << "left behind: " << name;
    }
  }
}

// Two running copies of the program writing one year file: each write reads
// the file and renames a new one over it, and neither loses the other's entry.
TEST_F(YearFileTest, TwoProcessesWritingOneFileKeepEveryEntryOfBoth) {
  constexpr int Writes = 100;
  // Runs in the child and never returns. _exit skips the exit handlers and buffered output
  // inherited from the parent, and catching everything keeps an exception from reaching the
  // child's copy of the test runner.
  const auto writer = [this](const char* section) {
    try {
      YearFile file(appDir_, 2013);
      // Each number gets a value of its own, so an entry that was lost or mixed up with another
      // shows when read back.
      for (int i = 1; i <= Writes; ++i)
        file.WriteMoment(section, "moon" + std::to_string(i), At(2013, 1, 1) + i);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  };
  std::vector<pid_t> children;
  // Both children are started before either is waited for, so that their writes can overlap.
  for (const char* section : {"FULLMOON", "NEWMOON"}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) writer(section);
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Opened after both children have ended, so it reads the final state of the file.
  YearFile file(appDir_, 2013);
  // Lost entries are counted, so up to 200 of them give one failure and not one each.
  int missing = 0;
  for (const char* section : {"FULLMOON", "NEWMOON"}) {
    for (int i = 1; i <= Writes; ++i) {
      if (file.ReadMoment(section, "moon" + std::to_string(i)) != At(2013, 1, 1) + i) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
  // Neither a temporary file nor a lock file may remain beside the year file.
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"2013.ini"});
}

TEST_F(YearFileTest, ExistingFileKeepsItsLinesAndGetsValuesInPlace) {
  YearFile file(appDir_, 2013);
  WriteBytes(file.Path(), Fixture("edited.ini"));
  // 0600 is not what a new file would get here, so finding it after the writes proves that the
  // mode was carried over.
  ASSERT_EQ(chmod(file.Path().c_str(), 0600), 0);

  file.WriteMoment("FULLMOON", "moon1", At(2013, 1, 27, 4, 38));   // as "Moon1" in [fullmoon]
  file.WriteMoment("FULLMOON", "moon2", At(2013, 2, 25, 20, 26));  // a line with blanks and LF
  file.WriteMoment("FULLMOON", "moon3", At(2013, 3, 27, 9, 27));   // after moon9, before the blank
  file.WriteMoment("NEWMOON", "moon1", At(2013, 1, 11, 19, 44));   // after a last line without end
  file.WriteMoment("SUN", "Litha", At(2013, 6, 21, 5, 4));         // an empty value filled
  file.Close();

  EXPECT_EQ(ReadBytes(file.Path()), Fixture("edited_after_writes.ini"));
  EXPECT_EQ(ModeOf(file.Path()), 0600u);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"2013.ini"});
  EXPECT_EQ(file.ReadMoment("FULLMOON", "moon2"), At(2013, 2, 25, 20, 26));
  // No write above touches moon9, so its value must still be the one from the fixture.
  EXPECT_EQ(file.ReadMoment("FULLMOON", "moon9"), At(2000, 1, 1));
}

TEST_F(YearFileTest, ReaderFollowsTheRulesForEditedText) {
  const Moment litha = At(2013, 6, 21, 5, 4);
  // Existence and value are checked apart, because a key with an empty value or one that is no
  // date exists and still reads as 0.
  const struct {
    const char* rule;
    std::string text;
    bool exists;
    Moment value;
  } cases[] = {
      {"names match without regard to case", "[sun]\r\nLITHA=21.06.2013 05:04:00\r\n", true, litha},
      {"blanks around names and value", "  [ SUN ] \r\n\t Litha  =  21.06.2013 05:04:00 \r\n", true,
       litha},
      {"one pair of quotes", "[SUN]\r\nLitha=\"21.06.2013 05:04:00\"\r\n", true, litha},
      {"LF line ends", "[SUN]\nYule=21.12.2013\nLitha=21.06.2013 05:04:00\n", true, litha},
      {"CR line ends", "[SUN]\rLitha=21.06.2013 05:04:00\r", true, litha},
      {"byte-order mark", "\xEF\xBB\xBF[SUN]\r\nLitha=21.06.2013 05:04:00", true, litha},
      {"text after the header", "[SUN] ; solstices\r\nLitha=21.06.2013 05:04:00\r\n", true, litha},
      {"the first entry of a key", "[SUN]\r\nLitha=21.06.2013 05:04:00\r\nlitha=22.06.2013\r\n",
       true, litha},
      {"an empty value", "[SUN]\r\nLitha=\r\n", true, 0},
      {"a value that is no date", "[SUN]\r\nLitha=midsummer\r\n", true, 0},
      {"comment lines", "[SUN]\r\n;Litha=21.06.2013\r\n  # Litha=21.06.2013\r\n", false, 0},
      {"a line without =", "[SUN]\r\nLitha\r\n", false, 0},
      {"a header without ]", "[SUN\r\nLitha=21.06.2013\r\n", false, 0},
      {"entries before any header", "Litha=21.06.2013\r\n[SUN]\r\n", false, 0},
      {"the key in another section", "[Moon]\r\nLitha=21.06.2013\r\n", false, 0},
      {"only the first section of a name", "[SUN]\r\nYule=x\r\n[Moon]\r\n[SUN]\r\nLitha=21.06.2013\r\n",
       false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    YearFile file(appDir_, 2013);  // one object per command, as the program uses them
    // The file is written after the object is made, so the queries below pass only if the object
    // reads the file when asked and not when constructed.
    WriteBytes(file.Path(), c.text);
    EXPECT_EQ(file.KeyExists("SUN", "Litha"), c.exists);
    EXPECT_EQ(file.ReadMoment("SUN", "Litha"), c.value);
  }
}

// Nothing in such a file says how its dates were written. 4 March written month first is
// "03.04.2013", which day-first settings take for 3 April; "2013-03-04" does not fit them at all
// and gives 0.
TEST_F(YearFileTest, ValueWrittenUnderOtherSettingsReadsDifferentlyOrAsZero) {
  RegionalSettings monthFirst = RussianSettings();
  monthFirst.shortDateFormat = "MM.dd.yyyy";
  RegionalSettings isoDashes = RussianSettings();
  isoDashes.shortDateFormat = "yyyy-MM-dd";
  isoDashes.dateSeparator = "-";
  const struct {
    const char* name;
    RegionalSettings writer;
    Moment readBack;
  } cases[] = {
      {"month first", monthFirst, At(2013, 4, 3, 17, 6)},
      {"other date separator", isoDashes, 0},
  };
  // One object serves both cases, so the settings must be looked up at each call and not kept from
  // the first.
  YearFile file(appDir_, 2013);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCurrentSettings(c.writer);
    file.WriteMoment("SUN", "Eostara", At(2013, 3, 4, 17, 6));
    // The settings are shared by the whole process, so they are switched between the write and the
    // read. This also leaves the Russian ones in force at the end.
    SetCurrentSettings(RussianSettings());
    EXPECT_EQ(file.ReadMoment("SUN", "Eostara"), c.readBack);
  }
}

// A file that records its text forms reads back the same under any
// settings; a record that lacks a part, or holds a word not of the record,
// counts as none and the settings in force read the file, as without one.
TEST_F(YearFileTest, ValuesAreReadInTheTextFormsTheFileRecords) {
  RegionalSettings monthFirst = RussianSettings();
  monthFirst.shortDateFormat = "MM.dd.yyyy";
  RegionalSettings american = RussianSettings();
  american.shortDateFormat = "M/d/yyyy";
  american.dateSeparator = "/";
  american.hourLeadingZero = false;
  american.twelveHourClock = true;
  american.amDesignator = "AM";
  american.pmDesignator = "PM";
  RegionalSettings blanks = RussianSettings();
  blanks.shortDateFormat = "dd MM yyyy";
  blanks.dateSeparator = " ";
  blanks.twelveHourClock = true;
  // The blanks at the edges are deliberate test data: the reader strips blanks around a value, so
  // these designators come back whole only if the record protects them, as its quotes do.
  blanks.amDesignator = " vorm.";
  blanks.pmDesignator = "nachm. ";
  blanks.designatorBeforeTime = true;
  const RegionalSettings all[] = {RussianSettings(), monthFirst, american, blanks};
  // Day and month are both at most 12, so mixing them up would give another valid date, 3 April,
  // and not an error.
  const Moment when = At(2013, 3, 4, 17, 6);
  for (const RegionalSettings& writer : all) {
    SCOPED_TRACE(writer.shortDateFormat);
    YearFile file(appDir_, 2013);
    SetCurrentSettings(writer);
    // The record and the value are written under the same settings, the writer's, so that the one
    // describes the other.
    file.WriteEntries(FormatEntries(writer));
    file.WriteMoment("SUN", "Eostara", when);
    EXPECT_EQ(RecordedFormat(file), writer);
    // Every writer is read under every reader, 16 pairs in all, and the reader's settings must
    // make no difference.
    for (const RegionalSettings& reader : all) {
      SetCurrentSettings(reader);
      const YearFile::StoredMoment stored = file.ReadStoredMoment("SUN", "Eostara");
      EXPECT_EQ(stored.When, when) << reader.shortDateFormat;
      EXPECT_FALSE(stored.NoDate);
    }
    // The next writer must start without the record of this one.
    ASSERT_EQ(std::remove(file.Path().c_str()), 0);
  }

  // Broken records: the settings in force read the month-first value.
  const char* const broken[] = {
      "date=\"MM.dd.yyyy\"\r\ndateseparator=\".\"\r\nhours=\"hh\"\r\nclock=\"24\"\r\ndesignator=\"after\"\r\n",
      "date=\"MM.dd.yyyy\"\r\ndateseparator=\".\"\r\ntimeseparator=\":\"\r\nhours=\"hh\"\r\nclock=\"25\"\r\n"
      "designator=\"after\"\r\n",
      "date=\"\"\r\ndateseparator=\".\"\r\ntimeseparator=\":\"\r\nhours=\"hh\"\r\nclock=\"24\"\r\n"
      "designator=\"after\"\r\n",
  };
  for (const char* record : broken) {
    SCOPED_TRACE(record);
    YearFile file(appDir_, 2013);
    WriteBytes(file.Path(), std::string("[FORMAT]\r\n") + record + "[SUN]\r\nEostara=03.04.2013 17:06:00\r\n");
    EXPECT_EQ(RecordedFormat(file), std::nullopt);
    SetCurrentSettings(RussianSettings());
    // Read day first, "03.04.2013" is 3 April. Had the broken record been followed, it would be 4
    // March.
    EXPECT_EQ(file.ReadMoment("SUN", "Eostara"), At(2013, 4, 3, 17, 6));
  }
  SetCurrentSettings(RussianSettings());
}

TEST_F(YearFileTest, FailedWriteGivesThePathAndLeavesTheFolderAsItWas) {
  // Tests may run as root, for whom permissions stop nothing: each case
  // fails in a way that holds for root too.
  const struct {
    // The path is handed to prepare because a plain function pointer can hold only a lambda
    // without captures.
    const char* name;
    std::string appDir;
    void (*prepare)(const std::string& yearFile);
    rlim_t fileSizeLimit = RLIM_INFINITY;  // while the write runs
  } cases[] = {
      {"the folder is a regular file", folder_ + "/plain/",
       [](const std::string&) {}},
      // Read-only for everyone, root included: its owner may not write it.
      {"a read-only year file", folder_ + "/",
       [](const std::string& yearFile) {
         WriteBytes(yearFile, "[SUN]\r\nYule=21.12.2013\r\n");
         ASSERT_EQ(chmod(yearFile.c_str(), 0444), 0);
       }},
      {"a year file its owner may not write", folder_ + "/",
       [](const std::string& yearFile) {
         WriteBytes(yearFile, "[SUN]\r\nYule=21.12.2013\r\n");
         // The group and others may write here and the owner may not, so the refusal must come
         // from the owner's bit.
         ASSERT_EQ(chmod(yearFile.c_str(), 0466), 0);
       }},
      // The new file stops growing part-way: only what stands at the path
      // may have been written, so the old file must be whole and the same.
      {"a write that stops part-way", folder_ + "/",
       [](const std::string& yearFile) {
         // This makes 8027 bytes, well over the limit of 4096, so a new file holding the old lines
         // cannot be finished. The limit is set only after prepare has written the old file.
         WriteBytes(yearFile, "[SUN]\r\n;" + std::string(8000, 'x') + "\r\nYule=21.12.2013\r\n");
       },
       4096},
      {"a folder stands at the year file's path", folder_ + "/",
       [](const std::string& yearFile) { ASSERT_EQ(mkdir(yearFile.c_str(), 0755), 0); }},
      {"the old file is larger than a year file can be", folder_ + "/",
       [](const std::string& yearFile) {
         WriteBytes(yearFile, "[SUN]\r\n");
         // truncate lengthens the file to one byte over the limit without writing the bytes out.
         ASSERT_EQ(truncate(yearFile.c_str(), YearFile::MaxYearFileWriteSize + 1), 0);
       }},
  };
  WriteBytes(folder_ + "/plain", "not a folder");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YearFile file(c.appDir, 2013);
    // remove_all and not remove, since one case puts a folder at this path and others leave a
    // file.
    std::filesystem::remove_all(folder_ + "/2013.ini");
    c.prepare(file.Path());
    const std::vector<std::string> before = FolderEntries(folder_);
    const auto bytesAtPath = [&file] {
      // A missing file and a folder both count as empty, so the comparison after the write works
      // for every case.
      return std::filesystem::is_regular_file(file.Path()) ? ReadBytes(file.Path()) : "";
    };
    const std::string oldBytes = bytesAtPath();
    // Where nothing stands at the path, stat fails and the zeros stay. The second stat below does
    // the same, so the comparisons still hold.
    struct stat old {};
    stat(file.Path().c_str(), &old);

    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t unlimited = limit.rlim_cur;
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);  // the write gets EFBIG instead
    // Only the soft limit is changed; the hard one stays as read, so the old value can be put back
    // without special rights.
    limit.rlim_cur = c.fileSizeLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    try {
      file.WriteMoment("SUN", "Litha", At(2013, 6, 21, 5, 4));
      ADD_FAILURE() << "the write did not fail";
    } catch (const YearFileWriteError& error) {
      // The path, then the system's reason.
      EXPECT_EQ(std::string(error.what()).rfind("Unable to write to " + c.appDir + "2013.ini: ", 0), 0u)
          << error.what();
      // The message must be longer than its fixed part, so some reason follows, whatever its
      // wording.
      EXPECT_GT(std::string(error.what()).size(), ("Unable to write to " + c.appDir + "2013.ini: ").size());
    }
    // The limit holds for every file the process writes, so it is lifted before the test goes on.
    limit.rlim_cur = unlimited;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(FolderEntries(folder_), before);
    EXPECT_EQ(bytesAtPath(), oldBytes);
    EXPECT_EQ(ReadBytes(folder_ + "/plain"), "not a folder");
    struct stat now {};
    stat(file.Path().c_str(), &now);
    // The inode shows that the old file itself still stands there: a fresh copy with the same
    // bytes would have another number.
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_size, old.st_size);
    EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
  }
}

// Bytes a broken file may hold, without line ends, from a fixed seed.
std::string Garbage(std::size_t size) {
  // With a fixed seed this generator gives the same numbers on every run, so a failure can be
  // repeated.
  std::mt19937 random(2013);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random() % 256);
    // Line ends become zero bytes, so the whole result counts as a single line.
    if (byte == '\r' || byte == '\n') byte = '\0';
  }
  return bytes;
}

TEST_F(YearFileTest, BrokenFileReadsWhatItCanAndKeepsItsBytesWhenWritten) {
  // Blanks inside the brackets are otherwise ignored, so only the length of five million keeps
  // this from being a [FULLMOON] header.
  const std::string hugeHeader = "[FULLMOON" + std::string(5'000'000, ' ') + "]";
  // The length of 12 is given because the literal holds zero bytes, at the first of which the
  // string would otherwise end. Its [SUN] comes after stray bytes and so is no header: Litha is
  // found under the later one.
  const std::string broken = std::string("\0\0\xFF\xFE[SUN]\0\r\n", 12) + hugeHeader +
                             "\r\nmoon1=27.01.2013\r\n" + Garbage(100'000) +
                             "\r\n[SUN]\r\nLitha=21.06.2013 05:04:00\r\nYule=\xFF\xC0\x80" +
                             std::string(1, '\0') + "\r\n";
  YearFile file(appDir_, 2013);
  WriteBytes(file.Path(), broken);

  EXPECT_FALSE(file.KeyExists("FULLMOON", "moon1"));  // its header is too long to be one
  EXPECT_EQ(file.ReadMoment("SUN", "Litha"), At(2013, 6, 21, 5, 4));
  // The key is there although its value is bytes that make no date, hence the 0 below.
  EXPECT_TRUE(file.KeyExists("SUN", "Yule"));
  EXPECT_EQ(file.ReadMoment("SUN", "Yule"), 0);

  file.WriteMoment("SUN", "Mabon", At(2013, 9, 22, 20, 44));
  // The new line goes to the end of the last section, and every byte before it, the unreadable
  // ones included, stays as it was.
  EXPECT_EQ(ReadBytes(file.Path()), broken + "Mabon=22.09.2013 20:44:00\r\n");
}

TEST_F(YearFileTest, FileWithoutLineEndsReadsEmptyAndGetsItsSectionAfterIt) {
  const std::string garbage = Garbage(3'000'000);
  YearFile file(appDir_, 2013);
  WriteBytes(file.Path(), garbage);

  EXPECT_FALSE(file.KeyExists("SUN", "Litha"));
  EXPECT_EQ(file.ReadMoment("SUN", "Litha"), 0);

  file.WriteMoment("SUN", "Litha", At(2013, 6, 21, 5, 4));
  // The garbage has no line end of its own, so one is added before the header; otherwise [SUN]
  // would run on from the last line and not be a header.
  EXPECT_EQ(ReadBytes(file.Path()), garbage + "\r\n[SUN]\r\nLitha=21.06.2013 05:04:00\r\n");
  EXPECT_EQ(file.ReadMoment("SUN", "Litha"), At(2013, 6, 21, 5, 4));
}

TEST_F(YearFileTest, PathHoldingNoRegularFileReadsAsNoFile) {
  YearFile file(appDir_, 2013);
  // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
  // does here, so a reader that simply opened the path would hang the test.
  const struct {
    const char* name;
    int (*make)(const char* path);
  } cases[] = {
      {"a folder", [](const char* path) { return mkdir(path, 0755); }},
      {"a FIFO, which must not hold the reader", [](const char* path) { return mkfifo(path, 0644); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away what the case before made, since mkdir and mkfifo both fail on a path that is
    // taken.
    std::filesystem::remove_all(file.Path());
    ASSERT_EQ(c.make(file.Path().c_str()), 0);
    EXPECT_FALSE(YearFileExists(file.Path()));
    EXPECT_FALSE(file.KeyExists("SUN", "Litha"));
    EXPECT_EQ(file.ReadMoment("SUN", "Litha"), 0);
  }
}

}  // namespace
}  // namespace lunokrai
