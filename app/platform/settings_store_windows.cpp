#include "app/platform/settings_store.h"

namespace lunokrai {

namespace {
// HKEY_CURRENT_USER\Software\lunokrai\lunokrai: the user's own, kept in the
// user's profile, the same for the portable and the installed copy.
const QString Organization = QStringLiteral("lunokrai");
const QString Application = QStringLiteral("lunokrai");
}  // namespace

std::unique_ptr<QSettings> OpenSettingsStore() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organization, Application);
}

QString SettingsStoreLocation() { return OpenSettingsStore()->fileName(); }

}  // namespace lunokrai
