/*
 * Holds the Linux wording of two help sections as string literals, so the pointers stay valid for
 * the whole run and must not be freed.
 */
#include "app/platform/window_help.h"

namespace lunokrai {

const char* LanguageHelp() {
  return "The interface is in Russian, or in English where the user's languages ask\n"
         "for it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; LANGUAGE only where the locale\n"
         "is not C or POSIX). Dates and times follow the regional settings (LC_TIME).\n";
}

const char* FilesHelp() {
  // The adjacent literals join into one string, hence the "\n" in each. The settings path must
  // agree with SettingsStoreLocation, which falls back to ~/.config when XDG_CONFIG_HOME is unset
  // or relative.
  return "Files:\n"
         "Calculate writes the year file YEAR.ini, and Load reads it, in one folder,\n"
         "chosen when the program starts. An installed program keeps its year files in\n"
         "the user's data folder, $XDG_DATA_HOME/lunokrai (by default\n"
         "~/.local/share/lunokrai), made at the first write. A program run from its\n"
         "build folder, or copied into a folder of its own, keeps them beside the\n"
         "program file.\n"
         "\n"
         "The zone and the hemisphere chosen in Настройка > Параметры are kept in\n"
         "$XDG_CONFIG_HOME/lunokrai/lunokrai.conf (by default\n"
         "~/.config/lunokrai/lunokrai.conf) and read when the program starts.\n";
}

}  // namespace lunokrai
