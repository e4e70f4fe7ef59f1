#include "yearfile/ini_lines.h"

#include <unistd.h>

#include <cerrno>

namespace lunokrai {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

}  // namespace

IniLineReader::IniLineReader(int fd, uint64_t startOffset)
    : fd_(fd), chunk_(ChunkSize), offset_(startOffset) {
  line_.reserve(MaxIniLineLength);
}

IniLineReader::IniLineReader(std::string_view text) : data_(text.data()), size_(text.size()) {
  line_.reserve(MaxIniLineLength);
}

bool IniLineReader::Fill() {
  if (fd_ < 0 || failed_) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    if (n <= 0) return false;
    data_ = chunk_.data();
    size_ = static_cast<std::size_t>(n);
    pos_ = 0;
    return true;
  }
}

void IniLineReader::Consume(std::size_t n) {
  pos_ += n;
  offset_ += n;
}

bool IniLineReader::Next(IniTextLine& line) {
  line_.clear();
  line = IniTextLine{};
  line.textBegin = offset_;
  bool any = false;
  for (;;) {
    if (pos_ == size_ && !Fill()) {
      if (!any) return false;
      line.ended = false;
      line.textEnd = line.end = offset_;
      break;
    }
    any = true;
    const char* p = data_ + pos_;
    const std::size_t available = size_ - pos_;
    std::size_t n = 0;
    while (n < available && !IsLineEnd(p[n])) ++n;
    // Only the first MaxIniLineLength bytes are kept; the rest is consumed.
    if (!line.tooLong && line_.size() + n > MaxIniLineLength) {
      line.tooLong = true;
      line_.clear();
    }
    if (!line.tooLong) line_.append(p, n);
    Consume(n);
    if (n == available) continue;
    line.textEnd = offset_;
    const char end = data_[pos_];
    Consume(1);
    if (end == '\r' && (pos_ < size_ || Fill()) && data_[pos_] == '\n') Consume(1);
    line.ended = true;
    line.end = offset_;
    break;
  }
  line.text = line_;
  if (line.textBegin == 0 && line.text.starts_with(Utf8Mark)) {
    line.text.remove_prefix(Utf8Mark.size());
    line.textBegin = Utf8Mark.size();
  }
  return true;
}

IniLine ReadIniLine(std::string_view text) {
  IniLine line;
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return line;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) return line;
    line.kind = IniLineKind::Header;
    line.name = Trim(trimmed.substr(1, close - 1));
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.name = Trim(text.substr(0, equals));
  if (line.name.empty()) return line;
  line.kind = IniLineKind::Entry;
  line.value = Unquote(Trim(text.substr(equals + 1)));
  line.valueOffset = equals + 1;
  return line;
}

bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace lunokrai
