// The desktop's game link on a game folder made for the test: its worlds,
// turning packs on with what they need named after the app's packages,
// the installed state of a package, refusals while the game runs, and
// starting the launcher.
#include "desktop/standins/game_link_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/game/level_dat.h"
#include "desktop/game/world_pictures.h"
#include "desktop/packages/zip_archive.h"
#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;
using game_link::PackResult;
using game_link::TurnOnResult;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

fs::path Shipped(const std::string& name) { return fs::path(ADDONS_SOURCE_DIR) / "assets" / name; }

class GameLinkTest : public RuntimeFixture {
 protected:
  GameLinkTest() {
    // The app's packages, which name what a pack needs.
    fs::copy_file(Shipped("3quellmarjavaJavaCombatRP.mcpack"), assetsDir() / "3quellmarjavaJavaCombatRP.mcpack");
    settings.game = packages::GameFolderSearch{};
    settings.game->named = game().string();
    settings.processFolder = (root() / "proc").string();
    settings.programs.path = {(root() / "bin").string()};
    settings.programs.flatpakInstallations = {};
    settings.launch = false;
    fs::create_directories(game());
  }

  fs::path root() const { return dataDir().parent_path(); }
  fs::path game() const { return root() / "com.mojang"; }

  void World(const std::string& folder, const std::string& name, long long played) const {
    const fs::path world = game() / "minecraftWorlds" / folder;
    fs::create_directories(world);
    const auto bytes = game::LevelDatBytes(name, played);
    std::ofstream(world / "level.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Pack(const std::string& kind, const std::string& package, const std::string& inside = "manifest.json") const {
    // The manifest of a shipped package, as the installer would leave it.
    const fs::path folder = game() / kind / fs::path(package).stem();
    fs::create_directories(folder);
    const auto archive = packages::ZipArchive::OpenFile(Shipped(package).string());
    for (const auto& entry : archive.entries()) {
      if (entry.name != inside) continue;
      const auto bytes = archive.Read(entry, 1 << 20);
      std::ofstream(folder / "manifest.json", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  standins::GameLinkSettings settings;
};

TEST_F(GameLinkTest, WorldsAndTurningPacksOnInOne) {
  World("w1", "My World", 1714570000);
  World("w0", "Older", 1600000000);
  standins::DesktopGameLink link(settings);
  ASSERT_TRUE(link.HasGameFolder());
  const auto worlds = link.Worlds();
  ASSERT_EQ(worlds.size(), 2u);
  EXPECT_EQ(worlds[0].name, "My World");
  EXPECT_EQ(worlds[0].id, "w1");
  EXPECT_EQ(worlds[0].lastPlayedSeconds, 1714570000);

  // The behaviour pack alone: its resource pack is not installed, and the
  // app's package that holds it is named.
  Pack("behavior_packs", "2quellmarjavaJavaCombatBP.mcpack");
  const std::string bp = "5d8c0cbe-9932-58ac-b56a-b19e546df923";
  auto result = link.TurnOnInWorld("w1", {bp});
  EXPECT_EQ(result.outcome, TurnOnResult::Outcome::NotAll);
  ASSERT_EQ(result.packs.size(), 1u);
  EXPECT_EQ(result.packs[0].result, PackResult::Result::NeedsPacks);
  ASSERT_EQ(result.packs[0].needs.size(), 1u);
  EXPECT_EQ(result.packs[0].needs[0].name, "Zida Ridora Zeviv[IV]");
  EXPECT_EQ(result.packs[0].needs[0].package, "3quellmarjavaJavaCombatRP.mcpack");
  EXPECT_TRUE(HasTrace("game on w1 " + bp));

  Pack("resource_packs", "3quellmarjavaJavaCombatRP.mcpack");
  result = link.TurnOnInWorld("w1", {bp});
  EXPECT_EQ(result.outcome, TurnOnResult::Outcome::Done) << result.detail;
  ASSERT_EQ(result.packs.size(), 2u);
  EXPECT_TRUE(result.packs[0].companion);
  EXPECT_NE(ReadFile(game() / "minecraftWorlds/w1/world_behavior_packs.json").find(bp), std::string::npos);
  EXPECT_EQ(link.TurnOnInWorld("w1", {bp}).packs[1].result, PackResult::Result::AlreadyOn);

  EXPECT_EQ(link.TurnOnInWorld("gone", {bp}).outcome, TurnOnResult::Outcome::NoSuchWorld);
  EXPECT_EQ(link.TurnOnEverywhere({bp}).packs.at(0).result, PackResult::Result::NotForPlace);
  std::ofstream(game() / "minecraftWorlds/w1/world_resource_packs.json") << "[";
  EXPECT_EQ(link.TurnOnInWorld("w1", {bp}).outcome, TurnOnResult::Outcome::ListUnusable);
  EXPECT_EQ(ReadFile(game() / "minecraftWorlds/w1/world_resource_packs.json"), "[");
}

TEST_F(GameLinkTest, NothingIsWrittenWhileTheGameRuns) {
  World("w1", "My World", 1);
  Pack("resource_packs", "1quellmarjavaPCGui.mcpack");
  standins::DesktopGameLink link(settings);
  EXPECT_FALSE(link.GameRunning());
  fs::create_directories(root() / "proc" / "900");
  std::ofstream(root() / "proc" / "900" / "cmdline", std::ios::binary) << std::string("mcpelauncher-client\0", 20);
  EXPECT_TRUE(link.GameRunning());
  EXPECT_EQ(link.TurnOnEverywhere({"3bc95d94-a133-5964-a895-9289d011fec3"}).outcome, TurnOnResult::Outcome::GameRunning);
  EXPECT_EQ(link.TurnOnInWorld("w1", {"3bc95d94-a133-5964-a895-9289d011fec3"}).outcome,
            TurnOnResult::Outcome::GameRunning);
  EXPECT_FALSE(fs::exists(game() / "minecraftpe"));
  EXPECT_FALSE(fs::exists(game() / "minecraftWorlds/w1/world_resource_packs.json"));
}

TEST_F(GameLinkTest, TheInstalledStateOfAPackage) {
  standins::DesktopGameLink link(settings);
  auto state = link.StateOfPackage(Shipped("4quellmarjava3dcombat.mcaddon").string());
  ASSERT_TRUE(state.known) << state.detail;
  ASSERT_EQ(state.packs.size(), 2u);
  EXPECT_EQ(state.packs[0].state, game_link::PackState::State::NotInstalled);
  Pack("behavior_packs", "4quellmarjava3dcombat.mcaddon", "3dcombat_BP/manifest.json");
  state = link.StateOfPackage(Shipped("4quellmarjava3dcombat.mcaddon").string());
  EXPECT_EQ(state.packs[0].state, game_link::PackState::State::SameVersion);
  EXPECT_EQ(state.packs[0].installedVersion, "1.2.0");

  settings.game->named = (root() / "nowhere").string();
  standins::DesktopGameLink without(settings);
  EXPECT_FALSE(without.HasGameFolder());
  EXPECT_TRUE(without.Worlds().empty());
  EXPECT_FALSE(without.StateOfPackage(Shipped("1quellmarjavaPCGui.mcpack").string()).known);
  EXPECT_EQ(without.TurnOnEverywhere({"x"}).outcome, TurnOnResult::Outcome::NoGame);
}

TEST_F(GameLinkTest, OpenMinecraftStartsTheLauncherWhereThereIsOne) {
  standins::DesktopGameLink link(settings);
  EXPECT_FALSE(link.CanOpenGame());
  EXPECT_FALSE(link.OpenGame());
  const fs::path launcher = root() / "bin" / "mcpelauncher-ui-qt";
  fs::create_directories(launcher.parent_path());
  std::ofstream(launcher) << "#!/bin/sh\n";
  fs::permissions(launcher, fs::perms::owner_all);
  EXPECT_TRUE(link.CanOpenGame());
  EXPECT_TRUE(link.OpenGame());
  EXPECT_TRUE(HasTrace("game open " + launcher.string()));
}

}  // namespace

namespace {

// What a package needs and does not hold: named after the app's packages,
// and installed or not as the game's folder says (at the version asked
// for); none for a package that holds all it needs, or cannot be read.
TEST_F(GameLinkTest, WhatAPackageNeedsAndWhetherTheGameHasIt) {
  standins::DesktopGameLink link(settings);
  auto needs = link.PackageNeeds(Shipped("2quellmarjavaJavaCombatBP.mcpack").string());
  ASSERT_EQ(needs.size(), 1u);
  EXPECT_EQ(needs[0].uuid, "162974ce-d0fa-5359-bdb0-412f3509d136");
  EXPECT_EQ(needs[0].name, "Zida Ridora Zeviv[IV]");
  EXPECT_EQ(needs[0].package, "3quellmarjavaJavaCombatRP.mcpack");
  EXPECT_EQ(needs[0].version, "1.1.0");
  EXPECT_FALSE(needs[0].installed);

  Pack("resource_packs", "3quellmarjavaJavaCombatRP.mcpack");
  EXPECT_TRUE(link.PackageNeeds(Shipped("2quellmarjavaJavaCombatBP.mcpack").string()).at(0).installed);
  // An older one than asked for does not count.
  std::ofstream(game() / "resource_packs/3quellmarjavaJavaCombatRP/manifest.json")
      << R"({"format_version": 2, "header": {"name": "Old", "uuid": "162974ce-d0fa-5359-bdb0-412f3509d136",)"
      << R"( "version": [1, 0, 0]}, "modules": [{"type": "resources", "uuid": "1e7ef28b-7706-5e63-be9c-000000000001",)"
      << R"( "version": [1, 0, 0]}]})";
  EXPECT_FALSE(link.PackageNeeds(Shipped("2quellmarjavaJavaCombatBP.mcpack").string()).at(0).installed);

  EXPECT_TRUE(link.PackageNeeds(Shipped("4quellmarjava3dcombat.mcaddon").string()).empty())
      << "its two packs need only each other";
  EXPECT_TRUE(link.PackageNeeds((root() / "none.mcpack").string()).empty());
}

// A world's picture is given as a PNG the screens can draw: the game's
// JPEG decoded (at a fraction of its size when it is large), a damaged one
// given as none.
TEST_F(GameLinkTest, WorldPicturesAreGivenAsPngFiles) {
  World("w1", "Pictured", 2);
  World("w2", "Damaged", 1);
  const int width = 1200, height = 675;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 90);
  ASSERT_TRUE(game::WriteJpeg((game() / "minecraftWorlds/w1/world_icon.jpeg").string(), width, height, rgb));
  std::ofstream(game() / "minecraftWorlds/w2/world_icon.jpeg", std::ios::binary) << "\xFF\xD8\xFF\xE0 cut";
  standins::DesktopGameLink link(settings);
  const auto worlds = link.Worlds();
  ASSERT_EQ(worlds.size(), 2u);
  ASSERT_FALSE(worlds[0].picturePath.empty());
  const std::string png = ReadFile(worlds[0].picturePath);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 300u) << "decoded at a quarter";
  EXPECT_EQ(be32(20), 169u);
  EXPECT_EQ(worlds[1].picturePath, "");
  EXPECT_EQ(link.Worlds()[0].picturePath, worlds[0].picturePath) << "a picture unchanged is not made again";
}

}  // namespace
