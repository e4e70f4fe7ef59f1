// Writes arbitrary bytes as a year file and reads it the ways the Load
// command does: KeyExists and ReadMoment on the program's own sections and
// keys, then LoadYear. When the first byte is odd, a WriteMoment follows and
// the written key must then read back. A crash, undefined behaviour, an
// escaping exception or a write that does not read back is a finding.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "astro/moment.h"
#include "yearfile/load_year.h"
#include "yearfile/year_file.h"

namespace {

constexpr int32_t kYear = 2013;

// A folder of its own for the run, on tmpfs where there is one, so that the
// write's flushes to the disk stay cheap.
std::string MakeFolder() {
  std::string base = "/dev/shm";
  struct stat info {};
  if (::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || ::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string folder = base + "/lunokrai-year-file-fuzz-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  return folder + "/";
}

struct Fixture {
  Fixture() : folder(MakeFolder()), path(lunokrai::YearFilePath(folder, kYear)) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    lunokrai::SetCurrentSettings(lunokrai::RussianSettings());
    lunokrai::SetCurrentClock([] { return lunokrai::DateTimeFields{kYear, 6, 1, 12, 0, 0, 0}; });
  }
  ~Fixture() {
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
  }
  std::string folder;
  std::string path;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) std::abort();
    data += n;
    size -= static_cast<size_t>(n);
  }
  ::close(fd);
}

struct Entry {
  const char* section;
  const char* key;
};
constexpr Entry kEntries[] = {{"SUN", "Eostara"}, {"Moon", "Samhain"}, {"FULLMOON", "moon1"},
                              {"NEWMOON", "moon2"}, {"fullmoon", "MOON3"}};

void Read(const lunokrai::YearFile& file) {
  for (const Entry& e : kEntries) {
    const bool exists = file.KeyExists(e.section, e.key);
    const lunokrai::Moment m = file.ReadMoment(e.section, e.key);
    if (!exists && m != 0) std::abort();  // a missing key reads as Moment 0
  }
  const lunokrai::LoadedYear loaded =
      lunokrai::LoadYear(file, kYear, lunokrai::BuildMoment(kYear, 6, 1, 12, 0, 0, 0));
  if (loaded.HolidayLines.size() != 8) std::abort();
}

// Writes one entry into whatever the file holds; it must then read back.
void WriteAndReadBack(lunokrai::YearFile& file, uint8_t choice) {
  const Entry& e = kEntries[choice % (sizeof kEntries / sizeof kEntries[0])];
  const lunokrai::Moment m = lunokrai::BuildMoment(2013, 3, 20, 11, 2, 0, 0);
  try {
    file.WriteMoment(e.section, e.key, m);
  } catch (const lunokrai::YearFileWriteError&) {
    std::abort();  // small regular files in a writable folder always take a write
  }
  if (!file.KeyExists(e.section, e.key) || file.ReadMoment(e.section, e.key) != m) std::abort();
}

}  // namespace

// Every lookup reads through a fresh 64 KB buffer; with the default quarantine
// of freed blocks each run would fault in megabytes of new pages.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& fixture = TheFixture();
  WriteWhole(fixture.path, data, size);
  lunokrai::YearFile file(fixture.path);
  Read(file);
  if (size > 0 && (data[0] & 1) != 0) {
    WriteAndReadBack(file, static_cast<uint8_t>(data[0] >> 1));
    Read(file);
  }
  file.Close();
  return 0;
}
