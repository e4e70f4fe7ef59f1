// Лунокрай — the faces the window's layout was drawn for.
#include "app/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace lunokrai {

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
const QString ShellDialogFace = QStringLiteral("MS Shell Dlg 2");

// The files of the regular and the bold face in fonts-wine.
const QStringList TahomaFiles = {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")};

QStringList AddTahomaFrom(const QString& fontFolder) {
  QStringList added;
  for (const QString& name : TahomaFiles) {
    const QString path = fontFolder + name;
    if (!QFile::exists(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    // A file that holds some other face is taken back: it must not stand in
    // for faces the layout does not ask for.
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).contains(Tahoma)) {
      QFontDatabase::removeApplicationFont(id);
    } else if (id >= 0) {
      added << path;
    }
  }
  return added;
}

}  // namespace

QStringList SetUpWindowFonts(const QString& fontFolder) {
  QStringList added;
  if (!QFontDatabase::hasFamily(Tahoma) && !fontFolder.isEmpty()) added = AddTahomaFrom(fontFolder);
  if (QFontDatabase::hasFamily(Tahoma)) QFont::insertSubstitution(ShellDialogFace, Tahoma);
  return added;
}

}  // namespace lunokrai
