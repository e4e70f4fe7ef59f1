// Лунокрай — text between the program's UTF-8 and Windows' UTF-16.
#include "platform/windows_text.h"

#include <windows.h>

namespace lunokrai::platform {

std::string Utf8Of(const wchar_t* text) {
  // Length -1 makes the count include the terminating zero: "ab" gives 3, an empty text 1, a
  // failure 0, so the test below covers the last two.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

std::wstring WideOf(const std::string& text) {
  // The text is read as zero-terminated, so anything after a zero inside the string is left out.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  out.pop_back();
  return out;
}

}  // namespace lunokrai::platform
