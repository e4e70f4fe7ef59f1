#include <QDir>

#include "app/platform/settings_store.h"
#include "yearfile/year_folder.h"

namespace lunokrai {

namespace {

// HKEY_CURRENT_USER\Software\lunokrai\lunokrai: the installed copy's, kept
// in the user's profile.
const QString Organization = QStringLiteral("lunokrai");
const QString Application = QStringLiteral("lunokrai");

// The INI file of a copy that keeps its settings in a folder: the folder
// that LUNOKRAI_SETTINGS_FOLDER names (tests, or a user who keeps them
// elsewhere), else a copy run from a folder it can write (the zip's) keeps
// them beside itself, so that it takes them wherever it is carried and
// shares none with an installed copy. Empty for the installed copy.
QString SettingsFileOfFolder() {
  const QString chosen = qEnvironmentVariable("LUNOKRAI_SETTINGS_FOLDER");
  if (!chosen.isEmpty()) return QDir(chosen).filePath(QStringLiteral("lunokrai.ini"));
  // Decided once, as the year folder is: whether the program's folder may be
  // written is learned by making a file in it.
  static const QString besideTheProgram = [] {
    const std::string program = RunningProgramFolder();
    if (IsInstalledProgram(program)) return QString();
    return QDir(QString::fromStdString(program)).filePath(QStringLiteral("lunokrai.ini"));
  }();
  return besideTheProgram;
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsStore() {
  const QString file = SettingsFileOfFolder();
  if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organization, Application);
}

QString SettingsStoreLocation() { return QDir::toNativeSeparators(OpenSettingsStore()->fileName()); }

}  // namespace lunokrai
