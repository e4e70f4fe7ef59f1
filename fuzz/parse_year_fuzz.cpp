// Feeds arbitrary bytes to ParseYear. A crash, undefined behaviour or a
// year that does not read back from its own decimal text is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "astro/year_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> year = lunokrai::ParseYear(text);
  if (!year) return 0;
  // Whatever form was typed, the year is written back in decimal, and the
  // stepping buttons and the caption read that text again.
  const std::optional<int32_t> again = lunokrai::ParseYear(lunokrai::YearText(*year));
  if (!again || *again != *year) std::abort();
  return 0;
}
