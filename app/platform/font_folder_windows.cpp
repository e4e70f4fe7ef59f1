#include <windows.h>

#include <QDir>

#include "app/fonts.h"

namespace lunokrai {

// Wine's kernel32 names a Unix path by its Windows name (its own export,
// absent from Windows); the name is freed with the process heap.
QString WineFontFolder() {
  using DosNameOf = WCHAR* (*)(const char*);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto dosNameOf =
      kernel ? reinterpret_cast<DosNameOf>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")))
             : nullptr;
  if (!dosNameOf) return {};
  WCHAR* name = dosNameOf("/usr/share/wine/fonts/");
  if (!name) return {};
  QString folder = QDir::fromNativeSeparators(QString::fromWCharArray(name));
  HeapFree(GetProcessHeap(), 0, name);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace lunokrai
