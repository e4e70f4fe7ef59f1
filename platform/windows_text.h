// Лунокрай — text between the program's UTF-8 and Windows' UTF-16, for the
// Windows files of each module. Windows only.
#pragma once

#include <string>

namespace lunokrai::platform {

// The UTF-8 form of a zero-terminated UTF-16 text; empty for an empty or
// unconvertible one. Cannot fail but for allocation.
std::string Utf8Of(const wchar_t* text);

// The UTF-16 form of a UTF-8 text; empty for an empty or unconvertible one.
// Cannot fail but for allocation.
std::wstring WideOf(const std::string& text);

}  // namespace lunokrai::platform
