/*
 * Opens the running program's own file and joins four of its properties into one space-separated
 * text; a failure at any step gives "unknown" instead.
 */
#include <windows.h>

#include "tests/support/program_stamp.h"

namespace lunokrai {

// Volume, file index, size and last write time of the running program file.
std::string ProgramStamp() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  // A path too long for the buffer is cut and the length equals the buffer size, so that counts as
  // a failure too.
  if (length == 0 || length >= std::size(path)) return "unknown";
  const HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "unknown";
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return "unknown";
  // The halves 1 and 5 make 4294967301; the cast comes first because a 32-bit value cannot be
  // shifted by 32.
  auto join = [](DWORD high, DWORD low) { return (static_cast<unsigned long long>(high) << 32) | low; };
  return std::to_string(info.dwVolumeSerialNumber) + " " +
         std::to_string(join(info.nFileIndexHigh, info.nFileIndexLow)) + " " +
         std::to_string(join(info.nFileSizeHigh, info.nFileSizeLow)) + " " +
         std::to_string(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
}

}  // namespace lunokrai
