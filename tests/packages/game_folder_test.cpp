// Finding the game's folder: the folder the user names, else the community
// launcher's folder, native before Flatpak; a folder counts when it exists.
#include "desktop/packages/game_folder.h"

#include <gtest/gtest.h>

#include "package_fixture.h"

namespace {

using namespace package_test;
using packages::FindGameFolder;
using packages::GameFolderSearch;

class GameFolderTest : public PackageFixture {
 protected:
  GameFolderSearch Search(std::string named = {}) {
    GameFolderSearch search;
    search.named = std::move(named);
    search.namedBy = "game.folder";
    search.home = (root() / "home").string();
    return search;
  }
  fs::path Native() const { return root() / "home/.local/share/mcpelauncher/games/com.mojang"; }
  fs::path Flatpak() const { return root() / "home/.var/app/io.mrarm.mcpelauncher/data/mcpelauncher/games/com.mojang"; }
};

TEST_F(GameFolderTest, NoneWithoutAnyOfTheFolders) {
  const auto folder = FindGameFolder(Search());
  EXPECT_FALSE(folder.exists());
  ASSERT_EQ(folder.lookedAt.size(), 2u);
  EXPECT_NE(folder.NotFoundText().find(Native().string()), std::string::npos);
  EXPECT_NE(folder.NotFoundText().find(Flatpak().string()), std::string::npos);
}

TEST_F(GameFolderTest, TheFlatpakFolderIsFound) {
  fs::create_directories(Flatpak());
  const auto folder = FindGameFolder(Search());
  EXPECT_EQ(folder.path, Flatpak().string());
  EXPECT_EQ(folder.found, "the community launcher's Flatpak");
}

TEST_F(GameFolderTest, TheNativeLauncherComesBeforeTheFlatpak) {
  fs::create_directories(Flatpak());
  fs::create_directories(Native());
  const auto folder = FindGameFolder(Search());
  EXPECT_EQ(folder.path, Native().string());
  EXPECT_EQ(folder.found, "the community launcher");
}

TEST_F(GameFolderTest, XdgDataHomeMovesTheNativeFolderWhenItIsAbsolute) {
  const fs::path elsewhere = root() / "xdg/mcpelauncher/games/com.mojang";
  fs::create_directories(elsewhere);
  fs::create_directories(Native());
  auto search = Search();
  search.xdgDataHome = (root() / "xdg").string();
  EXPECT_EQ(FindGameFolder(search).path, elsewhere.string());
  // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
  search.xdgDataHome = "relative/xdg";
  EXPECT_EQ(FindGameFolder(search).path, Native().string());
}

TEST_F(GameFolderTest, ANamedFolderIsTheOnlyOneLookedAt) {
  fs::create_directories(Native());
  const fs::path windows = root() / "Minecraft Bedrock/Users/Shared/games/com.mojang";
  EXPECT_FALSE(FindGameFolder(Search(windows.string())).exists()) << "a named folder must exist";
  EXPECT_NE(FindGameFolder(Search(windows.string())).NotFoundText().find("game.folder"), std::string::npos);
  fs::create_directories(windows);
  const auto folder = FindGameFolder(Search(windows.string()));
  EXPECT_EQ(folder.path, windows.string());
  EXPECT_EQ(folder.found, "game.folder");
}

TEST_F(GameFolderTest, AFileIsNoFolder) {
  fs::create_directories(Native().parent_path());
  MakeRaw("home/.local/share/mcpelauncher/games/com.mojang", "");
  EXPECT_FALSE(FindGameFolder(Search()).exists());
}

}  // namespace
