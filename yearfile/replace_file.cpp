#include "yearfile/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lunokrai {
namespace {

constexpr mode_t NewFileMode = 0644;

// An open descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. Best effort: the new file is in place
// whether or not the folder's metadata reaches the disk now.
void SyncFolder(const std::string& path) {
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
}

// Gives the new file the old one's owner and permissions, or 0644 when
// nothing (or no regular file) stands at the path.
bool TakeOverOldFile(int fd, const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return ::fchmod(fd, NewFileMode) == 0;
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted to give it the old owner: the file stays ours.
    }
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

bool ReplaceFileWhole(const std::string& path, std::string_view content) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = WriteAll(fd, content) && TakeOverOldFile(fd, path) && ::fsync(fd) == 0;
  written = (::close(fd) == 0) && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
    SyncFolder(path);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace lunokrai
