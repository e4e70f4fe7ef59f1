#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "astro/platform/windows_text.h"
#include "tools/platform/console.h"

namespace lunokrai {

// Binary mode: the C runtime would write "\n" as CR LF, and the lines and
// the calendar are to be the same bytes as on every other system.
void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(platform::Utf8Of(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace lunokrai
