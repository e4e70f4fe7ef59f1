// Where the settings are kept on Windows: beside a copy run from a folder it
// may write (the zip's, and this test program's), so that it takes them
// wherever it is carried; in the folder LUNOKRAI_SETTINGS_FOLDER names where
// it is set. The installed copy's registry key is the other case.
#include <QCoreApplication>
#include <QDir>

#include "app/settings_file.h"
#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

TEST_F(WindowTest, APortableCopyKeepsItsSettingsBesideItself) {
  const QByteArray chosen = qgetenv("LUNOKRAI_SETTINGS_FOLDER");
  qunsetenv("LUNOKRAI_SETTINGS_FOLDER");
  EXPECT_EQ(QDir::fromNativeSeparators(SettingsFilePath()),
            QCoreApplication::applicationDirPath() + QStringLiteral("/lunokrai.ini"));
  qputenv("LUNOKRAI_SETTINGS_FOLDER", "C:/Settings");
  EXPECT_EQ(QDir::fromNativeSeparators(SettingsFilePath()), QStringLiteral("C:/Settings/lunokrai.ini"));
  qputenv("LUNOKRAI_SETTINGS_FOLDER", chosen);
}

}  // namespace
}  // namespace lunokrai::testing
