// Writes arbitrary bytes as a year file and reads it the ways the Load
// command does: KeyExists and ReadMoment on the program's own sections and
// keys, then LoadYear. The first byte's lowest bit asks for a WriteMoment,
// after which the written key must read back; its next two bits, both set, put
// the bytes just before the 64 KB mark where the reader's chunks meet (the
// writer reads the whole file at once, so this compares the two ways of
// splitting lines, in one input in four).
// A crash, undefined behaviour, an escaping exception or a write that does
// not read back is a finding.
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

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) std::abort();
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// One comment line that ends `before` bytes short of 64 KB (before: 0 to 61);
// a single long line, because the reader passes over it in one search.
const std::string& ChunkPrefix(size_t before) {
  constexpr size_t kChunk = 64 * 1024;
  static std::string prefixes[62];
  std::string& prefix = prefixes[before];
  if (prefix.empty()) prefix = ";" + std::string(kChunk - 3 - before, 'x') + "\r\n";
  return prefix;
}

void WriteWhole(const std::string& path, const std::string& prefix, const uint8_t* data,
                size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  WriteAll(fd, prefix.data(), prefix.size());
  WriteAll(fd, reinterpret_cast<const char*>(data), size);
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
  const uint8_t flags = size > 0 ? data[0] : 0;
  const bool atChunkEdge = (flags & 6) == 6;
  static const std::string kNoPrefix;
  const std::string& prefix = atChunkEdge ? ChunkPrefix(size > 1 ? data[1] % 62 : 0) : kNoPrefix;
  WriteWhole(fixture.path, prefix, data, size);
  lunokrai::YearFile file(fixture.path);
  Read(file);
  if ((flags & 1) != 0) {
    WriteAndReadBack(file, static_cast<uint8_t>(flags >> 3));
    Read(file);
  }
  file.Close();
  return 0;
}
