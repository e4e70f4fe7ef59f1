// Лунокрай — where the year files live.
#include "yearfile/year_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lunokrai {

namespace {

// Set by the build from the GNU install directories: the data folder relative
// to the program files' folder.
#ifndef LUNOKRAI_DATADIR_FROM_BINDIR
#error "LUNOKRAI_DATADIR_FROM_BINDIR must name the data folder relative to the program folder"
#endif

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The home folder of the account the program runs as: absolute, or empty.
std::string AccountHome() {
  const struct passwd* account = getpwuid(geteuid());
  return account && IsAbsolute(account->pw_dir) ? std::string(account->pw_dir) : std::string();
}

}  // namespace

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

std::string RunningProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) return ".";
  return program.parent_path().string();
}

std::string InstalledMarkerPath(const std::string& programFolder) {
  return WithSlash(programFolder) + LUNOKRAI_DATADIR_FROM_BINDIR "/lunokrai/installed";
}

bool IsInstalledProgram(const std::string& programFolder) {
  struct stat info {};
  return stat(InstalledMarkerPath(programFolder).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UserDataYearFolder(const EnvironmentReader& environment) {
  const char* dataHome = environment("XDG_DATA_HOME");
  if (IsAbsolute(dataHome)) return WithSlash(dataHome) + "lunokrai/";
  const char* homeVariable = environment("HOME");
  const std::string home = IsAbsolute(homeVariable) ? std::string(homeVariable) : AccountHome();
  if (home.empty()) return {};
  return WithSlash(home) + ".local/share/lunokrai/";
}

YearFolder ChooseYearFolder(const std::string& programFolder, const EnvironmentReader& environment) {
  if (IsInstalledProgram(programFolder)) return {UserDataYearFolder(environment), true};
  return {WithSlash(programFolder), false};
}

bool MakeFolder(const std::string& path) {
  if (path.empty()) return false;
  // Each prefix that ends just before a "/", then the whole path.
  for (std::string::size_type end = path.find('/', 1); end != std::string::npos;
       end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsFolder(path);
}

}  // namespace lunokrai
