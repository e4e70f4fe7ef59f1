#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/console.h"
#include "platform/windows_text.h"

namespace lunokrai {

namespace {

// The console behind the stream, or nothing where the stream is a file, a
// pipe or not open.
HANDLE ConsoleOf(std::FILE* stream) {
  const intptr_t handle = _get_osfhandle(_fileno(stream));
  if (handle == -1 || handle == -2) return nullptr;
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) ? reinterpret_cast<HANDLE>(handle) : nullptr;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = platform::WideOf(std::string(text));
  const wchar_t* next = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    DWORD written = 0;
    // The console takes a limited amount at once.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
    if (!WriteConsoleW(console, next, chunk, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

// Whether the process has a standard output to write to: a console, a file
// or a pipe given by whoever started it.
bool HasStandardOutput() {
  const intptr_t handle = _get_osfhandle(_fileno(stdout));
  return handle != -1 && handle != -2 && GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN;
}

}  // namespace

// Binary mode: the C runtime would write "\n" as CR LF, and the lines and
// the calendar are to be the same bytes as on every other system. The
// console's code pages are not touched: text reaches a console as UTF-16.
void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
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

// What the stream holds goes out first, so that the order stays.
bool WriteText(std::FILE* stream, std::string_view text) {
  if (const HANDLE console = ConsoleOf(stream)) return std::fflush(stream) == 0 && WriteToConsole(console, text);
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::ferror(stream) == 0;
}

bool ShowCommandLineAnswer(const std::string& title, std::string_view text) {
  if (HasStandardOutput()) return WriteText(stdout, text) && std::fflush(stdout) == 0;
  MessageBoxW(nullptr, platform::WideOf(std::string(text)).c_str(), platform::WideOf(title).c_str(),
              MB_OK | MB_ICONINFORMATION);
  return true;
}

}  // namespace lunokrai
