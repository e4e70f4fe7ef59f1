// Лунокрай — the year file: what a calculation found, kept as INI text.
//
// <AppDir><year>.ini, CR LF lines, "[Section]" headers, "key=value" entries,
// names matched without regard to case, values MomentText of the moment.
// Sections and keys keep the order of their first write; every other line of
// an existing file stays in its place.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "astro/year_scan.h"

namespace lunokrai {

// A write to the year file failed: "Unable to write to <full path>".
class YearFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The year file's section for an event kind: "SUN", "Moon", "FULLMOON",
// "NEWMOON"; empty for ekNow, which is never written.
std::string SectionOf(ScanEventKind kind);

// appDir (ending with "/") + YearText(year) + ".ini".
std::string YearFilePath(const std::string& appDir, int32_t year);

class YearFile {
 public:
  // Remembers the path; touches no file. Cannot fail.
  YearFile(const std::string& appDir, int32_t year);
  explicit YearFile(std::string path);

  const std::string& Path() const { return path_; }

  // Stores MomentText(moment) as the key's value. The file on disk is always
  // either the old one or the new one (written beside it, then renamed over
  // it). Throws YearFileWriteError; a failed write leaves the old file as it was.
  void WriteMoment(const std::string& section, const std::string& key, Moment moment);

  // True when the section holds an entry with that key, empty value included.
  bool KeyExists(const std::string& section, const std::string& key) const;

  // The key's value as a Moment; Moment 0 for a missing, empty or unreadable
  // entry or file. Never throws.
  Moment ReadMoment(const std::string& section, const std::string& key) const;

  // After it the file on disk holds every write. Cannot fail.
  void Close();

 private:
  std::string path_;
};

}  // namespace lunokrai
