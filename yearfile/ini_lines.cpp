/*
 * Cuts a descriptor's bytes or a text in memory into lines and tells headers and entries from the
 * rest. Next passes the empty lines, then hands out a view into the chunk when the line ends
 * there, or gathers the pieces in line_ when it does not. Fill overwrites the chunk, so it may run
 * only once pos_ has reached size_ and nothing still needs the old bytes. ReadIniLine and its
 * helpers keep no state and return views into the text they are given.
 */
#include "yearfile/ini_lines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lunokrai {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes off one pair only: ''a'' becomes 'a', and a lone quote stays, as it cannot be both ends.
// Blanks inside the quotes survive, since trimming comes first.
std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

}  // namespace

IniLineReader::IniLineReader(int fd, uint64_t startOffset)
    : fd_(fd), chunk_(ChunkSize), offset_(startOffset) {
  // line_ never holds more than the limit, so this one allocation serves every line.
  line_.reserve(MaxIniLineLength);
}

IniLineReader::IniLineReader(std::string_view text) : data_(text.data()), size_(text.size()) {
  line_.reserve(MaxIniLineLength);
}

bool IniLineReader::Fill() {
  // A text in memory has no descriptor: its first buffer is its last. After a read error no
  // further read is tried.
  if (fd_ < 0 || failed_) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    if (n <= 0) return false;
    data_ = chunk_.data();
    size_ = static_cast<std::size_t>(n);
    pos_ = 0;
    // Both were indexes into the old chunk and would point at arbitrary bytes of the new one.
    nextLf_ = nextCr_ = Unknown;
    return true;
  }
}

// Moves both positions together; moving pos_ alone would make every later offset wrong.
void IniLineReader::Consume(std::size_t n) {
  pos_ += n;
  offset_ += n;
}

std::size_t IniLineReader::NextOf(char c, std::size_t& cached) {
  if (cached == Unknown || cached < pos_) {
    const void* hit = std::memchr(data_ + pos_, c, size_ - pos_);
    // A miss is stored as size_, so a chunk without any CR is searched for one only once, not
    // again for each long line.
    cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data_) : size_;
  }
  return cached;
}

// At a CR or LF: consumes it, and the LF of a CR LF.
void IniLineReader::ConsumeLineEnd(IniTextLine& line) {
  const char end = data_[pos_];
  Consume(1);
  // With "ab" CR closing one chunk and LF opening the next, the LF must be fetched now, or
  // line.end would fall between the two.
  if (end == '\r' && pos_ == size_ && fd_ >= 0) {
    // The LF may open the next chunk, which overwrites this one.
    if (line.text.data() != line_.data()) line_.assign(line.text);
    line.text = line.tooLong ? std::string_view() : std::string_view(line_);
    Fill();
  }
  if (end == '\r' && pos_ < size_ && data_[pos_] == '\n') Consume(1);
  line.ended = true;
  line.end = offset_;
}

// A line that runs past the chunk in hand: kept in line_, up to the limit.
bool IniLineReader::NextAcrossChunks(IniTextLine& line) {
  line_.clear();
  for (;;) {
    const std::size_t end = LineEnd();
    const std::size_t n = end - pos_;
    // Checked before appending: 4000 bytes kept and 97 more make 4097, one over the limit, so the
    // text is dropped and the remainder only consumed.
    if (!line.tooLong && line_.size() + n > MaxIniLineLength) {
      line.tooLong = true;
      line_.clear();
    }
    if (!line.tooLong) line_.append(data_ + pos_, n);
    Consume(n);
    line.text = line.tooLong ? std::string_view() : std::string_view(line_);
    if (end < size_) {
      line.textEnd = offset_;
      ConsumeLineEnd(line);
      return true;
    }
    // The stream ended, or failed, inside the line: what was gathered is still returned, as a line
    // without an end.
    if (!Fill()) {
      line.textEnd = line.end = offset_;
      line.ended = false;
      return true;
    }
  }
}

// Index of the first CR or LF from pos_ on, or size_. Short lines are looked
// through byte by byte; long runs are left to memchr.
std::size_t IniLineReader::LineEnd() {
  const std::size_t quick = std::min(size_, pos_ + 64);
  for (std::size_t i = pos_; i < quick; ++i) {
    if (data_[i] == '\r' || data_[i] == '\n') return i;
  }
  // The quick look reached the end of the chunk, so there is nothing left for memchr.
  if (quick == size_) return size_;
  return std::min(NextOf('\n', nextLf_), NextOf('\r', nextCr_));
}

// Empty lines say nothing: a run of line ends is passed in one go.
bool IniLineReader::SkipEmptyLines() {
  for (;;) {
    if (pos_ == size_ && !Fill()) return false;
    std::size_t i = pos_;
    while (i < size_ && (data_[i] == '\r' || data_[i] == '\n')) ++i;
    Consume(i - pos_);
    if (pos_ < size_) return true;
  }
}

bool IniLineReader::Next(IniTextLine& line) {
  if (!SkipEmptyLines()) return false;
  line.textBegin = offset_;
  line.tooLong = false;
  const std::size_t end = LineEnd();
  if (end == size_) {
    NextAcrossChunks(line);
  } else {
    const std::size_t n = end - pos_;
    line.tooLong = n > MaxIniLineLength;
    line.text = line.tooLong ? std::string_view() : std::string_view(data_ + pos_, n);
    Consume(n);
    line.textEnd = offset_;
    ConsumeLineEnd(line);
  }
  // Only a line starting at stream offset 0 can carry the mark. For the mark and "[a]", text
  // becomes "[a]" and textBegin 3, while textEnd stays 6.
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
    // The last "]" counts, so "[a]b] x" names the section "a]b".
    const std::size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) return line;
    line.kind = IniLineKind::kHeader;
    line.name = Trim(trimmed.substr(1, close - 1));
    return line;
  }
  // Searched in the untrimmed text so that valueOffset fits the caller's line: " k = 'v'" gives
  // name k, value v and offset 4, the blank before the quote.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.name = Trim(text.substr(0, equals));
  if (line.name.empty()) return line;
  line.kind = IniLineKind::kEntry;
  line.value = Unquote(Trim(text.substr(equals + 1)));
  line.valueOffset = equals + 1;
  return line;
}

// "[abc" passes here yet is no header to ReadIniLine, which has the final say.
bool MayBeIniHeader(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i < text.size() && text[i] == '[';
}

// Bytes outside A-Z compare exactly, so Cyrillic letters in UTF-8 that differ in case differ here.
bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace lunokrai
