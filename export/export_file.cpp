#include "export/export_file.h"

#include "astro/events.h"
#include "yearfile/replace_file.h"

namespace lunokrai {

ExportWriteError ExportWriteErrorFor(const std::string& path) {
  return ExportWriteError(Translated(QT_TRANSLATE_NOOP("Events", "Не удалось записать файл %1"), path));
}

void WriteExportFile(const std::string& path, const std::string& text) {
  if (!ReplaceFileWhole(path, text)) throw ExportWriteErrorFor(path);
}

}  // namespace lunokrai
