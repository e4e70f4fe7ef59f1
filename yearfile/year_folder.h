// Лунокрай — where the year files live.
//
// A program run from its build folder, or copied into a folder of its own, is
// portable: its year files lie beside the program file, as they always have.
// An installed program keeps them in the user's data folder,
// $XDG_DATA_HOME/lunokrai (by default ~/.local/share/lunokrai), since the
// folder of an installed program file (/usr/bin) is no place for a user's files.
//
// The installation puts a marker file, <datadir>/lunokrai/installed, at a
// fixed place relative to the program files (<bindir>/../share/lunokrai/
// installed for the GNU directories): that place does not depend on the
// install prefix, on DESTDIR, nor on who runs the program.
//
// On Windows there is no marker: the program is portable (the zip) where the
// user may write into its folder, and installed (under Program Files)
// where not; an installed program's year files are in the user's local
// application data folder, %LOCALAPPDATA%\lunokrai. Paths there are UTF-8
// with "/" between their parts, as Qt writes them. No Qt.
#pragma once

#include <functional>
#include <string>

namespace lunokrai {

// Reads an environment variable: nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The process's own environment (getenv).
const char* ProcessEnvironment(const char* name);

struct YearFolder {
  std::string Path;           // ends with "/"; empty when no home folder was found
  bool InDataFolder = false;  // the user's data folder of an installed program
};

// The folder of the running program file, from /proc/self/exe (links
// resolved), or on Windows GetModuleFileNameW; "." when it cannot be read.
std::string RunningProgramFolder();

// Where the marker of an installed program lies for a program file in
// programFolder (no "/" needed at its end).
std::string InstalledMarkerPath(const std::string& programFolder);

// True when the marker is a regular file (symbolic links followed); on
// Windows when the user may not write into programFolder.
bool IsInstalledProgram(const std::string& programFolder);

// The folder of the program's own data (its translations), ending with "/":
// for an installed program on Linux <datadir>/lunokrai/ beside the marker;
// on Windows, installed or not, and for a copy that is not installed, the
// program's own folder. Cannot fail.
std::string ProgramDataFolder(const std::string& programFolder);

// The year files' folder in the user's data folder, ending with "/":
// $XDG_DATA_HOME/lunokrai/ when XDG_DATA_HOME is an absolute path (an unset,
// empty or relative one is ignored, as the XDG base directory rules say), else
// $HOME/.local/share/lunokrai/ with an absolute HOME, else the same under the
// home folder of the user's account. Empty when there is no home folder.
// On Windows the local application data folder (SHGetKnownFolderPath,
// FOLDERID_LocalAppData) + "/lunokrai/", the environment unread.
std::string UserDataYearFolder(const EnvironmentReader& environment);

// The folder of the year files for a program file in programFolder: the
// user's data folder when the program is installed, else programFolder.
// Touches no file but the marker (on Windows, to learn whether the folder is
// writable, a file made in it and removed at once). Cannot fail.
YearFolder ChooseYearFolder(const std::string& programFolder,
                            const EnvironmentReader& environment = ProcessEnvironment);

// Makes the folder and each missing folder above it (as mkdir -p does), each
// with mode 0700 less the umask, owned by whoever runs the program. True when
// a folder (or a link to one) is at the path afterwards. Cannot fail.
bool MakeFolder(const std::string& path);

}  // namespace lunokrai
