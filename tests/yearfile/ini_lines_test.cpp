// Splitting the year file's text into lines: read from a file in chunks or
// from memory, a text gives the same lines, with offsets that point back
// into it, whatever falls on a chunk boundary.
#include "yearfile/ini_lines.h"

#include <unistd.h>

#include "yearfile/platform/file_system.h"
#include "yearfile_test_support.h"

namespace lunokrai {
namespace {

using testing_support::WriteBytes;
using testing_support::YearFileTest;

constexpr std::size_t ReadChunk = 64 * 1024;  // the reader's read() size
const std::string TooLong = "<too long>";

// Short lines up to `offset`, then `tail`: puts tail's first byte at offset.
std::string PlacedAt(std::size_t offset, const std::string& tail) {
  std::string text;
  while (text.size() + 1002 <= offset) text += std::string(1000, 'a') + "\r\n";
  // The last filler line takes up exactly what is left, its line feed included. For offset 65530,
  // 65 lines of 1002 bytes give 65130, then 399 letters and a line feed give the other 400.
  if (text.size() < offset) text += std::string(offset - text.size() - 1, 'b') + "\n";
  return text + tail;
}

std::vector<std::string> ReadLines(IniLineReader& reader, const std::string& text) {
  std::vector<std::string> lines;
  IniTextLine line;
  uint64_t previousEnd = 0;
  while (reader.Next(line)) {
    // A gap between two lines is allowed, because the reader passes over empty lines and a
    // byte-order mark without returning them.
    EXPECT_GE(line.textBegin, previousEnd);
    EXPECT_LE(line.textEnd, line.end);
    // A last line that stops at the end of the text has no line end, so both offsets are equal and
    // ended is false.
    EXPECT_EQ(line.ended, line.end > line.textEnd);
    if (!line.tooLong) {
      EXPECT_EQ(line.text, std::string_view(text).substr(line.textBegin, line.textEnd - line.textBegin));
    }
    previousEnd = line.end;
    lines.push_back(line.tooLong ? TooLong : std::string(line.text));
  }
  // Holds because no text here finishes with empty lines, which would lie behind the last line
  // returned.
  EXPECT_EQ(previousEnd, text.size());
  EXPECT_FALSE(reader.Failed());
  return lines;
}

std::vector<std::string> Tail(const std::vector<std::string>& lines, std::size_t n) {
  return std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())),
                                  lines.end());
}

TEST_F(YearFileTest, LinesAreTheSameFromAFileInChunksAsFromMemory) {
  const std::string exact(MaxIniLineLength, 'm');
  // In the first case "[SUN]" starts 6 bytes before the boundary, so CR is the last byte of one
  // chunk and LF the first of the next; they must still count as one line end. In the second the
  // same CR has no LF after it and ends the line alone.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lastLines;
  } cases[] = {
      {"CR LF split by the chunk boundary", PlacedAt(ReadChunk - 6, "[SUN]\r\nx=1"), {"[SUN]", "x=1"}},
      {"CR alone ending the chunk", PlacedAt(ReadChunk - 6, "[SUN]\r[Moon]"), {"[SUN]", "[Moon]"}},
      {"a line across the boundary", PlacedAt(ReadChunk - 3, "Litha=21.06.2013\r\n"),
       {"Litha=21.06.2013"}},
      {"a line of the longest length and one longer", exact + "\n" + exact + "m\r\nx=1",
       {exact, TooLong, "x=1"}},
      {"a long line over many chunks", std::string(3 * ReadChunk + 5, 'z') + "\rx=1\r\n",
       {TooLong, "x=1"}},
      {"empty lines, a byte-order mark and no last line end", "\xEF\xBB\xBF[SUN]\r\n\r\n\n\rx=1",
       {"[SUN]", "x=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = appDir_ + "lines.ini";
    WriteBytes(path, c.text);
    const int fd = platform::OpenForReading(path);  // in binary mode on every platform
    ASSERT_GE(fd, 0);
    IniLineReader fromFile(fd);
    const std::vector<std::string> fileLines = ReadLines(fromFile, c.text);
    close(fd);
    IniLineReader fromMemory{std::string_view(c.text)};

    const std::vector<std::string> memoryLines = ReadLines(fromMemory, c.text);
    // std::mismatch reads as many memory lines as there are file lines, so the counts must agree
    // first.
    ASSERT_EQ(memoryLines.size(), fileLines.size());
    const auto difference = std::mismatch(fileLines.begin(), fileLines.end(), memoryLines.begin());
    if (difference.first != fileLines.end()) {
      EXPECT_EQ(*difference.first, *difference.second);
    }
    // Just the end is compared, as filler lines come before it.
    EXPECT_EQ(Tail(fileLines, c.lastLines.size()), c.lastLines);
  }
}

}  // namespace
}  // namespace lunokrai
