// Лунокрай — where the year files live: what every platform shares. The
// platform's own part is in platform/file_system_*.cpp.
#include "yearfile/year_folder.h"

#include <cstdlib>

namespace lunokrai {

// Set by the build from the GNU install directories: the data folder relative
// to the program files' folder.
#ifndef LUNOKRAI_DATADIR_FROM_BINDIR
#error "LUNOKRAI_DATADIR_FROM_BINDIR must name the data folder relative to the program folder"
#endif

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

std::string InstalledMarkerPath(const std::string& programFolder) {
  std::string folder = programFolder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + LUNOKRAI_DATADIR_FROM_BINDIR "/lunokrai/installed";
}

}  // namespace lunokrai
