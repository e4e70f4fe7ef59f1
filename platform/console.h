// Лунокрай — the programs' standard streams and arguments: one file per
// platform (console_posix.cpp, console_windows.cpp). No Qt.
//
// The programs write UTF-8. Where a stream is a file or a pipe its bytes go
// out unchanged (no line end translated), on every system; where it is a
// Windows console, the text reaches it through the console's own
// wide-character output, so that Cyrillic reads right whatever the console's
// code page, which is left as it was found.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lunokrai {

// Before the first output: standard output and standard error pass bytes
// unchanged. Cannot fail.
void PrepareStandardStreams();

// The program's arguments, argv[0] first, as UTF-8 (on Windows from the
// command line's UTF-16, whatever the system's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Writes UTF-8 text to stdout or stderr as the header says. False when it
// could not be written (a closed pipe, a full disk).
bool WriteText(std::FILE* stream, std::string_view text);

// printf's formatting, then WriteText.
bool PrintText(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The answer to --help or --version of a program that has a window: written
// to standard output where that is a terminal, a file or a pipe; on Windows,
// where a windowed program has no standard output (started from Explorer or
// a console that does not wait for it), shown in a message box titled with
// the title. False when it could not be written.
bool ShowCommandLineAnswer(const std::string& title, std::string_view text);

}  // namespace lunokrai
