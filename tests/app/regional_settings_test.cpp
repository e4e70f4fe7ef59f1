// The user's regional settings changed while the window runs, where the
// system keeps them and as the system announces it: the lists of the year on
// show take the new forms at once, a calculation takes them from its next
// scanned day on while its year file keeps the one form it began with, and
// the next Load shows that file in the new forms.
#include <QRegularExpression>
#include <QTimer>

#include "astro/ephemeris.h"
#include "tests/app/window_fixture.h"
#include "tests/support/synthetic_sky.h"
#include "tests/support/test_locales.h"
#include "tests/support/user_regional_settings.h"

namespace lunokrai::testing {
namespace {

// A moon's line is its moment, after its key and "=" where a calculation
// wrote it: "moon1=<date>[ <time>]".
const QRegularExpression GermanMoment(QStringLiteral(R"((^|=)\d{1,2}\.\d{1,2}\.\d{4}( \d\d:\d\d:\d\d)?$)"));
const QRegularExpression AmericanMoment(QStringLiteral(R"((^|=)\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d\d:\d\d [AP]M)?$)"));

class RegionalSettingsChangeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetEphemerisFunction(&SyntheticSky);  // a whole year in a fraction of a second
  }
  void TearDown() override {
    WindowTest::TearDown();
    SetEphemerisFunction(nullptr);
  }

  // The user's formats become the locale's; where the system does not
  // announce it (Linux), the window is told as the announcement would.
  void ChangeTo(const char* source) {
    std::string why;
    ASSERT_TRUE(user.Use(source, &why)) << why;
    if (!SystemAnnouncesRegionalSettings()) Window().RegionalSettingsChanged();
  }

  QStringList MoonLines() { return Lines("ListBox1") + Lines("ListBox2"); }

  UserRegionalSettings user;
};

int CountMatching(const QStringList& lines, const QRegularExpression& form) {
  int count = 0;
  for (const QString& line : lines) count += form.match(line).hasMatch() ? 1 : 0;
  return count;
}

// The locales the cases use, or the case ends: skipped, or failed under
// CI=true.
#define REQUIRE_LOCALES_OF_THE_CASE()                                   \
  for (const char* source : {"de_DE", "en_US"}) {                       \
    std::string why;                                                    \
    if (MakeTestLocale(source, &why).empty()) {                         \
      if (TestsMustNotSkip()) FAIL() << why;                            \
      GTEST_SKIP() << why;                                              \
    }                                                                   \
  }

TEST_F(RegionalSettingsChangeTest, TheListsAndTheNextCalculateFollowTheAnnouncedSettings) {
  REQUIRE_LOCALES_OF_THE_CASE();
  OpenWindow();
  ChangeTo("en_US");
  TypeYear("2013");
  Click("Button1");
  ASSERT_TRUE(messages.empty());
  const int moons = MoonLines().size();
  ASSERT_GT(moons, 20);
  EXPECT_EQ(CountMatching(MoonLines(), AmericanMoment), moons) << MoonLines().join('\n').toStdString();

  // The year on show takes the new forms at once.
  ChangeTo("de_DE");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(CountMatching(MoonLines(), GermanMoment), moons) << MoonLines().join('\n').toStdString();

  // And the next Calculate, its year file and its Load.
  TypeYear("2014");
  Click("Button1");
  ASSERT_TRUE(messages.empty());
  const QStringList calculated = MoonLines();
  EXPECT_EQ(CountMatching(calculated, GermanMoment), calculated.size()) << calculated.join('\n').toStdString();
  const std::string file = FileText(FolderPath() + "2014.ini");
  EXPECT_NE(file.find("moon1=") , std::string::npos);
  EXPECT_EQ(file.find('/'), std::string::npos) << file;
  Click("Button2");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(CountMatching(MoonLines(), GermanMoment), calculated.size()) << MoonLines().join('\n').toStdString();
}

// A change at the first scanned day of a calculation: the lines from then
// on take the new forms, the year file keeps those it began with.
TEST_F(RegionalSettingsChangeTest, AChangeDuringACalculationReachesItsLinesButNotItsYearFile) {
  REQUIRE_LOCALES_OF_THE_CASE();
  OpenWindow();
  ChangeTo("de_DE");
  QTimer::singleShot(0, [this] { ChangeTo("en_US"); });
  TypeYear("2014");
  Click("Button1");
  ASSERT_TRUE(messages.empty());
  const QStringList calculated = MoonLines();
  ASSERT_GT(calculated.size(), 20);
  EXPECT_EQ(CountMatching(calculated, AmericanMoment), calculated.size()) << calculated.join('\n').toStdString();
  // Its year file holds the forms it began with, and only those.
  const std::string file = FileText(FolderPath() + "2014.ini");
  EXPECT_NE(file.find("[FORMAT]"), std::string::npos);
  EXPECT_NE(file.find("moon1=") , std::string::npos);
  EXPECT_EQ(file.find('/'), std::string::npos) << file;
  EXPECT_EQ(file.find(" AM"), std::string::npos) << file;

  Click("Button2");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(MoonLines().size(), calculated.size());
  EXPECT_EQ(CountMatching(MoonLines(), AmericanMoment), calculated.size()) << MoonLines().join('\n').toStdString();
}

}  // namespace
}  // namespace lunokrai::testing
