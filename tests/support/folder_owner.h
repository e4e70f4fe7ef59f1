// Лунокрай tests — a folder the program made for the user: one file per
// platform (folder_owner_posix.cpp: owned by whoever runs the test, mode
// 0700 less the umask; folder_owner_windows.cpp: a folder, whose access
// Windows takes from the folder above).
#pragma once

#include <string>

namespace lunokrai {

// Adds a test failure, naming the folder, where it is not so.
void ExpectFolderMadeForTheUser(const std::string& folder);

}  // namespace lunokrai
