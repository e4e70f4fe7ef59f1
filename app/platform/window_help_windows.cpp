/*
 * Holds the Windows wording of two help sections as string literals, which the caller must not
 * free.
 */
#include "app/platform/window_help.h"

namespace lunokrai {

const char* LanguageHelp() {
  return "The interface is in Russian, or in English where Windows' display language\n"
         "is English (Settings > Time & language > Language). Dates and times follow\n"
         "the regional format (Settings > Time & language > Region), and a change\n"
         "there is taken at once.\n";
}

const char* FilesHelp() {
  // The text contains a bare percent sign, so it must be printed as plain data and not as a printf
  // format. Where settings are said to lie must agree with OpenSettingsStore, which picks registry
  // or INI file.
  return "Files:\n"
         "Calculate writes the year file YEAR.ini, and Load reads it, in one folder,\n"
         "chosen when the program starts. An installed program keeps its year files\n"
         "in %LOCALAPPDATA%\\lunokrai, made at the first write. A copy unpacked from\n"
         "the zip into a folder the user may write keeps them beside lunokrai.exe.\n"
         "\n"
         "The zone and the hemisphere chosen in Настройка > Параметры are kept in the\n"
         "registry (HKEY_CURRENT_USER\\Software\\lunokrai) for an installed program,\n"
         "and in lunokrai.ini beside lunokrai.exe for a copy from the zip.\n";
}

}  // namespace lunokrai
