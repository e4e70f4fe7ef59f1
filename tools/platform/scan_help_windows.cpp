/*
 * Supplies the --help sentences for Windows, where the system's settings choose language, formats
 * and zone, and adds how the output is encoded. Each literal piece carries its own line break, the
 * last one included.
 */
#include "tools/platform/scan_help.h"

namespace lunokrai {

const char* ScanLanguageHelp() {
  return "The language of the names and of the messages follows\n"
         "Windows' display language, as the window's does (Settings > Time & language\n"
         "> Language: English where it is English, else Russian); dates and times\n"
         "follow the regional format (Settings > Time & language > Region). Times are\n"
         "local civil time by the zone rules of --zone, else of Windows' time zone.\n"
         "Cyrillic shows in cmd and PowerShell whatever the console's code page; the\n"
         "lines written to a file or a pipe are UTF-8, with LF line ends.\n";
}

}  // namespace lunokrai
