// Real locales for tests, compiled with localedef into a folder of the tests
// (Linux).
#include "tests/support/test_locales.h"

#include <gnu/libc-version.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

namespace lunokrai {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSources = "/usr/share/i18n/locales";

// Letters, digits and "_@.-" only: the name goes into a shell command.
bool IsPlainName(std::string_view source) {
  if (source.empty()) return false;
  for (const char c : source) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '.' || c == '-';
    if (!plain) return false;
  }
  return source[0] != '.' && source[0] != '-';
}

// A folder that can be written: the build tree's, or a temporary one. Keyed
// by the C library's version, whose locale files another version may not read.
fs::path ChooseFolder() {
  const std::string version = std::string("glibc-") + gnu_get_libc_version();
#ifdef LUNOKRAI_TEST_LOCALE_ROOT
  {
    const fs::path folder = fs::path(LUNOKRAI_TEST_LOCALE_ROOT) / version;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && access(folder.c_str(), W_OK) == 0) return folder;
  }
#endif
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                        "/lunokrai-test-locales-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return fs::path(pattern) / version;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compiles source into folder/name: into a staging folder first, then moved
// into place, so that a locale in the folder is always a whole one.
bool Compile(std::string_view source, const fs::path& folder, const std::string& name,
             std::string& why) {
  std::error_code error;
  static int staged = 0;
  const fs::path staging =
      folder / (".staging-" + std::to_string(getpid()) + "-" + std::to_string(++staged));
  fs::create_directories(staging, error);
  if (error) {
    why = "cannot create " + staging.string() + ": " + error.message();
    return false;
  }
  const fs::path log = staging / "localedef.log";
  // -c: write the locale although localedef warns about its source.
  const std::string command = "localedef -c -i " + std::string(source) + " -f UTF-8 '" +
                              (staging / name).string() + "' >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const bool made = fs::exists(staging / name / "LC_TIME", error);
  if (!made) {
    why = "localedef could not make " + name + " (status " + std::to_string(status) +
          "): " + ReadWhole(log);
    fs::remove_all(staging, error);
    return false;
  }
  fs::rename(staging / name, folder / name, error);  // another program may have won
  fs::remove_all(staging, error);
  return fs::exists(folder / name / "LC_TIME", error);
}

struct Registry {
  std::mutex mutex;
  fs::path folder;
  bool folderChosen = false;
  std::map<std::string, std::string, std::less<>> made;  // source -> name
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

const fs::path& FolderLocked(Registry& r) {
  if (!r.folderChosen) {
    r.folder = ChooseFolder();
    r.folderChosen = true;
    std::error_code error;
    if (!r.folder.empty()) fs::create_directories(r.folder, error);
  }
  return r.folder;
}

}  // namespace

std::string MakeTestLocale(std::string_view source, std::string* why) {
  std::string reason;
  auto fail = [&](std::string text) {
    if (why != nullptr) *why = "locale " + std::string(source) + ": " + text;
    return std::string();
  };
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (const auto found = r.made.find(source); found != r.made.end()) {
    setenv("LOCPATH", r.folder.c_str(), 1);
    return found->second;
  }
  if (!IsPlainName(source)) return fail("not a locale source name");
  std::error_code error;
  if (!fs::exists(fs::path(kSources) / source, error)) {
    return fail(std::string("no source in ") + kSources + " (Debian package locales)");
  }
  const fs::path& folder = FolderLocked(r);
  if (folder.empty()) return fail("no folder can be written for it");
  const std::string name = TestLocaleName(source);
  if (!fs::exists(folder / name / "LC_TIME", error) && !Compile(source, folder, name, reason)) {
    return fail(reason);
  }
  setenv("LOCPATH", folder.c_str(), 1);
  const locale_t probe = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (probe == static_cast<locale_t>(0)) {
    return fail("made in " + folder.string() + " but the C library does not load it");
  }
  freelocale(probe);
  r.made.emplace(std::string(source), name);
  return name;
}

std::string TestLocaleFolder() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return FolderLocked(r).string();
}

}  // namespace lunokrai
