// Лунокрай — writing a file the program exports (a calendar, a picture)
// whole. No Qt.
#pragma once

#include <stdexcept>
#include <string>

namespace lunokrai {

// A calendar or picture file could not be written: "Не удалось записать файл
// <path>", with the system's reason after a colon where there is one.
class ExportWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error for a file that could not be written, its text in the user's
// language. Cannot fail but for allocation.
ExportWriteError ExportWriteErrorFor(const std::string& path);

// Writes the text to the path whole (a new file beside it, renamed over it):
// the path holds the old file or the complete new one. Throws ExportWriteError.
void WriteExportFile(const std::string& path, const std::string& text);

}  // namespace lunokrai
