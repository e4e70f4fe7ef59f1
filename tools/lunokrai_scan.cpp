// lunokrai-scan: the year scan on the command line.
//
//   lunokrai-scan [--year-file DIR] [--] YEAR
//
// Prints one tab-separated line per report, in detection order:
// kind, when (local, YYYY-MM-DDTHH:MM), angle (six decimals), key, name,
// label. Exit status: 0 done, 1 scan or write error (after the lines
// reported before it), 2 bad year or bad command line.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "astro/moment.h"
#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "yearfile/year_file.h"

namespace {

constexpr int kExitScanError = 1;
constexpr int kExitBadInput = 2;

constexpr const char* kUsage = "usage: lunokrai-scan [--year-file DIR] [--] YEAR\n";

struct CommandLine {
  std::string yearText;
  std::optional<std::string> yearFileDir;
};

// Options may stand before or after the year; "--" ends them, so that a
// negative year can follow. Gives nothing (after printing why) for a bad line.
std::optional<CommandLine> ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  bool optionsEnded = false;
  bool haveYear = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--year-file") {
      if (i + 1 >= argc) {
        std::fputs("lunokrai-scan: --year-file needs a folder\n", stderr);
        return std::nullopt;
      }
      line.yearFileDir = argv[++i];
    } else if (!optionsEnded && arg.starts_with("--year-file=")) {
      line.yearFileDir = std::string(arg.substr(std::string_view("--year-file=").size()));
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      std::fprintf(stderr, "lunokrai-scan: unknown option %s\n", argv[i]);
      return std::nullopt;
    } else if (haveYear) {
      std::fputs("lunokrai-scan: one year only\n", stderr);
      return std::nullopt;
    } else {
      line.yearText = arg;
      haveYear = true;
    }
  }
  if (!haveYear) return std::nullopt;
  return line;
}

const char* KindText(lunokrai::ScanEventKind kind) {
  switch (kind) {
    case lunokrai::ekSolar: return "solar";
    case lunokrai::ekCrossQuarter: return "cross-quarter";
    case lunokrai::ekFullMoon: return "full-moon";
    case lunokrai::ekNewMoon: return "new-moon";
    case lunokrai::ekNow: return "now";
  }
  return "?";
}

void PrintEvent(const lunokrai::ScanEvent& e) {
  const lunokrai::DateTimeFields f = lunokrai::DecodeMoment(e.When);
  std::printf("%s\t%04d-%02d-%02dT%02d:%02d\t%.6f\t%s\t%s\t%s\n", KindText(e.Kind), f.year,
              f.month, f.day, f.hour, f.minute, e.Angle, e.Key.c_str(), e.Name.c_str(),
              e.Label.c_str());
}

// Progress on standard error, only for a person watching a terminal.
class Progress {
 public:
  explicit Progress(int32_t year) : enabled_(isatty(STDERR_FILENO) == 1), year_(year) {}
  void Day() {
    if (!enabled_) return;
    std::fprintf(stderr, "\r%s: %d/%d", lunokrai::YearText(year_).c_str(), ++day_,
                 lunokrai::YearLength(year_));
  }
  void End() {
    if (enabled_ && day_ > 0) std::fputs("\r\033[K", stderr);
    enabled_ = false;
  }

 private:
  bool enabled_;
  int32_t year_;
  int32_t day_ = 0;
};

int ScanAndPrint(int32_t year, const std::optional<std::string>& yearFileDir) {
  std::optional<lunokrai::YearFile> file;
  if (yearFileDir) {
    const std::string& dir = *yearFileDir;
    file.emplace(dir.ends_with('/') ? dir : dir + "/", year);
  }
  Progress progress(year);
  const auto onEvent = [&](const lunokrai::ScanEvent& e) {
    PrintEvent(e);
    if (file && e.Kind != lunokrai::ekNow) file->WriteMoment(lunokrai::SectionOf(e.Kind), e.Key, e.When);
  };
  const auto onDay = [&] { progress.Day(); };
  int status = 0;
  try {
    lunokrai::ScanYear(year, onEvent, onDay);
  } catch (const std::exception& error) {
    progress.End();
    std::fflush(stdout);  // the lines reported before the error come first
    std::fprintf(stderr, "%s\n", error.what());
    status = kExitScanError;
  }
  progress.End();
  if (file) file->Close();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("lunokrai-scan: cannot write to standard output\n", stderr);
    status = kExitScanError;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> line = ReadCommandLine(argc, argv);
  if (!line) {
    std::fputs(kUsage, stderr);
    return kExitBadInput;
  }
  const std::optional<int32_t> year = lunokrai::ParseYear(line->yearText);
  if (!year) {
    std::fputs("Не верно введен год!\n", stderr);
    return kExitBadInput;
  }
  return ScanAndPrint(*year, line->yearFileDir);
}
