// Лунокрай tests — the user's regional settings changed where the system keeps
// them, and put back at the end.
//
// On Linux they are the locale that LC_TIME names, with LC_ALL and LANG
// cleared: a test locale made from source (test_locales.h). Nothing
// announces a change there; the program reads the settings at start-up.
// On Windows they are the user's values in the registry (SetLocaleInfoW:
// the short date, the time format, the AM and PM designators, the decimal
// separator), copied from the named locale's own, with LC_ALL, LC_TIME and
// LANG cleared so that the program reads them; each change is announced to
// every top-level window (WM_SETTINGCHANGE with "intl"), as Windows'
// settings do. One file per platform.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lunokrai {

class UserRegionalSettings {
 public:
  UserRegionalSettings();  // remembers what it puts back
  ~UserRegionalSettings();  // puts it back (on Windows announced)
  UserRegionalSettings(const UserRegionalSettings&) = delete;
  UserRegionalSettings& operator=(const UserRegionalSettings&) = delete;

  // Makes the formats of the locale made from source ("en_US", "de_DE") the
  // user's, and on Windows announces it; false with the reason in *why.
  bool Use(std::string_view source, std::string* why);

 private:
  std::map<std::string, std::string> saved_;  // what to put back, by name
};

// Whether the system announces a change of the user's regional settings
// (Windows) or a test must tell the program itself (Linux).
bool SystemAnnouncesRegionalSettings();

}  // namespace lunokrai

// Makes the user's settings those of the locale, or ends the test: skipped,
// or failed under CI=true.
#define REQUIRE_USER_REGIONAL_SETTINGS(settings, source)                          \
  do {                                                                            \
    std::string lunokrai_settings_why_;                                           \
    if (!(settings).Use((source), &lunokrai_settings_why_)) {                     \
      if (::lunokrai::TestsMustNotSkip()) FAIL() << lunokrai_settings_why_;       \
      GTEST_SKIP() << lunokrai_settings_why_;                                     \
    }                                                                             \
  } while (false)
