// Лунокрай — the parts of the window program's --help that differ from one
// system to another: what chooses the language and the regional settings,
// and where the files are. One file per platform.
#pragma once

namespace lunokrai {

// The paragraph after the program's description, ending with "\n".
const char* LanguageHelp();

// The "Files:" section, ending with "\n".
const char* FilesHelp();

}  // namespace lunokrai
