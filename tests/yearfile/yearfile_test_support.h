// Shared set-up of the year-file tests: a fixed zone, settings and clock,
// and a fresh folder per test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "astro/moment.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai::testing_support {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(LUNOKRAI_YEARFILE_FIXTURES) + "/" + name);
}

// The names in a folder, sorted: shows any temporary file left behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A new folder of the test's own in the temporary folder, named by the prefix
// and a random number; empty when none can be made.
inline std::string MakeTemporaryFolder(const std::string& prefix) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = ::testing::TempDir() + prefix + std::to_string(random());
    std::error_code error;
    if (std::filesystem::create_directory(path, error)) return path;
    if (error) return {};
  }
  return {};
}

class YearFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixEnvironment(DateTimeFields{2013, 6, 5, 7, 8, 9, 0});
    oldUmask_ = umask(022);  // a new file's permissions follow it
    folder_ = MakeTemporaryFolder("lunokrai-yearfile-");
    ASSERT_FALSE(folder_.empty());
    appDir_ = folder_ + "/";
  }
  void TearDown() override {
    SetCurrentClock({});
    umask(oldUmask_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
  std::string appDir_;  // the program's folder, ending with "/"
  mode_t oldUmask_ = 022;
};

}  // namespace lunokrai::testing_support
