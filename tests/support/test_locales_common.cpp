// What the tests' locales are called, and when a test may not skip, on
// every system.
#include <cstdlib>

#include "tests/support/test_locales.h"

namespace lunokrai {

std::string TestLocaleName(std::string_view source) {
  const size_t at = source.find('@');
  if (at == std::string_view::npos) return std::string(source) + ".UTF-8";
  return std::string(source.substr(0, at)) + ".UTF-8" + std::string(source.substr(at));
}

bool TestsMustNotSkip() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace lunokrai
