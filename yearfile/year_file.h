// Лунокрай — the year file: what a calculation found, kept as INI text.
//
// <AppDir><year>.ini, CR LF lines, "[Section]" headers, "key=value" entries,
// names matched without regard to case, values MomentText of the moment.
// Sections and keys keep the order of their first write; every other line of
// an existing file stays in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "astro/events.h"

namespace lunokrai {

// A write to the year file failed: "Unable to write to <full path>: <the
// system's reason>" ("No such file or directory", "Permission denied", ...).
class YearFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// appDir (ending with "/") + YearText(year) + ".ini".
std::string YearFilePath(const std::string& appDir, int32_t year);

// True when a regular file (a folder does not count) is at the path,
// following symbolic links. Cannot fail.
bool YearFileExists(const std::string& path);

// One key=value entry, as the program writes it.
struct YearFileEntry {
  std::string Section;
  std::string Key;
  std::string Value;
};

class YearFile {
 public:
  // Remembers the path; touches no file. Cannot fail.
  YearFile(const std::string& appDir, int32_t year);
  explicit YearFile(std::string path);

  const std::string& Path() const { return path_; }

  // Stores MomentText(moment) as the key's value. The file on disk is always
  // either the old one or the new one (written beside it, then renamed over
  // it); Sync() makes the writes durable. Throws YearFileWriteError; a failed
  // write leaves the old file as it was.
  // Section and key are the program's own names: ASCII, no line end, "=" or "]".
  // An existing file larger than MaxYearFileWriteSize is refused (write error).
  void WriteMoment(const std::string& section, const std::string& key, Moment moment);
  // Stores the text as the key's value, as WriteMoment stores a moment's
  // text (an eclipse's type). The value is the program's own: no line end.
  // Throws YearFileWriteError.
  void WriteValue(const std::string& section, const std::string& key, const std::string& value);

  // Stores the entries, in their order, by the rules of WriteMoment, in one
  // replacement of the file: it holds all of them or, after a failure, none.
  // Values are the program's own too: no line end. Throws YearFileWriteError.
  void WriteEntries(const std::vector<YearFileEntry>& entries);

  // True when the section holds an entry with that key, empty value included.
  // Only the first section of a name counts. Never throws.
  bool KeyExists(const std::string& section, const std::string& key) const;

  // The key's value as a Moment; Moment 0 for a missing, empty or unreadable
  // entry or file. The first entry of a key counts. Never throws.
  Moment ReadMoment(const std::string& section, const std::string& key) const;

  // The key's value as the file holds it (blanks around it and one pair of
  // quotes removed); nothing for a missing entry or file. Never throws.
  std::optional<std::string> ReadValue(const std::string& section, const std::string& key) const;

  // ReadMoment's moment, and whether the key held a value, not empty, that
  // gives no date: it reads as Moment 0 or as a time alone. Values are read
  // in the text forms the file records (RecordedFormat, year_format.h), in
  // those in force where it records none. Missing keys and empty values are
  // no such values. Never throws.
  struct StoredMoment {
    Moment When = 0;
    bool NoDate = false;
  };
  StoredMoment ReadStoredMoment(const std::string& section, const std::string& key) const;

  // Flushes the file as the last write left it, and its folder, to the disk,
  // so that a calculation's writes survive a crash: a calculation writes an
  // entry at a time without waiting for the disk, and syncs once at its end.
  // Nothing to do without a write since the last Sync. Throws
  // YearFileWriteError where the disk reports a failure.
  void Sync();

  // After it the file on disk holds every write (each write is complete when
  // WriteMoment returns); it also forgets where the lookups found sections.
  // Cannot fail.
  void Close();

  // Largest existing file a write accepts: a year file holds a few kilobytes.
  static constexpr uint64_t MaxYearFileWriteSize = 16 * 1024 * 1024;

 private:
  // Where the first section of a name begins, kept until Close() or a write,
  // and only while the file looks the same (device, inode, size, modification
  // time): repeated lookups in a large file then read only the section.
  struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  struct SectionPlace {
    std::string name;
    bool found = false;
    uint64_t bodyOffset = 0;  // the line after the section's header
  };
  bool FindValue(const std::string& section, const std::string& key, std::string* value) const;
  const SectionPlace& PlaceOf(int fd, const FileStamp& stamp, const std::string& section) const;

  std::string path_;
  bool unsynced_ = false;  // a write since the last Sync
  mutable FileStamp stamp_;
  mutable std::vector<SectionPlace> places_;
};

}  // namespace lunokrai
