// The year as typed into the year input and as written back.
#include "astro/year_text.h"

#include <cstdint>

namespace lunokrai {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the hexadecimal prefix at the start of digits, 0 if none.
size_t HexPrefixLength(std::string_view digits) {
  if (digits.starts_with("0x") || digits.starts_with("0X")) return 2;
  if (digits.starts_with("$") || digits.starts_with("x") || digits.starts_with("X")) return 1;
  return 0;
}

// One or more hex digits whose value fits in 32 bits, as a bit pattern.
std::optional<uint32_t> ReadHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > 0xFFFF'FFFFu) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

// One or more decimal digits; the magnitude, capped just past 2^31.
std::optional<int64_t> ReadDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 0x8000'0000LL) value = 0x8000'0001LL;  // out of range either way
  }
  return value;
}

}  // namespace

std::optional<int32_t> ParseYear(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (const size_t prefix = HexPrefixLength(text); prefix > 0) {
    const std::optional<uint32_t> bits = ReadHex(text.substr(prefix));
    if (!bits) return std::nullopt;
    // Two's-complement pattern, negated modulo 2^32 after "-".
    const uint32_t value = negative ? 0u - *bits : *bits;
    return static_cast<int32_t>(value);
  }
  const std::optional<int64_t> magnitude = ReadDecimal(text);
  if (!magnitude) return std::nullopt;
  const int64_t value = negative ? -*magnitude : *magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string YearText(int32_t year) { return std::to_string(year); }

}  // namespace lunokrai
