// Лунокрай — what the year files need of the operating system's files: one
// file per platform implements it (file_system_posix.cpp,
// file_system_windows.cpp), together with the replacing write and the folder
// lock of replace_file.h and the year folder of year_folder.h. Paths are
// UTF-8; the rest of yearfile/ asks only through here and those two headers.
#pragma once

#include <cstdint>
#include <string>

namespace lunokrai::platform {

// Opens the path for reading as a C runtime descriptor, in binary mode (no
// line end is translated), without blocking on a FIFO; -1 with errno set when
// it cannot. What is opened may be anything: check FactsOf's regular.
int OpenForReading(const std::string& path);

// What a read needs to know of an open file: whether it is a regular file,
// and a stamp that changes when the file is replaced or written (the device,
// the file's number on it, the size, the last write time).
struct FileFacts {
  bool regular = false;
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
};

// The facts of an open descriptor; false with errno set when they cannot be had.
bool FactsOf(int fd, FileFacts* facts);

// True when a regular file (a folder does not count) is at the path,
// following symbolic links. Cannot fail.
bool IsRegularFile(const std::string& path);

// Whether the file's permissions let the program's user write it: a
// replacing write would put a new file in its place whatever they say, as
// the folder allows it, so a read-only file is refused before. Cannot fail.
bool PermissionsAllowWriting(const std::string& path);

}  // namespace lunokrai::platform
