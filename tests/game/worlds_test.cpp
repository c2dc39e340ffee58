// The game's worlds as the world list shows them: names from levelname.txt
// or level.dat, newest first, pictures, worlds with a broken level.dat, and
// finding the world a user named.
#include "desktop/game/worlds.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game_test::GameFixture;
using game_test::WriteText;

class WorldsTest : public GameFixture {};

TEST_F(WorldsTest, WorldsAreListedNewestFirstWithTheNameTheGameShows) {
  MakeWorld("AAAAAA==", "Old World", 1600000000);
  const auto newest = MakeWorld("BBBBBB==", "My World", 1714570000);
  WriteText(newest / "world_icon.jpeg", "jpeg");
  // levelname.txt is what the game shows, first line only, trimmed.
  MakeWorld("CCCCCC==", "Inside level.dat", 1700000000, false);
  WriteText(game() / "minecraftWorlds" / "CCCCCC==" / "levelname.txt", "\xEF\xBB\xBF  Renamed \r\nsecond line");
  // Without levelname.txt the name is level.dat's.
  MakeWorld("DDDDDD==", "Only level.dat", 1650000000, false);
  // Not worlds: a folder without level.dat or levelname.txt, a hidden one, a file.
  fs::create_directories(game() / "minecraftWorlds" / "empty");
  MakeWorld(".hidden", "Hidden", 1800000000);
  WriteText(game() / "minecraftWorlds" / "notes.txt", "x");

  const auto worlds = game::ListWorlds(gameFolder());
  ASSERT_EQ(worlds.size(), 4u);
  EXPECT_EQ(worlds[0].name, "My World");
  EXPECT_EQ(worlds[0].folder, "BBBBBB==");
  EXPECT_EQ(worlds[0].lastPlayed, 1714570000);
  EXPECT_EQ(worlds[0].iconPath, (newest / "world_icon.jpeg").string());
  EXPECT_EQ(worlds[0].path, newest.string());
  EXPECT_EQ(worlds[1].name, "Renamed");
  EXPECT_EQ(worlds[1].iconPath, "");
  EXPECT_EQ(worlds[2].name, "Only level.dat");
  EXPECT_EQ(worlds[3].name, "Old World");
  for (const auto& world : worlds) EXPECT_EQ(world.problem, "") << world.name;
}

TEST_F(WorldsTest, AWorldWithABrokenLevelDatIsStillListed) {
  const auto cut = MakeWorld("cut", "Cut World", 1714570000, false);
  const auto whole = game_test::ReadText(cut / "level.dat");
  WriteText(cut / "level.dat", whole.substr(0, 12));
  // Without level.dat, only levelname.txt: never played as far as the list knows.
  const auto named = game() / "minecraftWorlds" / "named";
  WriteText(named / "levelname.txt", "Just A Name");

  const auto worlds = game::ListWorlds(gameFolder());
  ASSERT_EQ(worlds.size(), 2u);
  // The cut file has no LastPlayed: the time level.dat was written stands in.
  EXPECT_EQ(worlds[0].name, "cut");
  EXPECT_GT(worlds[0].lastPlayed, 0);
  EXPECT_EQ(worlds[0].problem, "cut short");
  EXPECT_EQ(worlds[1].name, "Just A Name");
  EXPECT_EQ(worlds[1].lastPlayed, 0);
  EXPECT_EQ(worlds[1].problem, "no level.dat");
}

TEST_F(WorldsTest, AGameWithoutWorldsHasNone) { EXPECT_TRUE(game::ListWorlds(gameFolder()).empty()); }

TEST_F(WorldsTest, AWorldIsFoundByItsFolderOrItsName) {
  MakeWorld("abc==", "My World", 3);
  MakeWorld("def==", "Twin", 2);
  MakeWorld("ghi==", "Twin", 1);
  const auto worlds = game::ListWorlds(gameFolder());
  struct Case {
    const char* asked;
    const char* folder;  // empty: not found
    const char* problem;
  };
  for (const Case& c : {Case{"abc==", "abc==", ""}, Case{"My World", "abc==", ""}, Case{"my world", "abc==", ""},
                        Case{"ghi==", "ghi==", ""},
                        Case{"Twin", "", "several worlds are called \"Twin\"; name one by its folder: def==, ghi=="},
                        Case{"Nowhere", "",
                             "no world is called \"Nowhere\"; the worlds are \"My World\" (folder abc==), \"Twin\" "
                             "(folder def==), \"Twin\" (folder ghi==)"}}) {
    const auto found = game::FindWorld(worlds, c.asked);
    EXPECT_EQ(found.world ? found.world->folder : "", c.folder) << c.asked;
    EXPECT_EQ(found.problem, c.problem) << c.asked;
  }
  EXPECT_EQ(game::FindWorld({}, "x").problem, "no world is called \"x\"; the game has no worlds");
}

}  // namespace
