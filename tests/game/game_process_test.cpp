// Finding the running game in a process folder made for the test: the
// client native or in the Flatpak, under its other names, and the
// processes that are not a running game.
#include "desktop/game/game_process.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game_test::GameFixture;
using game_test::WriteText;

class GameProcessTest : public GameFixture {
 protected:
  fs::path proc() const { return root() / "proc"; }

  // A process with this command line (arguments separated by NUL).
  fs::path Process(long pid, const std::vector<std::string>& arguments) const {
    std::string line;
    for (const std::string& argument : arguments) line += argument + '\0';
    const fs::path folder = proc() / std::to_string(pid);
    WriteText(folder / "cmdline", line);
    return folder;
  }
};

TEST_F(GameProcessTest, OnlyAGameClientCounts) {
  Process(1, {"/sbin/init"});
  Process(20, {"bash", "-c", "mcpelauncher-client"});
  Process(30, {"/usr/bin/mcpelauncher-ui-qt"});
  Process(31, {"/usr/bin/mcpelauncher-clientx"});
  // The client handing a file to a running game is not the game.
  Process(40, {"/usr/bin/mcpelauncher-client", "/tmp/pack.mcpack"});
  fs::create_directories(proc() / "self");
  WriteText(proc() / "uptime", "1 1");
  // A kernel thread has an empty command line.
  Process(50, {});
  EXPECT_FALSE(game::FindRunningGame(proc().string()));
  EXPECT_FALSE(game::FindRunningGame((root() / "no-such-folder").string()));
}

TEST_F(GameProcessTest, TheNativeClientAndTheFlatpaksAreFound) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool flatpakInfo;
    bool flatpak;
  };
  for (const Case& c : {Case{"native", {"/usr/bin/mcpelauncher-client", "-dg", "/games/1.26"}, false, false},
                        Case{"by name alone", {"mcpelauncher-client"}, false, false},
                        Case{"another processor's build", {"/opt/mcpelauncher-client-arm64-v8a"}, false, false},
                        Case{"flatpak", {"/app/bin/mcpelauncher-client", "-dg", "/x"}, true, true},
                        Case{"flatpak seen by its path", {"/app/bin/mcpelauncher-client"}, false, true}}) {
    fs::remove_all(proc());
    Process(7, {"/bin/sh"});
    const fs::path game = Process(4242, c.arguments);
    if (c.flatpakInfo) WriteText(game / "root" / ".flatpak-info", "[Application]\nname=io.mrarm.mcpelauncher\n");
    const auto found = game::FindRunningGame(proc().string());
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(found->pid, 4242) << c.what;
    EXPECT_EQ(found->program, c.arguments.front()) << c.what;
    EXPECT_EQ(found->flatpak, c.flatpak) << c.what;
  }
}

TEST_F(GameProcessTest, AProcessThatRewroteItsCommandLineIsKnownByItsProgram) {
  const fs::path game = Process(99, {"Minecraft"});
  fs::create_symlink("/usr/bin/mcpelauncher-client", game / "exe");
  const auto found = game::FindRunningGame(proc().string());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->program, "/usr/bin/mcpelauncher-client");
}

}  // namespace
