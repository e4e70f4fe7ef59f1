/*
 * Supplies the --help sentences for systems set up through environment variables; the adjacent
 * literals join into one static string, which callers must not free.
 */
#include "tools/platform/scan_help.h"

namespace lunokrai {

const char* ScanLanguageHelp() {
  return "The language of the names and of the messages follows\n"
         "LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as the window's does (LANGUAGE only\n"
         "where the locale is not C or POSIX; Russian under C); dates and times\n"
         "follow the regional settings (LC_ALL, LC_TIME, LANG). Times are local civil\n"
         "time by the zone rules of --zone, else of TZ.\n";
}

}  // namespace lunokrai
