// Лунокрай — the year file's text, line by line: splitting and reading lines.
//
// Internal to the year file; shared by its reader and its writer so that
// both see the same headers and entries in any text, edited or broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lunokrai {

// Lines longer than this many bytes (line end not counted) are consumed but
// not read: they are neither headers nor entries. A year file's lines hold
// well under a hundred bytes.
constexpr std::size_t MaxIniLineLength = 4096;

// One line of the text. Offsets count bytes from the start of the stream.
struct IniTextLine {
  std::string_view text;    // without its line end; empty when tooLong
  bool tooLong = false;     // longer than MaxIniLineLength
  bool ended = false;       // false only for a last line without line end
  uint64_t textBegin = 0;   // offset of text[0] (after a UTF-8 mark at 0)
  uint64_t textEnd = 0;     // offset of the line end, or of the stream's end
  uint64_t end = 0;         // offset just after the line end
};

// Splits a stream into lines ended by CR LF, LF or CR alone, in bounded
// memory, passing over empty lines. A UTF-8 byte-order mark opening the
// stream is skipped. A read error ends the lines early and sets Failed().
class IniLineReader {
 public:
  // Reads from an open descriptor, from its current position, which is
  // taken as offset `startOffset`.
  explicit IniLineReader(int fd, uint64_t startOffset = 0);
  // Reads a text held in memory; the view must outlive the reader.
  explicit IniLineReader(std::string_view text);

  // The next line that is not empty, valid until the next call; false at
  // the end.
  bool Next(IniTextLine& line);
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);

  bool Fill();
  void Consume(std::size_t n);
  std::size_t NextOf(char c, std::size_t& cached);
  std::size_t LineEnd();
  bool SkipEmptyLines();
  void ConsumeLineEnd(IniTextLine& line);
  bool NextAcrossChunks(IniTextLine& line);

  int fd_ = -1;
  std::vector<char> chunk_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  uint64_t offset_ = 0;  // stream offset of data_[pos_]
  // Where the next LF and CR lie in data_, found once per chunk and kept
  // until passed, so that a text with only one kind of line end stays linear.
  std::size_t nextLf_ = Unknown;
  std::size_t nextCr_ = Unknown;
  std::string line_;  // a line that spans chunks
  bool failed_ = false;
};

enum class IniLineKind { kOther, kHeader, kEntry };

// What a line says. Blanks (space, tab) around the line, a section name, a
// key and a value are not part of them.
//   "[name]"     a header; text after the last "]" is ignored
//   "key=value"  an entry: up to the first "="; a value wrapped in one pair
//                of matching quotes ('...' or "...") loses them
//   anything else (blank, ";" or "#" comment, "[" without "]", no "=",
//   empty name) is Other.
struct IniLine {
  IniLineKind kind = IniLineKind::kOther;
  std::string_view name;
  std::string_view value;
  std::size_t valueOffset = 0;  // in the line's text, just after the "="
};
IniLine ReadIniLine(std::string_view text);

// True when the line may be a header: its first non-blank byte is "[".
// Cheaper than ReadIniLine for passing over the lines of other sections.
bool MayBeIniHeader(std::string_view text);

// Names are compared without regard to the case of ASCII letters.
bool SameIniName(std::string_view a, std::string_view b);

}  // namespace lunokrai
