// The programs' text on the standard streams: a file or a pipe gets the
// UTF-8 bytes unchanged, on every system.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "tests/support/temporary_folder.h"

namespace lunokrai {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ConsoleText, AFileGetsTheBytesUnchangedFormattedOrNot) {
  const std::string folder = MakeTemporaryFolder("console");
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "/out.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteText(file, "Полнолуние\t2013-01-27T07:38\n"));
  EXPECT_TRUE(PrintText(file, "%s: %d/%d\r\n", "2013", 27, 365));
  const std::string longLine(100'000, 'x');  // longer than any buffer on the way
  EXPECT_TRUE(PrintText(file, "%s\n", longLine.c_str()));
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(FileBytes(path), "Полнолуние\t2013-01-27T07:38\n2013: 27/365\r\n" + longLine + "\n");
}

}  // namespace
}  // namespace lunokrai
