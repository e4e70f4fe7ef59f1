#include "tests/support/program_stamp.h"

#include <sys/stat.h>

namespace lunokrai {

// Inode, size and change time of /proc/self/exe.
std::string ProgramStamp() {
  struct stat program {};
  if (stat("/proc/self/exe", &program) != 0) return "unknown";
  return std::to_string(program.st_ino) + " " + std::to_string(program.st_size) + " " +
         std::to_string(program.st_mtim.tv_sec) + "." + std::to_string(program.st_mtim.tv_nsec);
}

}  // namespace lunokrai
