#include "yearfile/year_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "astro/year_text.h"
#include "yearfile/ini_lines.h"
#include "yearfile/platform/file_system.h"
#include "yearfile/replace_file.h"
#include "yearfile/year_format.h"

namespace lunokrai {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// An open descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The path, then the system's reason.
YearFileWriteError WriteErrorFor(const std::string& path, int error) {
  return YearFileWriteError("Unable to write to " + path + ": " + SystemReason(error));
}

// A step of a write failed; the write reports it under the year file's path,
// with errno as the step left it, or the reason given.
struct WriteFailure {
  int error = errno;
};

// Opens the path for reading; what is opened is checked to be a regular file
// afterwards.
int OpenForReading(const std::string& path) { return platform::OpenForReading(path); }

// The old file as a write finds it. A path that holds no regular file (none,
// a folder, a device) counts as no file: the rename decides what becomes of it.
struct OldFile {
  bool exists = false;
  std::string text;
};

OldFile ReadOldFile(const std::string& path) {
  OldFile old;
  Descriptor file(OpenForReading(path));
  if (!file) {
    if (errno == ENOENT) return old;
    throw WriteFailure{};  // unreadable, or a folder on the way is a file
  }
  platform::FileFacts facts;
  if (!platform::FactsOf(file.get(), &facts)) throw WriteFailure{};
  if (!facts.regular) return old;
  if (facts.size > YearFile::MaxYearFileWriteSize) throw WriteFailure{EFBIG};
  old.exists = true;
  old.text.reserve(static_cast<std::size_t>(facts.size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw WriteFailure{};
    if (n == 0) break;
    old.text.append(chunk, static_cast<std::size_t>(n));
    if (old.text.size() > YearFile::MaxYearFileWriteSize) throw WriteFailure{EFBIG};
  }
  return old;
}

// Replace `erase` bytes at `at` by `insert`.
struct TextEdit {
  std::size_t at = 0;
  std::size_t erase = 0;
  std::string insert;
};

bool EndsOpen(std::string_view text) {
  return !text.empty() && text.back() != '\r' && text.back() != '\n';
}

// The one change that stores key=value in the first section of that name:
// the first entry of the key gets the new value in its own line; else a new
// entry follows the section's last entry (or its header); else the section
// is appended at the end. Lines the edit does not touch keep their bytes.
TextEdit PlanWrite(std::string_view text, const std::string& section, const std::string& key,
                   const std::string& value) {
  const std::string entryLine = key + "=" + value + std::string(LineEnd);
  bool inSection = false;
  bool sectionFound = false;
  uint64_t afterLast = 0;     // end of the section's last entry or header
  bool lastLineEnded = true;  // whether that line has its line end
  IniLineReader reader(text);
  IniTextLine textLine;
  while (reader.Next(textLine)) {
    if (textLine.tooLong) continue;
    const IniLine line = ReadIniLine(textLine.text);
    if (line.kind == IniLineKind::kHeader) {
      if (inSection) break;
      inSection = SameIniName(line.name, section);
    } else if (!inSection || line.kind != IniLineKind::kEntry) {
      continue;
    } else if (SameIniName(line.name, key)) {
      const uint64_t valueBegin = textLine.textBegin + line.valueOffset;
      return {valueBegin, textLine.textEnd - valueBegin,
              value + std::string(textLine.ended ? "" : LineEnd)};
    }
    if (inSection) {
      sectionFound = true;
      afterLast = textLine.end;
      lastLineEnded = textLine.ended;
    }
  }
  if (sectionFound) {
    return {afterLast, 0, std::string(lastLineEnded ? "" : LineEnd) + entryLine};
  }
  return {text.size(), 0,
          std::string(EndsOpen(text) ? LineEnd : "") + "[" + section + "]" + std::string(LineEnd) +
              entryLine};
}

std::string Apply(std::string_view text, const TextEdit& edit) {
  std::string result;
  result.reserve(text.size() + edit.insert.size());
  result.append(text.substr(0, edit.at));
  result.append(edit.insert);
  result.append(text.substr(edit.at + edit.erase));
  return result;
}

}  // namespace

std::string YearFilePath(const std::string& appDir, int32_t year) {
  return appDir + YearText(year) + ".ini";
}

bool YearFileExists(const std::string& path) { return platform::IsRegularFile(path); }

YearFile::YearFile(const std::string& appDir, int32_t year) : path_(YearFilePath(appDir, year)) {}

YearFile::YearFile(std::string path) : path_(std::move(path)) {}

void YearFile::WriteMoment(const std::string& section, const std::string& key, Moment moment) {
  WriteEntries({{section, key, MomentText(moment)}});
}

void YearFile::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
  WriteEntries({{section, key, value}});
}

void YearFile::WriteEntries(const std::vector<YearFileEntry>& entries) {
  try {
    const std::string target = FollowLinks(path_);
    if (target.empty()) throw WriteFailure{};
    const FolderLock lock(FolderOf(target));
    const OldFile old = ReadOldFile(target);
    if (old.exists && !platform::PermissionsAllowWriting(target)) throw WriteFailure{EACCES};
    std::string text = old.text;
    for (const YearFileEntry& entry : entries) {
      text = Apply(text, PlanWrite(text, entry.Section, entry.Key, entry.Value));
    }
    if (!ReplaceFileAt(target, text, lock, Durability::kLater)) throw WriteFailure{};
    unsynced_ = true;
  } catch (const WriteFailure& failure) {
    throw WriteErrorFor(path_, failure.error);
  }
  Close();  // the cached section places belong to the old file
}

bool YearFile::KeyExists(const std::string& section, const std::string& key) const {
  return FindValue(section, key, nullptr);
}

Moment YearFile::ReadMoment(const std::string& section, const std::string& key) const {
  return ReadStoredMoment(section, key).When;
}

YearFile::StoredMoment YearFile::ReadStoredMoment(const std::string& section,
                                                  const std::string& key) const {
  std::string value;
  if (!FindValue(section, key, &value) || value.empty()) return {};
  try {
    // The text forms the file records it was written in, else those in force.
    const RegionalSettings settings = RecordedFormat(*this).value_or(CurrentSettings());
    const int32_t currentYear = YearOf(CurrentLocalTime());
    return {ParseMomentText(value, settings, currentYear), !TextGivesDate(value, settings, currentYear)};
  } catch (const std::exception&) {
    return {0, true};  // not a date and time under the settings in force
  }
}

std::optional<std::string> YearFile::ReadValue(const std::string& section,
                                               const std::string& key) const {
  std::string value;
  if (!FindValue(section, key, &value)) return std::nullopt;
  return value;
}

void YearFile::Sync() {
  if (!unsynced_) return;
  if (!SyncFile(path_)) throw WriteErrorFor(path_, errno);
  unsynced_ = false;
}

void YearFile::Close() {
  stamp_ = FileStamp{};
  places_.clear();
}

const YearFile::SectionPlace& YearFile::PlaceOf(int fd, const FileStamp& stamp,
                                                const std::string& section) const {
  if (!(stamp == stamp_)) {
    stamp_ = stamp;
    places_.clear();
  }
  for (const SectionPlace& place : places_) {
    if (SameIniName(place.name, section)) return place;
  }
  SectionPlace place{section};
  IniLineReader reader(fd);
  IniTextLine textLine;
  while (reader.Next(textLine)) {
    if (textLine.tooLong || !MayBeIniHeader(textLine.text)) continue;
    const IniLine line = ReadIniLine(textLine.text);
    if (line.kind == IniLineKind::kHeader && SameIniName(line.name, section)) {
      place.found = true;
      place.bodyOffset = textLine.end;
      break;
    }
  }
  if (reader.Failed()) stamp_ = FileStamp{};  // don't keep what a read error cut short
  places_.push_back(std::move(place));
  return places_.back();
}

// Looks the key up in the first section of that name; the first entry of the
// key counts. False for a missing file, section or key, and on any failure.
bool YearFile::FindValue(const std::string& section, const std::string& key,
                         std::string* value) const {
  try {
    Descriptor file(OpenForReading(path_));
    platform::FileFacts facts;
    if (!file || !platform::FactsOf(file.get(), &facts) || !facts.regular) return false;
    const FileStamp stamp{facts.device, facts.inode, facts.size, facts.modifiedSeconds,
                          facts.modifiedNanoseconds};
    const SectionPlace place = PlaceOf(file.get(), stamp, section);
    if (!place.found) return false;
    if (::lseek(file.get(), static_cast<off_t>(place.bodyOffset), SEEK_SET) < 0) return false;
    IniLineReader reader(file.get(), place.bodyOffset);
    IniTextLine textLine;
    while (reader.Next(textLine)) {
      if (textLine.tooLong) continue;
      const IniLine line = ReadIniLine(textLine.text);
      if (line.kind == IniLineKind::kHeader) return false;
      if (line.kind == IniLineKind::kEntry && SameIniName(line.name, key)) {
        if (value) value->assign(line.value);
        return true;
      }
    }
    return false;
  } catch (const std::exception&) {
    return false;  // reading never fails: what cannot be read is missing
  }
}

}  // namespace lunokrai
