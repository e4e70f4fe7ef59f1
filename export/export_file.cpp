/*
 * Writes exported text through ReplaceFileWhole and turns a failure into an ExportWriteError that
 * carries the system's reason.
 */
#include "export/export_file.h"

#include <cerrno>

#include "astro/events.h"
#include "yearfile/replace_file.h"

namespace lunokrai {

ExportWriteError ExportWriteErrorFor(const std::string& path) {
  return ExportWriteError(Translated(QT_TRANSLATE_NOOP("Events", "Не удалось записать файл %1"), path));
}

void WriteExportFile(const std::string& path, const std::string& text) {
  if (!ReplaceFileWhole(path, text)) {
    // Saved first, because building the message below may itself change errno.
    const int error = errno;
    throw ExportWriteError(std::string(ExportWriteErrorFor(path).what()) + ": " + SystemReason(error));
  }
}

}  // namespace lunokrai
