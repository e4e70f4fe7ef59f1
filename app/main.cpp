// Лунокрай — start and end of the program: one window, then its event loop.
//
// --help and --version are answered before the window system is opened, so
// that they work without a display.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QApplication>
#include <QIcon>

#include "app/fonts.h"
#include "language/language.h"
#include "app/main_window.h"
#include "astro/ephemeris.h"
#include "yearfile/year_folder.h"

namespace {

// One name for the desktop entry, the icon, the metadata and the running
// window, so that the desktop groups the window with its menu entry.
constexpr const char* kApplicationId = LUNOKRAI_APPLICATION_ID;

constexpr const char* kHelp =
    "Usage: lunokrai [OPTION]...\n"
    "Open the window of Лунокрай, which finds, for one calendar year and to the\n"
    "minute, the equinoxes and solstices, the four cross-quarter holidays, every\n"
    "full and new moon and the year's lunar and solar eclipses, and shows them on\n"
    "a dial of the year (an eclipse as a ring around its moon's mark) and the\n"
    "holidays and moons in three lists.\n"
    "The interface is in Russian, or in English where the user's languages ask\n"
    "for it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; LANGUAGE only where the locale\n"
    "is not C or POSIX). Dates and times follow the regional settings (LC_TIME).\n"
    "\n"
    "Options:\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "Other options are Qt's own (for example -platform NAME).\n"
    "\n"
    "Files:\n"
    "Calculate writes the year file YEAR.ini, and Load reads it, in one folder,\n"
    "chosen when the program starts. An installed program keeps its year files in\n"
    "the user's data folder, $XDG_DATA_HOME/lunokrai (by default\n"
    "~/.local/share/lunokrai), made at the first write. A program run from its\n"
    "build folder, or copied into a folder of its own, keeps them beside the\n"
    "program file.\n"
    "\n"
    "The zone and the hemisphere chosen in Настройка > Параметры are kept in\n"
    "$XDG_CONFIG_HOME/lunokrai/lunokrai.conf (by default\n"
    "~/.config/lunokrai/lunokrai.conf) and read when the program starts.\n";

// The line of --help that names this copy's folder. The manual page, made
// from --help, leaves it out: there it would name the build folder.
void PrintYearFolder(const lunokrai::YearFolder& folder) {
  if (std::getenv("LUNOKRAI_HELP_FOR_MANUAL")) return;
  if (folder.Path.empty()) {
    std::puts("This copy finds no home folder for its year files.");
  } else {
    std::printf("This copy keeps them in %s (%s).\n", folder.Path.c_str(),
                folder.InDataFolder ? "installed: the user's data folder"
                                    : "not installed: beside the program");
  }
}

void PrintVersion() {
  std::printf(
      "lunokrai (Лунокрай) " LUNOKRAI_VERSION "\n"
      "\n"
      "Copyright (C) 2026 the Лунокрай developers.\n"
      "License AGPL-3.0-or-later: GNU Affero General Public License version 3 or later\n"
      "<https://www.gnu.org/licenses/agpl-3.0.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n"
      "Positions of the Sun and the Moon: Swiss Ephemeris %s.\n",
      lunokrai::EphemerisLibraryVersion().c_str());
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
      std::fputs(kHelp, stdout);
      PrintYearFolder(yearFolder);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case Request::kVersion:
      PrintVersion();
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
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
