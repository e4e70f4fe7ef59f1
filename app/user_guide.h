// Лунокрай — the user's guide: one HTML page per language in the folder
// "guide" among the program's data (<datadir>/lunokrai/guide/ for a program
// installed on Linux; beside the program in its build folder, and in the
// Windows zip and installation), opened in the user's browser by
// «Справка» → «Руководство» (F1).
#pragma once

#include <string>

#include <QKeySequence>
#include <QLocale>
#include <QString>

class QAction;
class QObject;

namespace lunokrai {

// The guide's folder for a program file in programFolder: "guide/" in its
// data folder (ProgramDataFolder). Cannot fail.
std::string UserGuideFolderOf(const std::string& programFolder);

// The folder the window opens the guide from, ending with "/": that of the
// running program, unless SetUserGuideFolder gave another.
QString UserGuideFolder();

// Replaces the folder (tests point it at the build's copy, or at one without
// the guide); an empty text restores the running program's. Gives the one
// it replaced.
QString SetUserGuideFolder(const QString& folder);

// The page for the language: "guide_en.html" for English, "guide_ru.html"
// (the program's own language) for any other. Cannot fail.
QString UserGuideFileName(const QLocale& language);

// The guide's key: F1 where the platform has no other.
QKeySequence UserGuideShortcut();

// Opens the page for the language the program speaks (SpokenLocale) in the
// desktop's browser, through OpenOnDesktop. A page that is not there is told
// in a plain message with its path; a browser that cannot be started, in an
// error box.
void OpenUserGuide();

// «Руководство» ("GuideAction", F1), which calls OpenUserGuide.
QAction* NewUserGuideAction(QObject* parent);

}  // namespace lunokrai
