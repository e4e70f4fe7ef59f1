// Windows knows its locales by itself: a test's locale is one that Windows
// (or Wine) holds, by the name the program maps to Windows' ("ko_KR.UTF-8"
// is "ko-KR"). Nothing is made.
#include <windows.h>

#include "astro/platform/windows_patterns.h"
#include "platform/windows_text.h"
#include "tests/support/test_locales.h"

namespace lunokrai {

std::string MakeTestLocale(std::string_view source, std::string* why) {
  const std::string name = TestLocaleName(source);
  const std::wstring windowsName = platform::WideOf(platform::WindowsLocaleName(name));
  if (!windowsName.empty() && IsValidLocaleName(windowsName.c_str())) return name;
  if (why != nullptr) *why = "locale " + std::string(source) + ": Windows does not know it";
  return {};
}

std::string TestLocaleFolder() { return {}; }

}  // namespace lunokrai
