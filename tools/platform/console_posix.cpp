#include "tools/platform/console.h"

namespace lunokrai {

// Bytes pass unchanged and arguments are the bytes given.
void PrepareStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace lunokrai
