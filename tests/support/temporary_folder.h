// Лунокрай tests — a fresh, empty folder of the test's own, made the same way
// on every platform (mkdtemp is POSIX's alone).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace lunokrai {

// Makes STEM-XXXXXX in the tests' temporary folder and gives its path
// (without a trailing separator); an empty text when no folder could be made.
// The folder is made by this call, never an existing one reused.
inline std::string MakeTemporaryFolder(const std::string& stem) {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + "-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const std::string path = ::testing::TempDir() + name;
    std::error_code error;
    if (std::filesystem::create_directory(path, error)) return path;
    if (error) return {};
  }
  return {};
}

}  // namespace lunokrai
