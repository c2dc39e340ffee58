// Finding the launcher's programs on a PATH and Flatpak installations made
// for the test, and the commands that start the launcher and hand a
// package to the running game.
#include "desktop/game/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game::Command;
using game_test::GameFixture;
using game_test::WriteText;

class LauncherTest : public GameFixture {
 protected:
  LauncherTest() {
    search_.path = {(root() / "bin1").string(), (root() / "bin2").string()};
    search_.flatpakInstallations = {(root() / "user-flatpak").string(), (root() / "system-flatpak").string()};
  }

  std::string Program(const std::string& folder, const std::string& name, bool executable = true) const {
    const fs::path path = root() / folder / name;
    WriteText(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    return path.string();
  }
  void InstallFlatpak(const std::string& installation) const {
    fs::create_directories(root() / installation / "app" / game::kFlatpakApp / "current");
  }

  game::ProgramSearch search_;
};

TEST_F(LauncherTest, OpenMinecraftStartsTheNativeLauncherElseTheFlatpak) {
  EXPECT_FALSE(game::LauncherCommand(search_));
  // Flatpak's app folder without the flatpak program is no launcher.
  InstallFlatpak("system-flatpak");
  EXPECT_FALSE(game::LauncherCommand(search_));
  const std::string flatpak = Program("bin2", "flatpak");
  auto command = game::LauncherCommand(search_);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->argv, (std::vector<std::string>{flatpak, "run", "io.mrarm.mcpelauncher"}));
  EXPECT_EQ(command->what, "the launcher's Flatpak");

  Program("bin1", "mcpelauncher-ui-qt", false);  // not executable: not a program
  EXPECT_EQ(game::LauncherCommand(search_)->argv.front(), flatpak);
  const std::string native = Program("bin2", "mcpelauncher-ui-qt");
  command = game::LauncherCommand(search_);
  EXPECT_EQ(command->argv, std::vector<std::string>{native});
  EXPECT_EQ(command->what, "the launcher");
}

TEST_F(LauncherTest, APackageGoesToTheRunningGameThroughItsOwnClient) {
  const std::string package = "/home/u/VO VOD.mcpack";
  game::RunningGame native{12, "/nowhere/mcpelauncher-client", false};
  EXPECT_FALSE(game::ImportCommand(search_, native, package));
  const std::string onPath = Program("bin2", "mcpelauncher-client");
  EXPECT_EQ(game::ImportCommand(search_, native, package)->argv, (std::vector<std::string>{onPath, package}));
  // The running game's own program is taken where it exists (an AppImage's).
  const std::string own = Program("appimage/usr/bin", "mcpelauncher-client");
  native.program = own;
  EXPECT_EQ(game::ImportCommand(search_, native, package)->argv, (std::vector<std::string>{own, package}));

  const game::RunningGame sandboxed{13, "/app/bin/mcpelauncher-client", true};
  EXPECT_FALSE(game::ImportCommand(search_, sandboxed, package));
  const std::string flatpak = Program("bin1", "flatpak");
  EXPECT_EQ(game::ImportCommand(search_, sandboxed, package)->argv,
            (std::vector<std::string>{flatpak, "run", "--command=mcpelauncher-client", "--file-forwarding",
                                      "io.mrarm.mcpelauncher", "@@", package, "@@"}));
}

TEST_F(LauncherTest, TheImportTakesOnlyAbsolutePackagePathsWithoutAmpersands) {
  struct Case {
    const char* path;
    const char* problem;
  };
  for (const Case& c : {Case{"/a/b.mcpack", ""}, Case{"/a/b.mcaddon", ""}, Case{"b.mcpack", "the path is not absolute"},
                        Case{"/a&b/c.mcpack", "the path holds \"&\""},
                        Case{"/a/b.zip", "the file does not end in .mcpack or .mcaddon"},
                        Case{"/a/b.MCPACK", "the file does not end in .mcpack or .mcaddon"}}) {
    EXPECT_EQ(game::ImportProblem(c.path), c.problem) << c.path;
  }
}

}  // namespace
