// Лунокрай — what every platform's console shares.
#include <cstdarg>

#include "platform/console.h"

namespace lunokrai {

bool PrintText(std::FILE* stream, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  // The measuring pass uses up the argument list, so the copy for the writing pass is taken first.
  va_copy(again, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (size < 0) {
    va_end(again);
    return false;
  }
  // For "ab" the size is 2; the third byte takes the terminating zero, dropped again below.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  return WriteText(stream, text);
}

}  // namespace lunokrai
