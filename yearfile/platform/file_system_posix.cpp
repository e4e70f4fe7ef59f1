// Лунокрай — the year files' access to files and folders on POSIX systems:
// replacing a file whole by a rename, flock on the folder, the user's data
// folder after the XDG rules.
#include "yearfile/platform/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "yearfile/replace_file.h"
#include "yearfile/year_folder.h"

namespace lunokrai {
namespace {

// A new file gets what any file the user creates gets: this less the umask.
constexpr mode_t NewFileMode = 0666;
// As many symbolic links as the kernel follows in one path.
constexpr int MaxLinksFollowed = 40;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The text of a symbolic link; empty when it cannot be read.
std::string LinkText(const std::string& path) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < text.size()) return text.substr(0, static_cast<std::size_t>(n));
    text.resize(text.size() * 2);
  }
}

// Creates a new empty file beside the path, named path + ".XXXXXX" with six
// random letters and digits, with the given mode less the umask (or the
// folder's default ACL), as the kernel applies them to any file the user
// makes; so the umask need not be read back.
int CreateTemporary(const std::string& path, mode_t mode, std::string* name) {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random(std::random_device{}() ^
                                      static_cast<uint64_t>(::getpid()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = path + ".";
    for (int i = 0; i < 6; ++i) *name += Letters[random() % (sizeof Letters - 1)];
    const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the new file the old one's owner (where allowed) and permissions.
bool TakeOverOldFile(int fd, const struct stat& old) {
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted to give it the old owner: the file stays ours.
    }
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FollowLinks(std::string path) {
  for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const std::string target = LinkText(path);
    if (target.empty()) return {};
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  return {};  // a loop of links
}

FolderLock::FolderLock(const std::string& folder)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (folder_ < 0) return;
  while (::flock(static_cast<int>(folder_), LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Closing the folder releases the lock.
FolderLock::~FolderLock() {
  if (folder_ >= 0) ::close(static_cast<int>(folder_));
}

void FolderLock::Sync() const {
  if (folder_ >= 0) ::fsync(static_cast<int>(folder_));
}

bool ReplaceFileAt(const std::string& target, std::string_view content, const FolderLock& folder,
                   Durability durability) {
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Only a regular file is replaced: a rename over a device (/dev/null), a
  // pipe or a socket would put a file in its place, and over a folder fails.
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : ENOTSUP;
    return false;
  }
  const bool replacesFile = exists;
  // The copy of an existing file is private until it has the old file's
  // permissions; a new file is made as any file the user makes.
  std::string temporary;
  const int fd = CreateTemporary(target, replacesFile ? 0600 : NewFileMode, &temporary);
  if (fd < 0) return false;
  bool written = WriteAll(fd, content) && (!replacesFile || TakeOverOldFile(fd, old));
  if (durability == Durability::kNow) written = written && ::fsync(fd) == 0;
  written = (::close(fd) == 0) && written;
  if (written && std::rename(temporary.c_str(), target.c_str()) == 0) {
    if (durability == Durability::kNow) folder.Sync();
    return true;
  }
  const int failure = errno;  // the cleaning up must not hide why
  ::unlink(temporary.c_str());
  errno = failure;
  return false;
}

bool SyncFile(const std::string& path) {
  const std::string target = FollowLinks(path);
  if (target.empty()) return false;
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  bool synced = ::fsync(fd) == 0;
  synced = (::close(fd) == 0) && synced;
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    synced = ::fsync(folder) == 0 && synced;
    ::close(folder);
  }
  return synced;
}

std::string SystemReason(int error) {
  char buffer[256] = {};
  // The GNU strerror_r gives a pointer to the text, which may not be buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return text ? text : "";
}

namespace {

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

std::string RunningProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) return ".";
  return program.parent_path().string();
}

bool IsInstalledProgram(const std::string& programFolder) {
  struct stat info {};
  return stat(InstalledMarkerPath(programFolder).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ProgramDataFolder(const std::string& programFolder) {
  if (!IsInstalledProgram(programFolder)) return WithSlash(programFolder);
  const std::string marker = InstalledMarkerPath(programFolder);
  return marker.substr(0, marker.rfind('/') + 1);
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

namespace platform {

// O_NONBLOCK, so that a FIFO at the path cannot hold the caller.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool FactsOf(int fd, FileFacts* facts) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  *facts = {S_ISREG(info.st_mode),
            static_cast<uint64_t>(info.st_dev),
            static_cast<uint64_t>(info.st_ino),
            static_cast<uint64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec),
            static_cast<int64_t>(info.st_mtim.tv_nsec)};
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Root may write any file: for root a file that its owner may not write counts
// as read-only, as a read-only file is read-only for every user on the
// platform the year files come from.
bool PermissionsAllowWriting(const std::string& path) {
  if (::geteuid() == 0) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
  }
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace platform
}  // namespace lunokrai
