/*
 * Checks through the file attributes alone that the path names an existing folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/windows_text.h"
#include "tests/support/folder_owner.h"

namespace lunokrai {

void ExpectFolderMadeForTheUser(const std::string& folder) {
  const DWORD attributes = GetFileAttributesW(platform::WideOf(folder).c_str());
  // The failure value has every bit set and would pass the directory test below, so the check
  // stops here.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder;
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder;
}

}  // namespace lunokrai
