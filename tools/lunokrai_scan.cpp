// lunokrai-scan: the year scan on the command line.
//
//   lunokrai-scan [--zone NAME] [--hemisphere north|south] [--year-file DIR]
//                 [--ics FILE] [--events KINDS] [--remind WHEN] [--exhaustive]
//                 [--] YEAR|FROM..TO
//   lunokrai-scan [--zone NAME] [--hemisphere north|south] --next
//   lunokrai-scan --help | --version
//
// Prints one tab-separated line per report, in detection order:
// kind, when (local, YYYY-MM-DDTHH:MM), angle (six decimals), key, name,
// label. With --ics, writes the year's calendar once the scan has completed
// (to standard output for "-", instead of the lines). Exit status: 0 done,
// 1 scan or write error (after the lines reported before it), 2 bad year or
// bad command line. With --next, one line: the next event from now and the
// time until it, as the window's status line tells them.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "astro/events.h"
#include "astro/moment.h"
#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "export/calculation_record.h"
#include "astro/place.h"
#include "astro/zone.h"
#include "export/calendar.h"
#include "export/next_event.h"
#include "platform/console.h"
#include "tools/platform/scan_help.h"
#include "yearfile/replace_file.h"
#ifdef LUNOKRAI_TRANSLATED
#include "language/language.h"
#include "yearfile/year_folder.h"
#endif

namespace {

constexpr int kExitScanError = 1;
constexpr int kExitBadInput = 2;

#define LUNOKRAI_SCAN_USAGE                                                                    \
  "Usage: lunokrai-scan [--zone NAME] [--hemisphere north|south] [--year-file DIR]\n" \
  "                     [--ics FILE] [--events KINDS] [--remind WHEN] [--exhaustive]\n" \
  "                     [--] YEAR|FROM..TO\n"                                             \
  "       lunokrai-scan [--zone NAME] [--hemisphere north|south] --next\n"

constexpr const char* kUsage = LUNOKRAI_SCAN_USAGE;

// After a bad command line: the usage and where to read more.
void PrintUsageHint() {
  lunokrai::WriteText(stderr, std::string(kUsage) + "Try 'lunokrai-scan --help' for more information.\n");
}

constexpr const char* kHelpHead = LUNOKRAI_SCAN_USAGE
    "Scan one year minute by minute, as the window's Calculate command does, and\n"
    "print each report on a line of its own as soon as it is found: the\n"
    "equinoxes and solstices, the four cross-quarter holidays, every full and new\n"
    "moon, every lunar and solar eclipse, and the current minute in the current\n"
    "year. The ephemeris is asked\n"
    "only at the minutes from which an event can still be reached; the reports\n"
    "are those of a scan that asks at every minute.\n"
    "\n"
    "Options:\n"
    "      --zone NAME      scan the local minutes of the zone NAME of the system's\n"
    "                       zone database (Australia/Sydney, America/Sao_Paulo)\n"
    "                       instead of TZ's or the system's zone; the current\n"
    "                       minute is then the zone's too\n"
    "      --hemisphere north|south\n"
    "                       whose wheel of the year names the holidays: north (the\n"
    "                       default), or south, the wheel turned by half a year\n"
    "                       (Йоль at the June solstice, Лита at the December one,\n"
    "                       Самайн after the March equinox); the moments stay the\n"
    "                       same\n"
    "      --year-file DIR  also write the reports to a year file in DIR, as\n"
    "                       Calculate does, its place recorded in its section\n"
    "                       [PLACE]: the place's own DIR/places/ZONE.WHEEL/YEAR.ini\n"
    "                       (places/Australia.Sydney.south/) where it exists, else\n"
    "                       DIR/YEAR.ini where that records the place or, for TZ's\n"
    "                       zone with the northern wheel, is free or records no\n"
    "                       place, else the place's own; a file of its own that\n"
    "                       records another place is left as it was\n"
    "      --ics FILE       once the scan has completed, write the year's calendar\n"
    "                       (iCalendar: every holiday, full and new moon and\n"
    "                       eclipse as an event at its minute in UTC) to FILE;\n"
    "                       with -, write it\n"
    "                       to standard output instead of the report lines\n"
    "      --events KINDS   the calendar's events: holidays, full-moons, new-moons,\n"
    "                       eclipses, comma-separated (all of them unless given)\n"
    "      --remind WHEN    an alarm with each calendar event: none (the\n"
    "                       default), 0 (at the event) or an ISO 8601 duration\n"
    "                       before it (P1D a day, PT2H two hours)\n"
    "      --next           print, instead of a year's lines, the next event from now\n"
    "                       in the zone and the time until it, as the window's\n"
    "                       status line tells them (\"Next event: Yule: ..., in\n"
    "                       4 days 1 hour\"); the current year is scanned, and\n"
    "                       the next when its events have all begun\n"
    "      --exhaustive     ask the ephemeris at every minute of the year (the\n"
    "                       reference the faster default is checked against;\n"
    "                       the same reports, some seconds slower)\n"
    "      --help           display this help and exit\n"
    "      --version        output version information and exit\n"
    "\n"
    "Options may stand before or after the year; -- ends them, so that a negative\n"
    "year can follow. FROM..TO scans the years from FROM to TO in turn and prints\n"
    "the lines of each; their calendar is one file of all of them (the years 2 to\n"
    "3000, at most 100). --events and --remind choose what the calendar holds; the\n"
    "lines and the year files always hold every report.\n"
    "\n"
    "Each line holds six tab-separated fields, empty ones left empty: kind\n"
    "(solar, cross-quarter, full-moon, new-moon, lunar-eclipse, solar-eclipse or\n"
    "now), the local minute (YYYY-MM-DDTHH:MM), the mark's angle on the dial in\n"
    "degrees, the year-file key (Eostara, moon7, lunar1, solar2, ...), the\n"
    "holiday's or eclipse's name in the user's language (Russian under C), and\n"
    "the mark's label. ";

// After the system's own paragraph (ScanLanguageHelp).
constexpr const char* kHelpTail =
    "\n"
    "An eclipse (lunar: penumbral, partial or total; solar, anywhere on Earth:\n"
    "partial, annular, hybrid or total) is reported at the minute of its\n"
    "greatest eclipse, after that minute's other reports. The year file keeps\n"
    "it in the section ECLIPSE as lunarN=moment and lunarNtype=type (solarN,\n"
    "solarNtype for solar eclipses), N from 1 in time order.\n"
    "\n"
    "The calendar holds each holiday and moon once, at the minute its last report\n"
    "gives, so that it matches the year file; its UIDs stay the same from one\n"
    "export of a year to the next, so that a calendar program that imports it\n"
    "again updates the events instead of doubling them. A scan that fails writes\n"
    "no calendar; the file is replaced whole or not at all.\n"
    "\n"
    "Exit status:\n"
    " 0  the year is done\n"
    " 1  the scan, a year-file write or the calendar failed, after the lines\n"
    "    reported before it\n"
    " 2  a bad year or a bad command line (an unknown zone included)\n";

constexpr const char* kVersion =
    "lunokrai-scan (Лунокрай) " LUNOKRAI_VERSION "\n"
    "\n"
    "Copyright (C) 2026 the Лунокрай developers.\n"
    "License AGPL-3.0-or-later: GNU Affero General Public License version 3 or later\n"
    "<https://www.gnu.org/licenses/agpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct CommandLine {
  bool help = false;
  bool version = false;
  bool exhaustive = false;
  bool next = false;
  std::string yearText;
  std::optional<std::string> yearFileDir;
  std::optional<std::string> calendarPath;  // "-": standard output
  lunokrai::CalendarOptions calendar;
  std::optional<std::string> zoneName;
  lunokrai::Hemisphere hemisphere = lunokrai::Hemisphere::North;
};

// What is wrong with a command line, said after "lunokrai-scan: ".
struct BadCommandLine {
  std::string message;
};

// Reads an option that takes a value, as "--name VALUE" or "--name=VALUE",
// at argv[i] (moving i past the value). Gives false when argv[i] is another
// argument; throws BadCommandLine when the value is missing or empty (an
// empty folder would be the root of the file system).
bool ReadValueOption(std::string_view name, int argc, char** argv, int& i, std::string& value) {
  const std::string_view arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) throw BadCommandLine{std::string(name) + " needs a value"};
    value = argv[++i];
  } else if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
  } else {
    return false;
  }
  if (value.empty()) throw BadCommandLine{std::string(name) + " needs a value that is not empty"};
  return true;
}

// Options may stand before or after the year; "--" ends them, so that a
// negative year can follow. With --help or --version no year is needed.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool optionsEnded = false;
  bool haveYear = false;
  std::string value;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      if (haveYear) throw BadCommandLine{"one year only"};
      line.yearText = arg;
      haveYear = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--exhaustive") {
      line.exhaustive = true;
    } else if (arg == "--next") {
      line.next = true;
    } else if (ReadValueOption("--year-file", argc, argv, i, value)) {
      line.yearFileDir = value;
    } else if (ReadValueOption("--ics", argc, argv, i, value)) {
      line.calendarPath = value;
    } else if (ReadValueOption("--events", argc, argv, i, value)) {
      const std::optional<lunokrai::EventChoice> events = lunokrai::ParseEventChoice(value);
      if (!events) {
        throw BadCommandLine{"--events takes holidays, full-moons, new-moons and eclipses, comma-separated, not " +
                             value};
      }
      line.calendar.Events = *events;
    } else if (ReadValueOption("--remind", argc, argv, i, value)) {
      const std::optional<lunokrai::Reminder> reminder = lunokrai::ParseReminder(value);
      if (!reminder) throw BadCommandLine{"--remind takes none, 0 or an ISO 8601 duration such as P1D, not " + value};
      line.calendar.Remind = *reminder;
    } else if (ReadValueOption("--zone", argc, argv, i, value)) {
      line.zoneName = value;
    } else if (ReadValueOption("--hemisphere", argc, argv, i, value)) {
      const std::optional<lunokrai::Hemisphere> hemisphere = lunokrai::HemisphereOfKey(value);
      if (!hemisphere) throw BadCommandLine{"--hemisphere takes north or south, not " + value};
      line.hemisphere = *hemisphere;
    } else {
      throw BadCommandLine{"unknown option " + std::string(arg)};
    }
  }
  if (line.next && (haveYear || line.yearFileDir || line.calendarPath))
    throw BadCommandLine{"--next takes no year, --year-file or --ics"};
  if (!haveYear && !line.help && !line.version && !line.next) throw BadCommandLine{"a year is needed"};
  return line;
}

// The command line, or nothing after saying what is wrong with it.
std::optional<CommandLine> ReadCommandLine(int argc, char** argv) {
  try {
    return ParseCommandLine(argc, argv);
  } catch (const BadCommandLine& bad) {
    lunokrai::PrintText(stderr, "lunokrai-scan: %s\n", bad.message.c_str());
    return std::nullopt;
  }
}

constexpr const char* kOutputError = "lunokrai-scan: cannot write to standard output";

// The line reaches standard output at once (it is line-buffered); false when
// it could not be written.
bool PrintEvent(const lunokrai::ScanEvent& e) {
  const lunokrai::DateTimeFields f = lunokrai::DecodeMoment(e.When);
  return lunokrai::PrintText(stdout, "%s\t%04d-%02d-%02dT%02d:%02d\t%.6f\t%s\t%s\t%s\n",
                             lunokrai::KindRow(e.Kind).Word, f.year, f.month, f.day, f.hour, f.minute, e.Angle,
                             e.Key.c_str(), e.Name.c_str(), e.Label.c_str());
}

// Progress on standard error, only for a person watching a terminal. The
// line is wiped with blanks, which every terminal and console understands.
class Progress {
 public:
  explicit Progress(int32_t year) : enabled_(isatty(STDERR_FILENO) == 1), year_(year) {}
  void Day() {
    if (!enabled_) return;
    const std::string line = lunokrai::YearText(year_) + ": " + std::to_string(++day_) + "/" +
                             std::to_string(lunokrai::YearLength(year_));
    lunokrai::WriteText(stderr, "\r" + line);
    width_ = line.size();
  }
  void End() {
    if (enabled_ && day_ > 0) lunokrai::WriteText(stderr, "\r" + std::string(width_, ' ') + "\r");
    enabled_ = false;
  }

 private:
  bool enabled_;
  int32_t year_;
  int32_t day_ = 0;
  std::size_t width_ = 0;
};

// What an error of the ephemeris library means, put before its own text:
// a moment beyond its built-in theory ("jd 2818000.700162 outside Moshier's
// Moon range ...") is a year past the last it covers. Empty for any other.
std::string EphemerisErrorMeaning(const std::string& libraryText) {
  if (libraryText.find("outside") == std::string::npos) return "";
  return lunokrai::Translated(
      QT_TRANSLATE_NOOP("Events", "Эфемериды охватывают годы до 3002 включительно: встроенная теория Swiss "
                                  "Ephemeris кончается в конце апреля 3003 года. Ошибка библиотеки: "));
}

// The type of what stands at a UTF-8 path, following links, or
// file_type::none / not_found with errno set when it cannot be had. Made a
// path from UTF-8, the name reaches Windows' wide API whole (a folder with
// Cyrillic letters); elsewhere it is the same stat().
std::filesystem::file_type TypeAt(const std::string& path, bool* found) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(std::filesystem::path(std::u8string(path.begin(), path.end())), error);
  *found = !error;
  if (error) errno = error.value();
  return status.type();
}

// Whether the calendar's path could take a file: its folder exists and
// nothing but a regular file stands at the path (never a device such as
// /dev/null, which a replacing write would turn into a file). Checked before
// the scan, so that a mistyped path is told at once rather than after a
// year's scan; the write itself may still fail, and says so then.
bool CalendarPathUsable(const std::string& path) {
  using std::filesystem::file_type;
  if (path == "-") return true;
  bool found = false;
  const file_type type = TypeAt(path, &found);
  if (found && type != file_type::regular) {  // only a file is replaced
    errno = type == file_type::directory ? EISDIR : ENOTSUP;
    return false;
  }
  // "/", and on Windows "\\" too.
  const char separators[] = {'/', static_cast<char>(std::filesystem::path::preferred_separator), '\0'};
  const std::size_t slash = path.find_last_of(separators);
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const file_type folderType = TypeAt(folder, &found);
  if (!found) return false;  // errno says why
  if (folderType != file_type::directory) errno = ENOTDIR;
  return folderType == file_type::directory;
}

// Writes the calendar to its file, or to standard output for "-". False
// after printing why it could not.
bool WriteCalendar(const std::vector<lunokrai::CalendarYear>& calendars,
                   const lunokrai::CalendarOptions& options, const std::string& path) {
  try {
    const std::string text = lunokrai::CalendarText(calendars, options);
    if (path != "-") {
      lunokrai::WriteExportFile(path, text);
      return true;
    }
    if (lunokrai::WriteText(stdout, text) && std::fflush(stdout) == 0) return true;
    lunokrai::PrintText(stderr, "%s\n", kOutputError);
  } catch (const std::exception& error) {
    lunokrai::PrintText(stderr, "%s\n", error.what());
  }
  return false;
}

// The place of the scan: the named zone (or TZ's) and the wheel. Nothing
// after saying that the zone database does not know the name.
std::optional<lunokrai::Place> PlaceOf(const CommandLine& line) {
  try {
    return lunokrai::PlaceOf(line.zoneName.value_or(""), line.hemisphere);
  } catch (const lunokrai::UnknownZoneError&) {
    lunokrai::PrintText(stderr, "lunokrai-scan: unknown time zone %s\n", line.zoneName->c_str());
    PrintUsageHint();
    return std::nullopt;
  }
}

// Scans one year, prints its lines, writes its year file and keeps its
// calendar. The exit status: 0, or kExitScanError after saying why.
int ScanAndPrint(int32_t year, const CommandLine& line, const lunokrai::Place& place,
                 std::vector<lunokrai::CalendarYear>& calendars, bool& outputFailed) {
  Progress progress(year);
  // With the calendar on standard output, the report lines are not printed.
  const bool printLines = line.calendarPath != "-";
  lunokrai::YearRun run{year, place};
  if (line.yearFileDir) run.yearFolder = line.yearFileDir->ends_with('/') ? *line.yearFileDir : *line.yearFileDir + "/";
  run.exhaustive = line.exhaustive;
  run.onFound = [&](const lunokrai::ScanEvent& e) {
    // A reader that has gone (a closed pipe, where SIGPIPE is ignored) ends
    // the scan: nobody would see the rest.
    if (printLines && !PrintEvent(e)) {
      outputFailed = true;
      throw std::runtime_error(kOutputError);
    }
  };
  run.onDay = [&] { progress.Day(); };
  const lunokrai::YearRunResult result = lunokrai::RunYear(run);
  progress.End();
  if (result.otherPlaceFile) {
    const std::string left = lunokrai::Translated(
        QT_TRANSLATE_NOOP("Events", "файл %1 записан для другого места и оставлен как был"), *result.otherPlaceFile);
    lunokrai::PrintText(stderr, "lunokrai-scan: %s\n", left.c_str());
  }
  if (result.error) {
    std::fflush(stdout);  // the lines reported before the error come first
    const std::string meaning = result.ephemerisFailed ? EphemerisErrorMeaning(*result.error) : std::string();
    lunokrai::PrintText(stderr, "%s%s\n", meaning.c_str(), result.error->c_str());
    return kExitScanError;
  }
  calendars.push_back(result.calendar);
  return 0;
}

// Scans the years in turn, stopping at the first that fails, then writes
// their calendar.
int ScanYears(int32_t from, int32_t to, const CommandLine& line, const lunokrai::Place& place) {
  std::vector<lunokrai::CalendarYear> calendars;
  bool outputFailed = false;
  int status = 0;
  for (int64_t year = from; year <= to && status == 0; ++year) {
    status = ScanAndPrint(static_cast<int32_t>(year), line, place, calendars, outputFailed);
  }
  if (!outputFailed && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    lunokrai::PrintText(stderr, "%s\n", kOutputError);
    status = kExitScanError;
  }
  if (status == 0 && line.calendarPath && !WriteCalendar(calendars, line.calendar, *line.calendarPath)) {
    status = kExitScanError;
  }
  return status;
}

// The years of the command line: YEAR, or FROM..TO read as two years; each
// read as the window's year input reads it.
struct YearRange {
  int32_t from;
  int32_t to;
};
std::optional<YearRange> ReadYears(const std::string& text) {
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) {
    const std::optional<int32_t> year = lunokrai::ParseYear(text);
    if (!year) return std::nullopt;
    return YearRange{*year, *year};
  }
  const std::optional<int32_t> from = lunokrai::ParseYear(text.substr(0, dots));
  const std::optional<int32_t> to = lunokrai::ParseYear(text.substr(dots + 2));
  if (!from || !to) return std::nullopt;
  return YearRange{*from, *to};
}

// What is wrong with a range of years (no calendar asked for), in words
// about the range.
std::string RangeProblem(const YearRange& years, const std::string& text) {
  using lunokrai::Translated;
  if (years.from > years.to)
    return Translated(QT_TRANSLATE_NOOP("Events", "диапазон идёт от более раннего года к более позднему, а не %1"),
                      text);
  if (years.from < lunokrai::MinCalendarYear || years.to > lunokrai::MaxCalendarYear)
    return Translated(QT_TRANSLATE_NOOP("Events", "диапазон лежит в пределах лет с %1 по %2, а не %3"),
                      {std::to_string(lunokrai::MinCalendarYear), std::to_string(lunokrai::MaxCalendarYear), text});
  return Translated(QT_TRANSLATE_NOOP("Events", "в диапазоне не больше %1 лет, а не %2: %3"),
                    {std::to_string(lunokrai::MaxCalendarYears), std::to_string(int64_t{years.to} - years.from + 1),
                     text});
}

// The next event from now in the place and the time until it, on one line:
// the current year's events, then the next year's where every event of the
// current year has begun. The exit status: 0, or kExitScanError after
// saying why.
int PrintNextEvent(const CommandLine& line, const lunokrai::Place& place) {
  const int64_t now = lunokrai::UtSecondOfReading(lunokrai::CurrentClock()());
  const int32_t year = lunokrai::YearOf(lunokrai::LocalTimeIn(place.zone));
  std::optional<lunokrai::NextEvent> next;
  for (int32_t scanned = year; !next && scanned <= year + 1 && scanned <= lunokrai::kLastScanYear; ++scanned) {
    lunokrai::YearRun run{scanned, place};
    run.exhaustive = line.exhaustive;
    const lunokrai::YearRunResult result = lunokrai::RunYear(run);
    if (result.error) {
      const std::string meaning = result.ephemerisFailed ? EphemerisErrorMeaning(*result.error) : std::string();
      lunokrai::PrintText(stderr, "%s%s\n", meaning.c_str(), result.error->c_str());
      return kExitScanError;
    }
    next = lunokrai::NextEventAfter(result.calendar, now);
  }
  if (!lunokrai::PrintText(stdout, "%s\n", lunokrai::NextEventText(next).c_str()) || std::fflush(stdout) != 0) {
    lunokrai::PrintText(stderr, "%s\n", kOutputError);
    return kExitScanError;
  }
  return 0;
}

// A clock stopped at the Unix time in seconds that LUNOKRAI_TEST_NOW holds,
// for the tests of --next and of the current minute's line; the system's
// clock where it is unset or not a number.
void StopTheClockForTests() {
  const char* now = std::getenv("LUNOKRAI_TEST_NOW");
  if (!now || !*now) return;
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(now, &end, 10);
  if (*end != '\0' || errno != 0 || seconds < -(1LL << 40) || seconds > (1LL << 40)) return;
  lunokrai::SetCurrentClock(lunokrai::StoppedClock(seconds * 1000));
}

}  // namespace

int main(int argc, char** argv) {
  lunokrai::PrepareStandardStreams();
  // Each report reaches a pipe as soon as it is found.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
#ifdef LUNOKRAI_TRANSLATED
  // Names, labels and messages in the user's language; the year file stays the same.
  const lunokrai::SpokenLanguage language(lunokrai::ChooseInterfaceLanguage(
      lunokrai::UserLanguages(), lunokrai::TranslationsFolder(lunokrai::RunningProgramFolder())));
#endif
  StopTheClockForTests();
  std::vector<std::string> arguments = lunokrai::ProgramArguments(argc, argv);
  std::vector<char*> utf8;
  for (std::string& argument : arguments) utf8.push_back(argument.data());
  utf8.push_back(nullptr);
  const std::optional<CommandLine> line =
      ReadCommandLine(static_cast<int>(arguments.size()), utf8.data());
  if (!line) {
    PrintUsageHint();
    return kExitBadInput;
  }
  if (line->help || line->version) {
    const std::string text =
        line->help ? std::string(kHelpHead) + lunokrai::ScanLanguageHelp() + kHelpTail : std::string(kVersion);
    return lunokrai::WriteText(stdout, text) && std::fflush(stdout) == 0 ? 0 : kExitScanError;
  }
  if (line->next) {
    const std::optional<lunokrai::Place> place = PlaceOf(*line);
    return place ? PrintNextEvent(*line, *place) : kExitBadInput;
  }
  const std::optional<YearRange> years = ReadYears(line->yearText);
  if (!years) {
    lunokrai::PrintText(stderr, "%s\n", lunokrai::Translated(QT_TRANSLATE_NOOP("Events", "Не верно введен год!")).c_str());
    return kExitBadInput;
  }
  // A range, and any year of a calendar, must fit a calendar file.
  const bool range = line->yearText.find("..") != std::string::npos;
  if ((range || line->calendarPath) && !lunokrai::CalendarRangeAllowed(years->from, years->to)) {
    if (line->calendarPath) {
      const std::string problem = lunokrai::Translated(
          QT_TRANSLATE_NOOP("Events", "календарь хранит годы с %1 по %2 по порядку, не больше %3: а не %4"),
          {std::to_string(lunokrai::MinCalendarYear), std::to_string(lunokrai::MaxCalendarYear),
           std::to_string(lunokrai::MaxCalendarYears), line->yearText});
      lunokrai::PrintText(stderr, "lunokrai-scan: %s\n", problem.c_str());
    } else {
      lunokrai::PrintText(stderr, "lunokrai-scan: %s\n", RangeProblem(*years, line->yearText).c_str());
    }
    return kExitBadInput;
  }
  if (line->calendarPath && !CalendarPathUsable(*line->calendarPath)) {
    const int error = errno;
    lunokrai::PrintText(stderr, "%s: %s\n",
                 lunokrai::Translated(QT_TRANSLATE_NOOP("Events", "Не удалось записать файл %1"), *line->calendarPath)
                     .c_str(),
                 lunokrai::SystemReason(error).c_str());
    return kExitScanError;
  }
  const std::optional<lunokrai::Place> place = PlaceOf(*line);
  if (!place) return kExitBadInput;
  return ScanYears(years->from, years->to, *line, *place);
}
