// The year's calendar: events from a scan's reports and from a stored year
// (daylight saving, skipped and repeated minutes, unreadable entries), the
// iCalendar text, and writing the file whole.
#include "export/calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"

namespace lunokrai {
namespace {

// Unix time of 2013-01-01 00:00 UT.
constexpr int64_t Jan1st2013 = 1'356'998'400;
constexpr int64_t Day = 86'400, Hour = 3'600, Minute = 60;
// 15 June 2013 12:00 UT, the stamp of every calendar written here.
constexpr int64_t Stamp = Jan1st2013 + 165 * Day + 12 * Hour;

// Central European time: winter UT+1, summer UT+2 from 31 March 02:00 to
// 27 October 03:00 in 2013.
const char* const CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Used by the cases of a file written whole, which the Windows build leaves out.
[[maybe_unused]] std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[maybe_unused]] std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScanEvent Report(ScanEventKind kind, const std::string& key, const std::string& name,
                 int64_t utMinute, const std::string& label) {
  ScanEvent event;
  event.Kind = kind;
  event.Key = key;
  event.Name = name;
  event.UtMinute = utMinute;
  event.When = 25569 + static_cast<double>(utMinute) / 1440;  // its local minute under UTC
  event.Label = label;
  return event;
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixEnvironment(DateTimeFields{2013, 6, 15, 12, 0, 0, 0});
    previousClock_ = SetStampClock([] { return Stamp; });
    folder_ = MakeTemporaryFolder("lunokrai-calendar");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    SetStampClock(previousClock_);
    SetCurrentClock({});
    UseZone("UTC");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  YearFile StoredYear(const std::string& ini) {
    const std::string path = folder_ + "/2013.ini";
    std::ofstream(path, std::ios::binary) << ini;
    return YearFile(path);
  }

  std::string folder_;
  UtcClock previousClock_;
};

TEST_F(CalendarTest, ReportsGiveOneEventPerSectionAndKeyTheLastReportCounting) {
  CalendarYear calendar;
  calendar.Year = 2013;
  // A full moon is reported twice under one key; moon1 is also a new moon's key.
  AddReport(calendar, Report(ekNewMoon, "moon1", "", 22'390'544, "Новолуние: 11.01.2013 19:44:00"));
  AddReport(calendar, Report(ekFullMoon, "moon1", "", 22'413'516, "Полнолуние: 27.01.2013 04:36:00"));
  AddReport(calendar, Report(ekNow, "", "", 22'650'480, "Текущая дата: 15.06.2013 12:00:00"));
  AddReport(calendar, Report(ekCrossQuarter, "Imbolk", "Имболк", 22'398'735, "Имболк: 17.01.2013 08:15:00"));
  AddReport(calendar, Report(ekFullMoon, "moon1", "", 22'413'517, "Полнолуние: 27.01.2013 04:37:00"));

  const std::vector<CalendarEvent> expected{
      {ekNewMoon, "NEWMOON", "moon1", "Новолуние", "Новолуние: 11.01.2013 19:44:00", 22'390'544 * Minute},
      {ekFullMoon, "FULLMOON", "moon1", "Полнолуние", "Полнолуние: 27.01.2013 04:37:00", 22'413'517 * Minute},
      {ekCrossQuarter, "Moon", "Imbolk", "Имболк", "Имболк: 17.01.2013 08:15:00", 22'398'735 * Minute},
  };
  EXPECT_EQ(calendar.Events, expected);
  EXPECT_TRUE(calendar.LeftOut.empty());
}

// An eclipse is an event of its own at its minute, named by its type, its UID
// made from the year, the section ECLIPSE and its key; a stored year gives
// the same events.
TEST_F(CalendarTest, EclipsesOfBothKindsAreEventsOfTheirOwnFromReportsAndFromTheYearFile) {
  const int64_t lunar = (Jan1st2013 + 114 * Day + 20 * Hour + 7 * Minute) / Minute;  // 25 April 20:07 UT
  const int64_t solar = (Jan1st2013 + 306 * Day + 12 * Hour + 46 * Minute) / Minute;  // 3 November 12:46 UT
  CalendarYear reported;
  reported.Year = 2013;
  AddReport(reported, Report(ekLunarEclipse, "lunar1", "Частное лунное затмение", lunar,
                             "Частное лунное затмение: 25.04.2013 20:07:00"));
  AddReport(reported, Report(ekSolarEclipse, "solar1", "Гибридное солнечное затмение", solar,
                             "Гибридное солнечное затмение: 03.11.2013 12:46:00"));
  const std::vector<CalendarEvent> expected{
      {ekLunarEclipse, "ECLIPSE", "lunar1", "Частное лунное затмение", "Частное лунное затмение: 25.04.2013 20:07:00",
       lunar * Minute},
      {ekSolarEclipse, "ECLIPSE", "solar1", "Гибридное солнечное затмение",
       "Гибридное солнечное затмение: 03.11.2013 12:46:00", solar * Minute},
  };
  EXPECT_EQ(reported.Events, expected);

  const YearFile file = StoredYear(
      "[ECLIPSE]\r\nlunar1=25.04.2013 20:07:00\r\nlunar1type=partial\r\n"
      "solar1=03.11.2013 12:46:00\r\nsolar1type=hybrid\r\n");
  CalendarYear stored = CalendarFromYearFile(file, 2013, Zone::System());
  stored.LeftOut.clear();  // the eight holidays the file lacks
  EXPECT_EQ(stored.Events, expected);

  const std::string text = CalendarText(reported);
  for (const char* line : {"UID:2013-eclipse-lunar1@lunokrai", "UID:2013-eclipse-solar1@lunokrai",
                           "DTSTART:20130425T200700Z", "SUMMARY:Гибридное солнечное затмение",
                           "CATEGORIES:Затмение"}) {
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
  }
}

TEST_F(CalendarTest, StoredMinutesInWinterAndSummerTakeTheirOwnOffsets) {
  UseZone(CentralEurope);
  const YearFile file = StoredYear(
      "[FULLMOON]\r\nmoon1=27.01.2013 04:38:00\r\nmoon2=23.06.2013 13:32:00\r\n"
      "[SUN]\r\nLitha=21.06.2013 07:04:00\r\nYule=21.12.2013 18:11:00\r\n");

  const CalendarYear calendar = CalendarFromYearFile(file, 2013, Zone::System());

  ASSERT_EQ(calendar.Events.size(), 4u);
  EXPECT_EQ(calendar.Events[0], (CalendarEvent{ekFullMoon, "FULLMOON", "moon1", "Полнолуние",
                                               "Полнолуние: 27.01.2013 04:38:00",
                                               Jan1st2013 + 26 * Day + 3 * Hour + 38 * Minute, 1 * Hour}));
  EXPECT_EQ(calendar.Events[1].UtSecond, Jan1st2013 + 173 * Day + 11 * Hour + 32 * Minute);
  EXPECT_EQ(calendar.Events[2], (CalendarEvent{ekSolar, "SUN", "Litha", "Лита", "Лита: 21.06.2013 07:04:00",
                                               Jan1st2013 + 171 * Day + 5 * Hour + 4 * Minute, 2 * Hour}));
  EXPECT_EQ(calendar.Events[3].UtSecond, Jan1st2013 + 354 * Day + 17 * Hour + 11 * Minute);
}

TEST_F(CalendarTest, SkippedRepeatedUnreadableAndMissingEntriesAreLeftOutAndNamed) {
  UseZone(CentralEurope);
  const YearFile file = StoredYear(
      "[NEWMOON]\r\nmoon1=31.03.2013 02:30:00\r\nmoon2=27.10.2013 02:30:00\r\nmoon3=вчера\r\n"
      "moon4=\r\nmoon5=10.05.2013 02:28:30\r\nmoon6=12:30\r\n"
      "[Moon]\r\nImbolk=17.01.2013 09:15:00\r\n");

  const CalendarYear calendar = CalendarFromYearFile(file, 2013, Zone::System());

  // moon5's seconds stay; Imbolk is the one holiday stored.
  ASSERT_EQ(calendar.Events.size(), 2u);
  EXPECT_EQ(calendar.Events[0].Key, "moon5");
  EXPECT_EQ(calendar.Events[0].UtSecond, Jan1st2013 + 129 * Day + 28 * Minute + 30);
  EXPECT_EQ(calendar.Events[1].Key, "Imbolk");
  const std::vector<LeftOutEntry> expected{
      {"NEWMOON", "moon1", "31.03.2013 02:30:00", LeftOutReason::kSkippedMinute},
      {"NEWMOON", "moon2", "27.10.2013 02:30:00", LeftOutReason::kRepeatedMinute},
      {"NEWMOON", "moon3", "вчера", LeftOutReason::kNoDate},
      {"NEWMOON", "moon4", "", LeftOutReason::kNoDate},
      {"NEWMOON", "moon6", "12:30", LeftOutReason::kNoDate},  // a time alone
      {"SUN", "Eostara", "", LeftOutReason::kNoEntry},
      {"Moon", "Beltain", "", LeftOutReason::kNoEntry},
      {"SUN", "Litha", "", LeftOutReason::kNoEntry},
      {"Moon", "Lammas", "", LeftOutReason::kNoEntry},
      {"SUN", "Mabon", "", LeftOutReason::kNoEntry},
      {"Moon", "Samhain", "", LeftOutReason::kNoEntry},
      {"SUN", "Yule", "", LeftOutReason::kNoEntry},
  };
  EXPECT_EQ(calendar.LeftOut, expected);
  EXPECT_EQ(LeftOutText({expected[0], expected[5]}),
            "[NEWMOON] moon1=31.03.2013 02:30:00: такого местного времени не было: часы переводились вперёд\n"
            "[SUN] Eostara: нет записи");
  // A long edited value is cut between characters; many entries end in a count.
  const LeftOutEntry longValue{"NEWMOON", "moon9", std::string(39, 'x') + "ёжик", LeftOutReason::kNoDate};
  EXPECT_EQ(LeftOutText({longValue}), "[NEWMOON] moon9=" + std::string(39, 'x') + "…: не дата и время");
  EXPECT_EQ(LeftOutText(expected, 2), LeftOutText({expected[0], expected[1]}) + "\n… и ещё 10");
}

// The reasons are kept as what they are and turned into text only when
// shown: in English a missing holiday reads "no entry" after its key alone,
// as in Russian, and every reason is in the user's language.
TEST_F(CalendarTest, LeftOutReasonsAreShownInTheUsersLanguage) {
  const std::map<std::string, std::string> english{
      {"не дата и время", "not a date and time"},
      {"такого местного времени не было: часы переводились вперёд",
       "no such local time: the clocks went forward"},
      {"это местное время было дважды: часы переводились назад", "this local time came twice: the clocks went back"},
      {"нет записи", "no entry"},
      {"… и ещё %1", "… and %1 more"},
  };
  SetTextTranslator([&](const char* russian) {
    const auto found = english.find(russian);
    return found == english.end() ? std::string(russian) : found->second;
  });
  const std::vector<LeftOutEntry> leftOut{
      {"NEWMOON", "moon1", "31.03.2013 02:30:00", LeftOutReason::kSkippedMinute},
      {"NEWMOON", "moon2", "27.10.2013 02:30:00", LeftOutReason::kRepeatedMinute},
      {"NEWMOON", "moon3", "вчера", LeftOutReason::kNoDate},
      {"SUN", "Litha", "", LeftOutReason::kNoEntry},
  };
  const std::string text = LeftOutText(leftOut, 3);
  SetTextTranslator({});
  EXPECT_EQ(text,
            "[NEWMOON] moon1=31.03.2013 02:30:00: no such local time: the clocks went forward\n"
            "[NEWMOON] moon2=27.10.2013 02:30:00: this local time came twice: the clocks went back\n"
            "[NEWMOON] moon3=вчера: not a date and time\n"
            "… and 1 more");
  EXPECT_EQ(LeftOutText({leftOut[3]}), "[SUN] Litha: нет записи");
  SetTextTranslator([&](const char* russian) { return english.at(russian); });
  EXPECT_EQ(LeftOutText({leftOut[3]}), "[SUN] Litha: no entry");
  SetTextTranslator({});
}

// The reminder takes "none", "0" and an ISO 8601 duration in each of its
// forms (weeks alone; days, a time, or both; each part at most six digits),
// reads it back as it was written, and refuses every other text.
TEST_F(CalendarTest, ReminderTakesEveryDurationFormAndRefusesEveryOtherText) {
  struct Accepted {
    const char* text;
    Reminder reminder;
    const char* readBack;
  };
  const Accepted accepted[] = {
      {"none", {}, "none"},
      {"0", {true, 0}, "0"},
      {"P1W", {true, 7 * Day}, "P1W"},
      {"P2W", {true, 14 * Day}, "P2W"},
      {"P1D", {true, Day}, "P1D"},
      {"P10D", {true, 10 * Day}, "P10D"},
      {"PT2H", {true, 2 * Hour}, "PT2H"},
      {"PT30M", {true, 30 * Minute}, "PT30M"},
      {"PT45S", {true, 45}, "PT45S"},
      {"PT1H30M", {true, Hour + 30 * Minute}, "PT1H30M"},
      {"PT1M5S", {true, Minute + 5}, "PT1M5S"},
      {"P1DT12H", {true, Day + 12 * Hour}, "P1DT12H"},
      {"P2DT3H4M5S", {true, 2 * Day + 3 * Hour + 4 * Minute + 5}, "P2DT3H4M5S"},
      {"PT999999S", {true, 999'999}, "P11DT13H46M39S"},
  };
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(c.text);
    const std::optional<Reminder> reminder = ParseReminder(c.text);
    ASSERT_TRUE(reminder.has_value());
    EXPECT_EQ(*reminder, c.reminder);
    EXPECT_EQ(ReminderText(*reminder), c.readBack);
  }
  const char* const refused[] = {
      "", "P", "PT", "P1", "1D", "D", "T1H", "-P1D", "+P1D", "-PT2H", "p1d", "P1d", " P1D", "P1D ",
      "P1DT", "PT1D", "P1H", "P1M", "P1Y", "P1Y2M", "P1W1D", "P1WT1H", "P1W2W", "PT1S1M", "PT1M1H",
      "P1.5D", "P1,5D", "PT1H2", "P1234567D", "PT1234567S", "P1D1D", "none ", "00", "1", "P01",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseReminder(text), std::nullopt);
  }
}

// The lines of a text with CR LF line ends; a line without one fails.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find("\r\n", begin);
    EXPECT_NE(end, std::string::npos) << "no CR LF after: " << text.substr(begin);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  return lines;
}

// Folded lines joined again (RFC 5545: CR LF and one blank removed).
std::vector<std::string> Unfolded(const std::vector<std::string>& lines) {
  std::vector<std::string> unfolded;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == ' ' && !unfolded.empty())
      unfolded.back() += line.substr(1);
    else
      unfolded.push_back(line);
  }
  return unfolded;
}

bool IsUtf8ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

TEST_F(CalendarTest, TextHoldsTheCalendarAndItsEventsInFoldedUtf8Lines) {
  CalendarYear calendar;
  calendar.Year = 2013;
  // A description long enough to be folded inside its Cyrillic letters.
  const std::string longLabel = "Полнолуние: 27.01.2013 04:37:00 — полнолуние, долгое описание; с запятыми";
  calendar.Events = {
      {ekFullMoon, "FULLMOON", "moon1", "Полнолуние", longLabel, Jan1st2013 + 26 * Day + 4 * Hour + 37 * Minute},
      {ekCrossQuarter, "Moon", "Imbolk", "Имболк", "Имболк: 17.01.2013 08:15:00",
       Jan1st2013 + 16 * Day + 8 * Hour + 15 * Minute},
  };

  const std::string text = CalendarText(calendar);

  const std::vector<std::string> lines = CrLfLines(text);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_FALSE(!line.empty() && IsUtf8ContinuationByte(line[line[0] == ' ' ? 1 : 0])) << line;
  }
  const std::vector<std::string> unfolded = Unfolded(lines);
  const auto has = [&](const std::string& line) {
    return std::find(unfolded.begin(), unfolded.end(), line) != unfolded.end();
  };
  ASSERT_FALSE(unfolded.empty());
  EXPECT_EQ(unfolded.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(unfolded.back(), "END:VCALENDAR");
  EXPECT_TRUE(has("VERSION:2.0"));
  EXPECT_TRUE(has("PRODID:-//Лунокрай//Лунокрай " LUNOKRAI_VERSION "//RU"));
  EXPECT_TRUE(has("X-WR-CALNAME:Лунокрай 2013"));
  EXPECT_EQ(std::count(unfolded.begin(), unfolded.end(), "BEGIN:VEVENT"), 2);
  EXPECT_EQ(std::count(unfolded.begin(), unfolded.end(), "DTSTAMP:20130615T120000Z"), 2);
  EXPECT_EQ(std::count(unfolded.begin(), unfolded.end(), "DURATION:PT1M"), 2);
  EXPECT_EQ(std::count(unfolded.begin(), unfolded.end(), "TRANSP:TRANSPARENT"), 2);
  EXPECT_TRUE(has("UID:2013-fullmoon-moon1@lunokrai"));
  EXPECT_TRUE(has("DTSTART:20130127T043700Z"));
  EXPECT_TRUE(has("SUMMARY:Полнолуние"));
  EXPECT_TRUE(has("DESCRIPTION:Полнолуние: 27.01.2013 04:37:00 — полнолуние\\, долгое описание\\; с запятыми "
                  "(UTC+00:00)"));
  EXPECT_TRUE(has("CATEGORIES:Полнолуние"));
  EXPECT_TRUE(has("UID:2013-moon-imbolk@lunokrai"));
  EXPECT_TRUE(has("DTSTART:20130117T081500Z"));
  EXPECT_TRUE(has("SUMMARY:Имболк"));
  EXPECT_TRUE(has("CATEGORIES:Праздник"));
  // The same year written again gives the same text: the same UIDs.
  EXPECT_EQ(CalendarText(calendar), text);
}

TEST_F(CalendarTest, InstantsAndUidsHoldFromTheFirstYearToTheLast) {
  struct Case {
    int32_t year;
    int64_t utSecond;
    const char* dtstart;
    const char* uid;
  };
  const Case cases[] = {
      {1, -62'135'596'800 + 60, "DTSTART:00010101T000100Z", "UID:1-sun-yule@lunokrai"},
      {1969, -1, "DTSTART:19691231T235959Z", "UID:1969-sun-yule@lunokrai"},
      {3000, 32'535'215'940, "DTSTART:30001231T235900Z", "UID:3000-sun-yule@lunokrai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    CalendarYear calendar;
    calendar.Year = c.year;
    calendar.Events = {{ekSolar, "SUN", "Yule", "Йоль", "Йоль", c.utSecond}};
    const std::string text = CalendarText(calendar);
    EXPECT_NE(text.find(std::string(c.dtstart) + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(c.uid) + "\r\n"), std::string::npos) << text;
  }
  // libical's last year: a minute later is refused, not written as zeros.
  CalendarYear beyond;
  beyond.Year = 3000;
  beyond.Events = {{ekSolar, "SUN", "Yule", "Йоль", "Йоль", 32'535'216'000}};
  EXPECT_THROW(CalendarText(beyond), CalendarRangeError);
  EXPECT_EQ(CalendarFileName(2013), "lunokrai-2013.ics");
  EXPECT_EQ(CalendarFileName(-44), "lunokrai--44.ics");
}

// POSIX file modes and a named pipe: Linux's own, left out of the Windows
// build (its replacement of a file is tested in file_system_windows_test).
#ifndef _WIN32
TEST_F(CalendarTest, WritingReplacesTheFileWholeOrLeavesEverythingAsItWas) {
  const std::string path = folder_ + "/lunokrai-2013.ics";
  std::ofstream(path, std::ios::binary) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

  WriteExportFile(path, "new calendar");

  EXPECT_EQ(ReadBytes(path), "new calendar");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);  // the old file's permissions stay
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"lunokrai-2013.ics"});

  // A folder or a named pipe at the path (a device such as /dev/null
  // likewise: only a regular file is replaced), and a folder that does not
  // exist: works as root too.
  const std::string folderPath = folder_ + "/taken.ics";
  std::filesystem::create_directory(folderPath);
  const std::string pipePath = folder_ + "/pipe.ics";
  ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
  // The message names the path, then the system's reason.
  for (const auto& [bad, reason] : {std::pair{folderPath, std::string("Is a directory")},
                                    std::pair{pipePath, std::string("Operation not supported")},
                                    std::pair{folder_ + "/missing/lunokrai-2013.ics",
                                              std::string("No such file or directory")}}) {
    SCOPED_TRACE(bad);
    try {
      WriteExportFile(bad, "text");
      ADD_FAILURE() << "no error";
    } catch (const ExportWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Не удалось записать файл " + bad + ": " + reason);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folderPath));
  EXPECT_TRUE(std::filesystem::is_fifo(pipePath));
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"lunokrai-2013.ics", "pipe.ics", "taken.ics"}));
}
#endif  // _WIN32

}  // namespace
}  // namespace lunokrai
