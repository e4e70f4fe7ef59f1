#include "language/language.h"

namespace lunokrai {

// Qt reads the user's preferred UI languages from Windows
// (GetUserPreferredUILanguages) as BCP 47 tags, "en-US"; translation files
// are found by the locale's "_" form.
QStringList SystemUiLanguages() {
  QStringList languages = QLocale::system().uiLanguages();
  for (QString& language : languages) language.replace(QLatin1Char('-'), QLatin1Char('_'));
  return languages;
}

}  // namespace lunokrai
