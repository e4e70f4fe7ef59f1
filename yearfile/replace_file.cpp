/*
 * Links are resolved first, so the lock covers the folder where the file is really replaced.
 */
#include "yearfile/replace_file.h"

namespace lunokrai {

bool ReplaceFileWhole(const std::string& path, std::string_view content) {
  const std::string target = FollowLinks(path);
  if (target.empty()) return false;
  const FolderLock lock(FolderOf(target));
  return ReplaceFileAt(target, content, lock);
}

}  // namespace lunokrai
