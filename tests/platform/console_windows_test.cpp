// A Windows console shows the programs' UTF-8 text through its own
// wide-character output, whatever its code page, and its code pages are the
// same afterwards. The test makes a console of its own (the test runs with
// its output in a file).
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console.h"

namespace lunokrai {
namespace {

// The characters on the console's first line.
std::wstring FirstLine(HANDLE console, DWORD length) {
  std::wstring text(length, L'\0');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, text.data(), length, COORD{0, 0}, &read);
  text.resize(read);
  return text;
}

TEST(WindowsConsole, CyrillicReadsRightAndTheCodePagesStayAsTheyWere) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE);
  // The console's own code pages (437 or 866 in a new console), in which
  // UTF-8 bytes would read wrong.
  const UINT output = GetConsoleOutputCP();
  const UINT input = GetConsoleCP();
  ASSERT_NE(output, static_cast<UINT>(CP_UTF8));
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_BINARY);
  ASSERT_GE(fd, 0);
  std::FILE* stream = _fdopen(fd, "wb");
  ASSERT_NE(stream, nullptr);

  PrepareStandardStreams();
  EXPECT_TRUE(WriteText(stream, "Следующее событие: "));
  EXPECT_TRUE(PrintText(stream, "%s, через %d дня", "Йоль", 3));
  const std::wstring expected = L"Следующее событие: Йоль, через 3 дня";
  EXPECT_EQ(FirstLine(console, static_cast<DWORD>(expected.size())), expected);
  EXPECT_EQ(GetConsoleOutputCP(), output);
  EXPECT_EQ(GetConsoleCP(), input);
  std::fclose(stream);
  FreeConsole();
}

}  // namespace
}  // namespace lunokrai
