// Лунокрай tests — real locales made by the test itself.
//
// On Windows the locales are the system's own: MakeTestLocale only checks
// that Windows knows the locale, and nothing is made.
//
// A test that needs a locale ("ko_KR", "nb_NO", ...) does not rely on what
// the machine has installed: MakeTestLocale compiles it with localedef (from
// Debian's `locales` package, sources in /usr/share/i18n/locales) with the
// UTF-8 character map into a folder that the tests own, and points LOCPATH at
// that folder. The system's locales are not touched.
//
// Each locale is compiled once: the folder lies in the build tree (or, when
// that cannot be written, in a temporary folder of the process) and is kept
// between test programs, so later calls, in this process or another, only
// check that it is there. Test programs running at once may make the same
// locale; each compiles into a folder of its own and moves it into place.
//
// Once LOCPATH is set, glibc no longer looks at the system's locale archive:
// a test that uses a locale made here should make every other named locale
// it needs here too ("C", "POSIX" and "C.UTF-8" are built in and always work).
//
// Use in a test body:
//   REQUIRE_TEST_LOCALE("ko_KR");                      // or ends the test
//   setenv("LANG", TestLocaleName("ko_KR").c_str(), 1); // "ko_KR.UTF-8"
// A locale that cannot be made skips the test, or fails it under CI=true.
#pragma once

#include <string>
#include <string_view>

namespace lunokrai {

// The name under which the locale made from source is known to setlocale,
// newlocale, LANG and LC_*: "ko_KR" -> "ko_KR.UTF-8", "sr_RS@latin" ->
// "sr_RS.UTF-8@latin". Cannot fail.
std::string TestLocaleName(std::string_view source);

// Makes the locale from the source file of that name (if not made already),
// sets LOCPATH to the tests' locale folder and gives TestLocaleName(source).
// Gives "" when the locale cannot be made, with the reason in *why.
// Thread-safe; not to be called while another thread reads the environment.
std::string MakeTestLocale(std::string_view source, std::string* why = nullptr);

// The folder that holds the made locales (the value given to LOCPATH).
std::string TestLocaleFolder();

// Whether tests must not skip for want of something they cannot make: CI=true.
bool TestsMustNotSkip();

}  // namespace lunokrai

// Makes the locale or ends the test: skipped, or failed under CI=true.
#define REQUIRE_TEST_LOCALE(source)                                              \
  do {                                                                           \
    std::string lunokrai_locale_why_;                                            \
    if (::lunokrai::MakeTestLocale((source), &lunokrai_locale_why_).empty()) {   \
      if (::lunokrai::TestsMustNotSkip()) FAIL() << lunokrai_locale_why_;        \
      GTEST_SKIP() << lunokrai_locale_why_;                                      \
    }                                                                            \
  } while (false)
