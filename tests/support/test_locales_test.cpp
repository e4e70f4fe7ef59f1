// The locales that tests make for themselves.
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lunokrai {
namespace {

// Loads the LC_TIME category alone into a locale object, so the process's global locale stays as
// it was; a name that does not load gives a text equal to no expected format.
std::string DateFormatOf(const std::string& name) {
  const locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return "(not loaded)";
  // Copied into a string because the returned text may not outlive the locale object freed next.
  const std::string format = nl_langinfo_l(D_FMT, locale);
  freelocale(locale);
  return format;
}

TEST(TestLocalesTest, AMadeLocaleLoadsThroughLocpathWithItsOwnPatterns) {
  REQUIRE_TEST_LOCALE("ko_KR");
  REQUIRE_TEST_LOCALE("nb_NO");
  EXPECT_EQ(std::getenv("LOCPATH"), TestLocaleFolder());
  EXPECT_EQ(DateFormatOf("ko_KR.UTF-8"), "%Y년 %m월 %d일");
  EXPECT_EQ(DateFormatOf("nb_NO.UTF-8"), "%d. %b %Y");
  // Made once: a second call finds it.
  EXPECT_EQ(MakeTestLocale("ko_KR"), "ko_KR.UTF-8");
  EXPECT_TRUE(std::filesystem::exists(TestLocaleFolder() + "/ko_KR.UTF-8/LC_TIME"));
}

TEST(TestLocalesTest, NamesFollowGlibcAndUnknownSourcesGiveAReason) {
  EXPECT_EQ(TestLocaleName("ko_KR"), "ko_KR.UTF-8");
  EXPECT_EQ(TestLocaleName("sr_RS@latin"), "sr_RS.UTF-8@latin");
  // The first name passes the character check and fails at the lookup of its source; the second,
  // for its semicolon, spaces and slash, and the empty one are refused before a shell command is
  // built.
  for (const char* source : {"xx_NOWHERE", "ko_KR; rm -rf /", ""}) {
    SCOPED_TRACE(source);
    std::string why;
    EXPECT_EQ(MakeTestLocale(source, &why), "");
    EXPECT_NE(why, "");
  }
}

}  // namespace
}  // namespace lunokrai
