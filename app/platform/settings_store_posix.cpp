#include <QDir>

#include "app/platform/settings_store.h"

namespace lunokrai {

// $XDG_CONFIG_HOME/lunokrai/lunokrai.conf, XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
QString SettingsStoreLocation() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/lunokrai/lunokrai.conf");
}

std::unique_ptr<QSettings> OpenSettingsStore() {
  return std::make_unique<QSettings>(SettingsStoreLocation(), QSettings::IniFormat);
}

}  // namespace lunokrai
