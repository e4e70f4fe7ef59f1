// Лунокрай — the year as the user types it and as the program writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunokrai {

// Reads a year: leading spaces (the space alone), at most one sign, then
// decimal digits (-2147483648 to 2147483647) or a hexadecimal prefix ("$",
// "x", "X", "0x", "0X") and hex digits that fit in 32 bits, taken as a
// two's-complement pattern and negated after "-". Nothing may follow, not
// even a blank. Gives nothing for an invalid text. Cannot fail otherwise.
std::optional<int32_t> ParseYear(std::string_view text);

// The year in decimal: "-" before a negative year, no sign, leading zeros or
// blanks otherwise. Used for the caption, the year input and file names.
std::string YearText(int32_t year);

}  // namespace lunokrai
