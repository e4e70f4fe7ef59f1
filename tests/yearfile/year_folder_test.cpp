// Where the year files live: beside a portable program, in the user's data
// folder for an installed one, and that folder made for the user.
#include "yearfile/year_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace lunokrai {
namespace {

namespace fs = std::filesystem;

// An environment of the test's own: only the variables given are set.
EnvironmentReader Environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

class YearFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/year_folder_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A program folder with the installation's marker where the program looks.
  std::string InstalledProgramFolder() {
    const std::string bin = root_ + "/usr/bin";
    fs::create_directories(bin);
    const std::string marker = InstalledMarkerPath(bin);
    fs::create_directories(fs::path(marker).parent_path());
    std::ofstream(marker) << "installed\n";
    return bin;
  }

  std::string root_;
};

TEST_F(YearFolderTest, TheMarkerLiesInTheDataFolderOfTheGnuDirectories) {
  EXPECT_EQ(InstalledMarkerPath("/opt/x/bin"), "/opt/x/bin/../share/lunokrai/installed");
  EXPECT_EQ(InstalledMarkerPath("/opt/x/bin/"), "/opt/x/bin/../share/lunokrai/installed");
}

TEST_F(YearFolderTest, AProgramWithoutTheMarkerKeepsItsYearFilesBesideItself) {
  const std::string bin = root_ + "/build/app";
  fs::create_directories(bin);
  const auto env = Environment({{"HOME", root_ + "/home"}, {"XDG_DATA_HOME", root_ + "/data"}});
  const YearFolder folder = ChooseYearFolder(bin, env);
  EXPECT_EQ(folder.Path, bin + "/");
  EXPECT_FALSE(folder.InDataFolder);
  // A folder, or a link to nothing, at the marker's place is no marker.
  fs::create_directories(InstalledMarkerPath(bin));
  EXPECT_FALSE(ChooseYearFolder(bin, env).InDataFolder);
  fs::remove(InstalledMarkerPath(bin));
  fs::create_symlink(root_ + "/nothing", InstalledMarkerPath(bin));
  EXPECT_FALSE(ChooseYearFolder(bin, env).InDataFolder);
  EXPECT_FALSE(fs::exists(root_ + "/home"));
  EXPECT_FALSE(fs::exists(root_ + "/data"));
}

TEST_F(YearFolderTest, AnInstalledProgramKeepsThemInTheUsersDataFolder) {
  const std::string bin = InstalledProgramFolder();
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  const Case table[] = {
      {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/x/home"}}, "/x/data/lunokrai/"},
      {{{"XDG_DATA_HOME", "/x/data/"}, {"HOME", "/x/home"}}, "/x/data/lunokrai/"},
      // Unset, empty or relative: $HOME/.local/share, as the XDG rules say.
      {{{"HOME", "/x/home"}}, "/x/home/.local/share/lunokrai/"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/x/home/"}}, "/x/home/.local/share/lunokrai/"},
      {{{"XDG_DATA_HOME", "data"}, {"HOME", "/x/home"}}, "/x/home/.local/share/lunokrai/"},
  };
  for (const Case& c : table) {
    const YearFolder folder = ChooseYearFolder(bin, Environment(c.env));
    EXPECT_EQ(folder.Path, c.expected);
    EXPECT_TRUE(folder.InDataFolder);
  }
  EXPECT_FALSE(fs::exists("/x"));  // choosing makes nothing
}

TEST_F(YearFolderTest, WithoutAUsableHomeVariableTheAccountsHomeFolderCounts) {
  const std::string bin = InstalledProgramFolder();
  const std::string accountHome = getpwuid(geteuid())->pw_dir;
  for (const auto& env : {Environment({}), Environment({{"HOME", ""}}), Environment({{"HOME", "home"}})}) {
    const YearFolder folder = ChooseYearFolder(bin, env);
    EXPECT_EQ(folder.Path, accountHome + (accountHome.ends_with('/') ? "" : "/") + ".local/share/lunokrai/");
    EXPECT_TRUE(folder.InDataFolder);
  }
}

TEST_F(YearFolderTest, TheRuleHoldsWhereverTheTreeIsCopiedOrLinked) {
  // The same tree under another prefix (or DESTDIR), reached through a link.
  const std::string bin = InstalledProgramFolder();
  fs::create_directory_symlink(root_ + "/usr", root_ + "/elsewhere");
  const auto env = Environment({{"XDG_DATA_HOME", "/x/data"}});
  EXPECT_TRUE(ChooseYearFolder(root_ + "/elsewhere/bin", env).InDataFolder);
  EXPECT_TRUE(ChooseYearFolder(bin, env).InDataFolder);
}

TEST_F(YearFolderTest, MakeFolderMakesEveryMissingFolderForTheUserWithMode0700) {
  for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
    SCOPED_TRACE(mask);
    const mode_t previous = umask(mask);
    const std::string top = root_ + "/made" + std::to_string(mask);
    const std::string folder = top + "/.local/share/lunokrai/";
    EXPECT_TRUE(MakeFolder(folder));
    umask(previous);
    for (const std::string& made : {top, top + "/.local", top + "/.local/share", folder}) {
      struct stat info {};
      ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
      EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
      EXPECT_EQ(info.st_uid, geteuid()) << made;
      EXPECT_EQ(info.st_mode & 07777, 0700 & ~mask) << made;
    }
    EXPECT_TRUE(MakeFolder(folder));  // already there
  }
}

TEST_F(YearFolderTest, MakeFolderLeavesExistingFoldersAsTheyAre) {
  const std::string shared = root_ + "/shared";
  fs::create_directory(shared);
  chmod(shared.c_str(), 0755);
  EXPECT_TRUE(MakeFolder(shared + "/lunokrai"));
  struct stat info {};
  ASSERT_EQ(stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755);
}

TEST_F(YearFolderTest, MakeFolderFailsWhereAFileStandsInTheWay) {
  // A regular file on the way: nothing can be made below it, not even by root.
  std::ofstream(root_ + "/file") << "x";
  EXPECT_FALSE(MakeFolder(root_ + "/file"));
  EXPECT_FALSE(MakeFolder(root_ + "/file/lunokrai/"));
  EXPECT_FALSE(MakeFolder(""));
}

}  // namespace
}  // namespace lunokrai
