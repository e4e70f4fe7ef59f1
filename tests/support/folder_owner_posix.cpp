/*
 * Checks a folder's type, owner and permission bits from a single stat call.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/folder_owner.h"

namespace lunokrai {

void ExpectFolderMadeForTheUser(const std::string& folder) {
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
  EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
  EXPECT_EQ(info.st_uid, geteuid()) << folder;
  // umask tells the current mask only by setting a new one, so the second call puts it back.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0700 & ~mask) << folder;
}

}  // namespace lunokrai
