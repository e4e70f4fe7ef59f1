// Лунокрай — start and end of the program: one window, then its event loop.
//
// --help and --version are answered before the window system is opened, so
// that they work without a display.
#include <cstdlib>
#include <string>
#include <string_view>

#include <QApplication>
#include <QIcon>

#include "app/fonts.h"
#include "app/platform/window_help.h"
#include "language/language.h"
#include "app/main_window.h"
#include "astro/ephemeris.h"
#include "platform/console.h"
#include "yearfile/year_folder.h"

namespace {

// One name for the desktop entry, the icon, the metadata and the running
// window, so that the desktop groups the window with its menu entry.
constexpr const char* kApplicationId = LUNOKRAI_APPLICATION_ID;

constexpr const char* kHelpHead =
    "Usage: lunokrai [OPTION]...\n"
    "Open the window of Лунокрай, which finds, for one calendar year and to the\n"
    "minute, the equinoxes and solstices, the four cross-quarter holidays, every\n"
    "full and new moon and the year's lunar and solar eclipses, and shows them on\n"
    "a dial of the year (an eclipse as a ring around its moon's mark) and the\n"
    "holidays and moons in three lists.\n";

constexpr const char* kHelpOptions =
    "\n"
    "Options:\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "Other options are Qt's own (for example -platform NAME).\n"
    "\n";

// The line of --help that names this copy's folder. The manual page, made
// from --help, leaves it out: there it would name the build folder.
std::string YearFolderLine(const lunokrai::YearFolder& folder) {
  if (std::getenv("LUNOKRAI_HELP_FOR_MANUAL")) return {};
  if (folder.Path.empty()) return "This copy finds no home folder for its year files.\n";
  return "This copy keeps them in " + folder.Path + " (" +
         (folder.InDataFolder ? "installed: the user's data folder" : "not installed: beside the program") + ").\n";
}

std::string HelpText(const lunokrai::YearFolder& folder) {
  return std::string(kHelpHead) + lunokrai::LanguageHelp() + kHelpOptions + lunokrai::FilesHelp() +
         YearFolderLine(folder);
}

std::string VersionText() {
  return "lunokrai (Лунокрай) " LUNOKRAI_VERSION "\n"
         "\n"
         "Copyright (C) 2026 the Лунокрай developers.\n"
         "License AGPL-3.0-or-later: GNU Affero General Public License version 3 or later\n"
         "<https://www.gnu.org/licenses/agpl-3.0.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n"
         "Positions of the Sun and the Moon: Swiss Ephemeris " +
         lunokrai::EphemerisLibraryVersion() + ".\n";
}

// The icon's pictures built into the program, for a desktop without its theme.
QIcon BuiltInIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/lunokrai/icon-%1.png").arg(size), QSize(size, size));
  return icon;
}

enum class Request { kWindow, kHelp, kVersion };

// --help or --version anywhere before "--" answers instead of the window.
Request RequestOf(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") return Request::kHelp;
    if (arg == "--version") return Request::kVersion;
  }
  return Request::kWindow;
}

}  // namespace

int main(int argc, char** argv) {
  // The folder is chosen once, here: Calculate writes and Load reads there.
  const lunokrai::YearFolder yearFolder =
      lunokrai::ChooseYearFolder(lunokrai::RunningProgramFolder());
  switch (RequestOf(argc, argv)) {
    case Request::kHelp:
      return lunokrai::ShowCommandLineAnswer("Лунокрай", HelpText(yearFolder)) ? EXIT_SUCCESS : EXIT_FAILURE;
    case Request::kVersion:
      return lunokrai::ShowCommandLineAnswer("Лунокрай", VersionText()) ? EXIT_SUCCESS : EXIT_FAILURE;
    case Request::kWindow:
      break;
  }
  QApplication application(argc, argv);
  // The application ID names the window for the desktop: Wayland's app_id
  // (the desktop file's name) and the class of X11's WM_CLASS (the
  // application's name), which the desktop entry gives as StartupWMClass.
  const QString id = QString::fromLatin1(kApplicationId);
  QApplication::setApplicationName(id);
  QApplication::setApplicationVersion(QStringLiteral(LUNOKRAI_VERSION));
  QGuiApplication::setDesktopFileName(id);
  QApplication::setWindowIcon(QIcon::fromTheme(id, BuiltInIcon()));
  lunokrai::SetUpWindowFonts();
  // The window's texts, Qt's own and the events' names in the user's language.
  const lunokrai::SpokenLanguage language(lunokrai::ChooseInterfaceLanguage(
      lunokrai::UserLanguages(), lunokrai::TranslationsFolder(lunokrai::RunningProgramFolder())));
  lunokrai::TForm1 Form1(yearFolder);
  Form1.show();
  return application.exec();
}
