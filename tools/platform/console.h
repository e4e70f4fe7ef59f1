// Лунокрай — the command-line tools' standard streams and arguments: one file
// per platform (console_posix.cpp, console_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace lunokrai {

// Before the first output: the tools' UTF-8 bytes reach standard output and
// standard error unchanged (no line end translated), and a console shows
// them as UTF-8.
void PrepareStandardStreams();

// The program's arguments, argv[0] first, as UTF-8 (on Windows from the
// command line's UTF-16, whatever the system's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace lunokrai
