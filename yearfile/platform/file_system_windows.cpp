// Лунокрай — the year files' access to files and folders on Windows: paths
// through the wide API (UTF-8 in the program, UTF-16 for Windows), a file
// replaced whole by one MoveFileExW, the folder lock by LockFileEx, the
// user's local application data folder for an installed program.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/windows_text.h"
#include "yearfile/platform/file_system.h"
#include "yearfile/replace_file.h"
#include "yearfile/year_folder.h"

namespace lunokrai {
namespace {

using platform::Utf8Of;
using platform::WideOf;

// Any other process may read, write, rename or remove a file while the
// program holds it open: a reader never stops a replacement.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The C library's errno for a Windows error, so that SystemReason and the
// callers' tests of errno read alike on every platform.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
      return EINVAL;
    default:
      return EIO;
  }
}

void SetErrnoFromLastError() { errno = ErrnoOf(GetLastError()); }

// An open handle, closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now; false when the close reports a failure.
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string WithSlash(std::string path) {
  if (path.empty() || !IsSeparator(path.back())) path += '/';
  return path;
}

// A path from Windows with "/" between its parts, as the program writes them.
std::string ForwardSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(WideOf(path).c_str()); }

bool IsFolder(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Creates a new empty file beside the path, named path + ".XXXXXX" with six
// random letters and digits, open for writing and shared with nobody.
HANDLE CreateTemporary(const std::string& path, std::string* name) {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random(std::random_device{}() ^
                                      static_cast<uint64_t>(GetCurrentProcessId()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = path + ".";
    for (int i = 0; i < 6; ++i) *name += Letters[random() % (sizeof Letters - 1)];
    const HANDLE file = CreateFileW(WideOf(*name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// What stands at the target: nothing, a regular file, or anything else (a
// folder, a device such as NUL or CON, a pipe), which is never replaced; nor
// is a read-only file, which Windows refuses to replace and Wine does not.
// False with errno set for anything but nothing or a writable regular file.
bool TargetMayBeReplaced(const std::string& target) {
  Handle file(CreateFileW(WideOf(target).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return true;  // nothing there, or the move tells what stands in the way
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &info)) {
    errno = ENOTSUP;
    return false;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    errno = EISDIR;
    return false;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
    errno = EACCES;
    return false;
  }
  return true;
}

// Where the program folder of an installed copy lies: Program Files, for
// 64-bit and for 32-bit programs.
bool IsUnderProgramFiles(const std::string& folder) {
  const std::string path = WithSlash(ForwardSlashes(folder));
  for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
    PWSTR known = nullptr;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &known) == S_OK) {
      const std::string programFiles = WithSlash(ForwardSlashes(Utf8Of(known)));
      CoTaskMemFree(known);
      if (CompareStringOrdinal(WideOf(path.substr(0, programFiles.size())).c_str(), -1,
                               WideOf(programFiles).c_str(), -1, TRUE) == CSTR_EQUAL) {
        return true;
      }
    } else {
      CoTaskMemFree(known);
    }
  }
  return false;
}

// Whether the user may make files in the folder: a hidden file is made there
// and removed as it closes.
bool FolderIsWritable(const std::string& folder) {
  std::string name;
  for (int attempt = 0; attempt < 10; ++attempt) {
    name = WithSlash(folder) + "lunokrai-write-test-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(attempt);
    const HANDLE probe = CreateFileW(WideOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY |
                                         FILE_FLAG_DELETE_ON_CLOSE,
                                     nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

// The lock file of a folder: in the user's temporary folder, named by a hash
// of the folder's full path in upper case (Windows' names ignore case), so
// that no file is left in the user's own folders and a folder the user may
// not write is locked all the same.
std::wstring LockFileOf(const std::string& folder) {
  const std::wstring wide = WideOf(folder.empty() ? std::string(".") : folder);
  std::wstring full(32768, L'\0');
  const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(n > 0 && n < full.size() ? n : 0);
  if (full.empty()) full = wide;
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  for (wchar_t& c : full)
    if (c == L'/') c = L'\\';
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const wchar_t c : full) {
    hash ^= static_cast<uint16_t>(c);
    hash *= 1099511628211ull;
  }
  std::wstring temporary(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data());
  if (length == 0 || length > temporary.size()) return {};
  temporary.resize(length);
  wchar_t hex[17] = {};
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = L"0123456789abcdef"[hash & 15];
  return temporary + L"lunokrai-" + hex + L".lock";
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    // "C:name" lies in the drive's current folder.
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  }
  // The root of a drive keeps its separator: "C:/".
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

// Windows' symbolic links are rare and need a privilege to make: the path is
// taken as it is, and a replacement replaces a link itself.
std::string FollowLinks(std::string path) { return path; }

FolderLock::FolderLock(const std::string& folder)
    : folder_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
  const std::wstring lockFile = LockFileOf(folder);
  if (lockFile.empty()) return;
  // The file goes when its last holder closes it, so that no lock file is
  // left in the temporary folder. Between that close and the removal,
  // another open is refused (access denied, the file is being deleted): it
  // is tried again a few times.
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 50 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_ACCESS_DENIED) return;
    if (file == INVALID_HANDLE_VALUE) Sleep(1);
  }
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) {
    CloseHandle(file);
    return;
  }
  folder_ = reinterpret_cast<std::intptr_t>(file);
}

// Closing the lock file releases the lock.
FolderLock::~FolderLock() {
  const HANDLE file = reinterpret_cast<HANDLE>(folder_);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

// The rename's write-through reaches the disk with the folder's entry.
void FolderLock::Sync() const {}

bool ReplaceFileAt(const std::string& target, std::string_view content, const FolderLock&,
                   Durability durability) {
  if (!TargetMayBeReplaced(target)) return false;
  std::string temporary;
  Handle file(CreateTemporary(target, &temporary));
  if (!file) {
    SetErrnoFromLastError();
    return false;
  }
  bool written = WriteAll(file.get(), content);
  if (durability == Durability::kNow) written = written && FlushFileBuffers(file.get());
  written = file.Close() && written;
  // One rename: every reader sees the old file or the whole new one. A
  // read-only file at target refuses it.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING |
                      (durability == Durability::kNow ? MOVEFILE_WRITE_THROUGH : 0);
  if (written && MoveFileExW(WideOf(temporary).c_str(), WideOf(target).c_str(), flags)) return true;
  const int failure = ErrnoOf(GetLastError());  // the cleaning up must not hide why
  DeleteFileW(WideOf(temporary).c_str());
  errno = failure;
  return false;
}

bool SyncFile(const std::string& path) {
  Handle file(CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    errno = ErrnoOf(error);
    return error == ERROR_FILE_NOT_FOUND;
  }
  if (FlushFileBuffers(file.get())) return true;
  SetErrnoFromLastError();
  return false;
}

std::string SystemReason(int error) {
  char buffer[256] = {};
  if (strerror_s(buffer, sizeof buffer, error) != 0) return {};
  return buffer;
}

std::string RunningProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::string program = ForwardSlashes(Utf8Of(path.c_str()));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

// An installed copy lies under Program Files (whether or not this user may
// write there: Wine lets anyone) or in a folder the user may not write; a
// copy unpacked from the zip anywhere else keeps its year files beside it.
bool IsInstalledProgram(const std::string& programFolder) {
  return IsUnderProgramFiles(programFolder) || !FolderIsWritable(programFolder);
}

// The installer and the zip lay the program's data beside the program.
std::string ProgramDataFolder(const std::string& programFolder) { return WithSlash(programFolder); }

std::string UserDataYearFolder(const EnvironmentReader&) {
  PWSTR known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &known) == S_OK)
    folder = ForwardSlashes(Utf8Of(known));
  CoTaskMemFree(known);
  if (folder.empty()) return {};
  return WithSlash(folder) + "lunokrai/";
}

YearFolder ChooseYearFolder(const std::string& programFolder, const EnvironmentReader& environment) {
  if (IsInstalledProgram(programFolder)) return {UserDataYearFolder(environment), true};
  return {WithSlash(programFolder), false};
}

// Each folder on the way is made where missing (a drive or a share's root
// cannot be, and need not); what counts is a folder at the path at the end.
bool MakeFolder(const std::string& path) {
  if (path.empty()) return false;
  for (std::size_t end = path.find_first_of("/\\", 1); end != std::string::npos;
       end = path.find_first_of("/\\", end + 1)) {
    CreateDirectoryW(WideOf(path.substr(0, end)).c_str(), nullptr);
  }
  CreateDirectoryW(WideOf(path).c_str(), nullptr);
  return IsFolder(path);
}

namespace platform {

// A folder cannot be opened as a file on Windows: it answers EISDIR, which
// tells a read that no file is there and a write what stands in the way.
int OpenForReading(const std::string& path) {
  const HANDLE file = CreateFileW(WideOf(path).c_str(), GENERIC_READ, ShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetErrnoFromLastError();
    if (errno == EACCES && IsFolder(path)) errno = EISDIR;
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    errno = EMFILE;
  }
  return fd;
}

bool FactsOf(int fd, FileFacts* facts) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &info)) {
    errno = EBADF;
    return false;
  }
  // The last write time counts 100 ns steps.
  const uint64_t written = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                           info.ftLastWriteTime.dwLowDateTime;
  *facts = {GetFileType(file) == FILE_TYPE_DISK && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY),
            info.dwVolumeSerialNumber,
            (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
            (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
            static_cast<int64_t>(written / 10'000'000),
            static_cast<int64_t>(written % 10'000'000) * 100};
  return true;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows' read-only attribute: a read-only file is read-only for every user.
bool PermissionsAllowWriting(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace platform
}  // namespace lunokrai
