// Лунокрай — replacing a file whole: the path holds, at every moment, either
// the old file or the complete new one. The year file and the exported files
// are written this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lunokrai {

// The folder part of a path: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path);

// The file that the path's symbolic links lead to (the path itself where it
// is no link): a write replaces that file, and the links stay links. A link
// that leads to no file yet leads to where the new file goes. Empty where a
// link cannot be read or the links loop.
std::string FollowLinks(std::string path);

// An exclusive lock on a folder, held while the object lives: two running
// copies of the program that rewrite one file there take turns, and neither
// rewrites it from an old content that lacks the other's latest change. On
// POSIX systems an advisory flock of the folder itself, which leaves no lock
// file behind; on Windows, which locks no folder, LockFileEx on a hidden
// file "lunokrai.lock" in the folder, left there for the next lock. Best effort:
// where the folder cannot be opened or its file system has no locks, the
// holder goes on unlocked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Makes a rename in the folder durable. Best effort: the new file is in
  // place whether or not the folder's metadata reaches the disk now.
  void Sync() const;

 private:
  std::intptr_t folder_;  // a descriptor or a handle, by platform
};

// When a replacing write reaches the disk: at once (the new file is flushed
// before the rename and the folder after it), or later, at SyncFile, for a
// file rewritten many times in a row (the year file during a calculation):
// the rename still puts the whole new file in place of the old one for every
// reader, and costs no wait for the disk.
enum class Durability { kNow, kLater };

// Writes content to a new file beside target (target + ".XXXXXX"), flushes
// it to the disk, renames it over target and flushes the folder (the flushes
// only with Durability::kNow). target is
// the file itself, no link (see FollowLinks), in the folder that `folder`
// locks. A regular file at target gives the new one its permissions and,
// where allowed, its owner; a new file gets 0666 less the umask, as any file
// the user makes. Returns false on any failure, after removing its temporary
// file: target is then as it was. Anything but a regular file at target (a
// folder, a device such as /dev/null, a pipe) is never replaced: false. On
// false errno tells why (EISDIR or ENOTSUP for what is never replaced). Does
// not throw.
bool ReplaceFileAt(const std::string& target, std::string_view content, const FolderLock& folder,
                   Durability durability = Durability::kNow);

// Flushes the file at path (following its links) and its folder to the disk:
// after it, the file's last replacement survives a crash. False when either
// flush fails (a write error that the disk reports late); true for a path
// with no file. Does not throw.
bool SyncFile(const std::string& path);

// ReplaceFileAt the file that path's links lead to, under a lock of its
// folder. On false errno tells why.
bool ReplaceFileWhole(const std::string& path, std::string_view content);

// The system's reason for an errno value, in the language of the C
// library's messages: "No such file or directory", "Permission denied",
// "No space left on device". Cannot fail.
std::string SystemReason(int error);

}  // namespace lunokrai
