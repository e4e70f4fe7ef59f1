#include "platform/console.h"

namespace lunokrai {

// Bytes pass unchanged and arguments are the bytes given.
void PrepareStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::ferror(stream) == 0;
}

bool ShowCommandLineAnswer(const std::string&, std::string_view text) {
  return WriteText(stdout, text) && std::fflush(stdout) == 0;
}

}  // namespace lunokrai
