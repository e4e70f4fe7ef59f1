/*
 * Saves three locale variables when constructed, lets a test replace them with a test locale, and
 * puts them back when destroyed.
 */
#include <cstdlib>

#include "tests/support/test_locales.h"
#include "tests/support/user_regional_settings.h"

namespace lunokrai {

namespace {

const char* const kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};

}  // namespace

UserRegionalSettings::UserRegionalSettings() {
  for (const char* name : kVariables) {
    if (const char* value = std::getenv(name)) saved_[name] = value;
  }
}

UserRegionalSettings::~UserRegionalSettings() {
  for (const char* name : kVariables) {
    const auto it = saved_.find(name);
    // Not in saved_ means the variable was unset before, which is not the same as empty.
    if (it == saved_.end()) {
      unsetenv(name);
    } else {
      setenv(name, it->second.c_str(), 1);
    }
  }
}

bool UserRegionalSettings::Use(std::string_view source, std::string* why) {
  const std::string name = MakeTestLocale(source, why);
  if (name.empty()) return false;
  // LC_ALL would override LC_TIME, so it has to go.
  unsetenv("LC_ALL");
  unsetenv("LANG");
  setenv("LC_TIME", name.c_str(), 1);
  return true;
}

bool SystemAnnouncesRegionalSettings() { return false; }

}  // namespace lunokrai
