// Tests of the year files' Windows side: paths with Cyrillic letters through
// the wide API, a file replaced whole, a read-only file left as it is, what
// is never replaced, the folder lock between two holders, and where the year
// files of a portable and of an installed copy go.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows_text.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/temporary_folder.h"
#include "yearfile/platform/file_system.h"
#include "yearfile/replace_file.h"
#include "yearfile/year_file.h"
#include "yearfile/year_folder.h"

namespace lunokrai {
namespace {

using platform::Utf8Of;
using platform::WideOf;

// Takes the path by value and hands back the changed copy, "C:\Users" becoming "C:/Users". Going
// byte by byte is enough for UTF-8, since the byte of a backslash never occurs inside a multi-byte
// letter.
std::string ForwardSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// The bytes of a file read through the wide API; "<none>" where it cannot be opened.
std::string Contents(const std::string& path) {
  const HANDLE file = CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<none>";
  std::string text;
  char chunk[4096];
  // At the end of the file ReadFile succeeds with a count of 0, so both the result and the count
  // are tested to end the loop.
  DWORD n = 0;
  while (ReadFile(file, chunk, sizeof chunk, &n, nullptr) && n > 0) text.append(chunk, n);
  CloseHandle(file);
  return text;
}

// The assertion returns from this helper alone: a failed write is recorded, but the calling test
// goes on.
void Write(const std::string& path, const std::string& text) {
  ASSERT_TRUE(ReplaceFileWhole(path, text)) << path << ": " << SystemReason(errno);
}

std::string KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &known) == S_OK)
    folder = ForwardSlashes(Utf8Of(known));
  // The buffer is the caller's to free whether or not the call succeeded, and CoTaskMemFree
  // accepts null.
  CoTaskMemFree(known);
  return folder;
}

// A fresh folder of the test's own, with Cyrillic letters in its name,
// removed with everything in it at the end.
class WindowsFiles : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temporary[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temporary), 0u);
    // GetTempPathW ends its result with a backslash, so the name follows directly. The process id
    // keeps runs side by side apart, and the test's name keeps the tests of one run apart.
    root_ = ForwardSlashes(Utf8Of(temporary)) + "Лунокрай-тест-" +
            std::to_string(GetCurrentProcessId()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
    // One call makes both the root and the folder inside it. If it fails, the test body does not
    // run, but TearDown still does.
    ASSERT_TRUE(MakeFolder(root_ + "/Годы")) << root_;
    folder_ = root_ + "/Годы";
  }
  void TearDown() override { RemoveTree(WideOf(root_)); }

  // Works depth first, because RemoveDirectoryW removes only an empty folder: children go before
  // the folder that holds them.
  static void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        // Without this the recursion would enter the same folder again or climb into its parent.
        // In a do-while loop, continue goes to the condition, so FindNextFileW still moves on.
        if (name == L"." || name == L"..") continue;
        const std::wstring child = path + L"\\" + name;
        // DeleteFileW refuses a read-only file, and one of the tests leaves such a file behind.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(child);
        } else {
          DeleteFileW(child.c_str());
        }
      } while (FindNextFileW(search, &found));
      // An open search keeps the folder in use, so it is closed before the folder is removed.
      FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
  }

  // The names in the folder, sorted, "." and ".." left out.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((WideOf(folder_) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = Utf8Of(found.cFileName);
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search gives names in the file system's own order; sorting makes the comparisons in the
    // tests independent of it.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
  std::string folder_;
};

TEST_F(WindowsFiles, AFileWithCyrillicLettersInItsPathIsReplacedWholeAndLeavesNoTemporaryFile) {
  const std::string path = folder_ + "/Луна.ics";
  Write(path, "старое\r\n");
  Write(path, "новое\r\nвторая строка\r\n");
  EXPECT_EQ(Contents(path), "новое\r\nвторая строка\r\n");  // no line end translated
  EXPECT_EQ(Names(), std::vector<std::string>{"Луна.ics"});
  EXPECT_TRUE(platform::IsRegularFile(path));
  EXPECT_FALSE(platform::IsRegularFile(folder_));
  EXPECT_FALSE(platform::IsRegularFile(folder_ + "/нет.ini"));
}

TEST_F(WindowsFiles, TheYearFileIsWrittenAndReadBackThroughTheWideApi) {
  YearFile file(folder_ + "/", 2013);
  file.WriteValue("Сезоны", "Key", "value");
  file.WriteValue("Сезоны", "Other", "second");
  // Sync comes before the bytes are read back through a handle of the test's own.
  file.Sync();
  EXPECT_EQ(Contents(file.Path()), "[Сезоны]\r\nKey=value\r\nOther=second\r\n");
  EXPECT_EQ(file.ReadValue("Сезоны", "Other").value_or("<none>"), "second");
  EXPECT_TRUE(YearFileExists(file.Path()));
}

TEST_F(WindowsFiles, AReadOnlyYearFileIsLeftUnwritten) {
  YearFile file(folder_ + "/", 2013);
  file.WriteValue("S", "Key", "old");
  // The attribute is set after the first write, which had to make the file.
  ASSERT_TRUE(SetFileAttributesW(WideOf(file.Path()).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(platform::PermissionsAllowWriting(file.Path()));
  try {
    file.WriteValue("S", "Key", "new");
    ADD_FAILURE() << "a read-only file was written";
  } catch (const YearFileWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file.Path() + ": Permission denied");
  }
  EXPECT_EQ(Contents(file.Path()), "[S]\r\nKey=old\r\n");
  // The replacing write alone refuses it too.
  errno = 0;
  // errno is cleared beforehand, so the EACCES checked next can only come from this call.
  EXPECT_FALSE(ReplaceFileWhole(file.Path(), "new"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(Names(), std::vector<std::string>{"2013.ini"});
}

TEST_F(WindowsFiles, AFolderOrADeviceIsNeverReplaced) {
  // The third path climbs out of the folder and back in with a slash at its end, so it is the
  // first case's folder spelled differently and must give the same error.
  const struct {
    std::string path;
    int error;
  } cases[] = {{folder_, EISDIR}, {"NUL", ENOTSUP}, {folder_ + "/../Годы/", EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    errno = 0;
    EXPECT_FALSE(ReplaceFileWhole(c.path, "text"));
    EXPECT_EQ(errno, c.error);
  }
  EXPECT_TRUE(Names().empty());
  errno = 0;
  // The missing parent folder is reported, not made.
  EXPECT_FALSE(ReplaceFileWhole(folder_ + "/нет/2013.ini", "text"));
  EXPECT_EQ(errno, ENOENT);
}

// The files in a folder whose names begin with the prefix.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(platform::WideOf(folder + "\\" + prefix + "*").c_str(), &found);
  // A search that matches nothing gives an invalid handle too, so no match means an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.push_back(platform::Utf8Of(found.cFileName));
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

TEST_F(WindowsFiles, AWriteIntoAFolderHeldByAnotherLockWaitsForIt) {
  // The lock files lie in the temporary folder that TMP names: the test's own.
  const std::string temporary = MakeTemporaryFolder("lock-files");
  ASSERT_FALSE(temporary.empty());
  // The value is copied before the variable changes. Where TMP was not set, the empty string put
  // back at the end removes the variable again.
  const std::wstring previousTmp = _wgetenv(L"TMP") ? _wgetenv(L"TMP") : L"";
  _wputenv_s(L"TMP", platform::WideOf(temporary).c_str());
  std::atomic<bool> locked{false};
  // Declared outside the block so that it can be joined after the first lock is released. Joining
  // inside would wait forever, as the thread itself waits for that lock.
  std::thread other;
  {
    const FolderLock held(folder_);
    // The same folder, spelled another way.
    std::string spelled = folder_;
    for (char& c : spelled)
      if (c == '/') c = '\\';
    // Just two bytes are passed, the drive letter and its colon, so the Cyrillic UTF-8 bytes
    // further on are not changed by an ANSI function.
    CharUpperBuffA(spelled.data(), 2);  // the drive letter
    other = std::thread([&] {
      const FolderLock second(spelled + "\\");
      locked = true;
    });
    // Gives the thread time to start and reach the lock; the flag must still be false afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(locked) << "two holders of one folder's lock at once";
  }
  other.join();
  EXPECT_TRUE(locked);
  EXPECT_TRUE(Names().empty()) << "the lock leaves no file in the folder";
  EXPECT_TRUE(FilesStartingWith(temporary, "lunokrai-").empty()) << "nor in the temporary folder";
  _wputenv_s(L"TMP", previousTmp.c_str());
}

// The root of a drive keeps its slash, because "C:" alone means the current folder on that drive,
// as the "C:2013.ini" case shows. A bare name gives ".".
TEST(WindowsPaths, TheFolderOfAPath) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {{"C:/Users/Анна/2013.ini", "C:/Users/Анна"},
               {"C:\\Users\\Анна\\2013.ini", "C:\\Users\\Анна"},
               {"C:/2013.ini", "C:/"},
               {"C:\\2013.ini", "C:\\"},
               {"C:2013.ini", "C:"},
               {"2013.ini", "."},
               {"/2013.ini", "/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderOf(c.path), c.folder);
  }
}

TEST_F(WindowsFiles, MakeFolderMakesEveryMissingFolderAndFailsWhereAFileStandsInTheWay) {
  EXPECT_TRUE(MakeFolder(root_ + "/а/б/в/"));
  EXPECT_TRUE(MakeFolder(root_ + "\\а\\б\\в"));  // already there
  Write(folder_ + "/файл", "x");
  // A file blocks the way both as the last part of the path and, in the next check, as a parent.
  EXPECT_FALSE(MakeFolder(folder_ + "/файл"));
  EXPECT_FALSE(MakeFolder(folder_ + "/файл/lunokrai/"));
  EXPECT_FALSE(MakeFolder(""));
}

TEST_F(WindowsFiles, APortableCopyKeepsItsYearsBesideItAnInstalledOneInTheLocalApplicationData) {
  const std::string localData = KnownFolder(FOLDERID_LocalAppData);
  ASSERT_FALSE(localData.empty());
  const YearFolder portable = ChooseYearFolder(folder_);
  EXPECT_FALSE(portable.InDataFolder);
  EXPECT_EQ(portable.Path, folder_ + "/");
  EXPECT_TRUE(Names().empty()) << "the test of the folder leaves nothing behind";

  const std::string programFiles = KnownFolder(FOLDERID_ProgramFiles);
  ASSERT_FALSE(programFiles.empty());
  // A folder under Program Files, Program Files itself and a folder that does not exist must all
  // lead to the same data folder.
  for (const std::string& installed :
       {programFiles + "/Лунокрай", programFiles + "/", root_ + "/нет такой папки"}) {
    SCOPED_TRACE(installed);
    const YearFolder folder = ChooseYearFolder(installed);
    EXPECT_TRUE(folder.InDataFolder);
    EXPECT_EQ(folder.Path, localData + "/lunokrai/");
  }
}

TEST(WindowsPaths, TheRunningProgramsFolderIsWhereTheTestProgramIs) {
  wchar_t program[MAX_PATH + 1] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH + 1), 0u);
  std::string expected = ForwardSlashes(Utf8Of(program));
  // Cuts from the last slash on, so "C:/build/tests.exe" gives "C:/build" with no slash at its
  // end.
  expected.erase(expected.rfind('/'));
  EXPECT_EQ(RunningProgramFolder(), expected);
}

}  // namespace
}  // namespace lunokrai
