// Лунокрай — the user's guide, opened in the user's browser.
#include "app/user_guide.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include "app/dialogs.h"
#include "app/messages.h"
#include "language/language.h"
#include "yearfile/year_folder.h"

namespace lunokrai {

namespace {

// Empty: the running program's folder.
QString& ChosenFolder() {
  // Built at the first call and kept until the program ends; the reference lets SetUserGuideFolder
  // write what UserGuideFolder reads.
  static QString folder;
  return folder;
}

}  // namespace

// Joined with no separator, so ProgramDataFolder's text has to end with a slash.
std::string UserGuideFolderOf(const std::string& programFolder) { return ProgramDataFolder(programFolder) + "guide/"; }

QString UserGuideFolder() {
  if (!ChosenFolder().isEmpty()) return ChosenFolder();
  return QString::fromStdString(UserGuideFolderOf(RunningProgramFolder()));
}

QString SetUserGuideFolder(const QString& folder) {
  QString previous = std::move(ChosenFolder());
  // "/tmp/g" becomes "/tmp/g/", ready for the file name to be appended; an empty text stays empty,
  // since a lone "/" would count as a chosen folder.
  ChosenFolder() = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  return previous;
}

QString UserGuideFileName(const QLocale& language) {
  // Only the language is compared, so en_GB and en_US share a page.
  return language.language() == QLocale::English ? QStringLiteral("guide_en.html") : QStringLiteral("guide_ru.html");
}

QKeySequence UserGuideShortcut() { return QKeySequence(QKeySequence::HelpContents); }

void OpenUserGuide() {
  const QString page = UserGuideFolder() + UserGuideFileName(SpokenLocale());
  // A directory of that name counts as missing too.
  if (!QFileInfo(page).isFile()) {
    ShowMessage(
        QCoreApplication::translate("UserGuide", "Руководство пользователя не найдено: нет файла «%1».").arg(page));
    return;
  }
  // fromLocalFile keeps a "#" in the path from being read as a fragment.
  if (!OpenOnDesktop(QUrl::fromLocalFile(page)))
    ShowError(QCoreApplication::translate("UserGuide", "Не удалось открыть руководство «%1» в браузере").arg(page));
}

QAction* NewUserGuideAction(QObject* parent) {
  auto* action = new QAction(QCoreApplication::translate("UserGuide", "&Руководство"), parent);
  action->setObjectName(QStringLiteral("GuideAction"));
  action->setShortcut(UserGuideShortcut());
  // Folder and language are looked up at each trigger, so later changes apply.
  QObject::connect(action, &QAction::triggered, [] { OpenUserGuide(); });
  return action;
}

}  // namespace lunokrai
