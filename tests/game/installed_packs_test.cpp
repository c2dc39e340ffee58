// What the game's folder holds of a package's packs, the packs a user
// names, and the names of packs known from the shipped packages.
#include "desktop/game/installed_packs.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game::PackState;
using game_test::GameFixture;
using game_test::Manifest;

std::string Shipped(const std::string& name) { return (fs::path(ADDONS_SOURCE_DIR) / "assets" / name).string(); }

class InstalledPacksTest : public GameFixture {};

TEST_F(InstalledPacksTest, EachPackOfAPackageIsComparedWithTheInstalledOne) {
  // The shipped add-on 4: its behaviour pack and resource pack, both 1.2.0.
  InstallPack("behavior_packs", "Old", Manifest("3V Ororuz Avevu", "c5e542e3-9028-5d57-b110-a2ba10e0ace5", "data", "[1, 0, 9]"));
  InstallPack("resource_packs", "Same", Manifest("3V Ororuz Avevu Resources", "9502ACB7-2250-556D-8166-F8AA5367834A", "resources", "[1, 2, 0]"));
  const game::InstalledPacks installed(gameFolder());
  auto state = game::StateOfPackage(Shipped("4quellmarjava3dcombat.mcaddon"), installed);
  ASSERT_EQ(state.problem, "");
  ASSERT_EQ(state.packs.size(), 2u);
  for (const PackState& pack : state.packs) {
    EXPECT_EQ(pack.packageVersion, "1.2.0");
    if (pack.kind == packages::PackKind::Behavior) {
      EXPECT_EQ(pack.state, PackState::State::OlderInstalled);
      EXPECT_EQ(pack.installedVersion, "1.0.9");
      EXPECT_EQ(pack.place, "behavior_packs/Old");
    } else {
      EXPECT_EQ(pack.state, PackState::State::SameVersion);
    }
  }

  InstallPack("resource_packs", "Newer", Manifest("Interface", "3bc95d94-a133-5964-a895-9289d011fec3", "resources", "[3, 0, 0]"));
  state = game::StateOfPackage(Shipped("1quellmarjavaPCGui.mcpack"), game::InstalledPacks(gameFolder()));
  ASSERT_EQ(state.packs.size(), 1u);
  EXPECT_EQ(state.packs[0].state, PackState::State::NewerInstalled);
  state = game::StateOfPackage(Shipped("3quellmarjavaJavaCombatRP.mcpack"), game::InstalledPacks(gameFolder()));
  ASSERT_EQ(state.packs.size(), 1u);
  EXPECT_EQ(state.packs[0].state, PackState::State::NotInstalled);
  EXPECT_EQ(state.packs[0].installedVersion, "");

  EXPECT_NE(game::StateOfPackage((root() / "none.mcpack").string(), installed).problem, "");
}

TEST_F(InstalledPacksTest, APackIsNamedByUuidNameOrPlace) {
  InstallPack("behavior_packs", "VO VOD", Manifest("VO VOD", "ab000000-0000-4000-8000-000000000001", "data"));
  InstallPack("resource_packs", "VO VOD", Manifest("VO VOD", "ab000000-0000-4000-8000-000000000002", "resources"));
  InstallPack("resource_packs", "Other", Manifest("Other Pack", "ac000000-0000-4000-8000-000000000003", "resources"));
  game_test::WriteText(game() / "resource_packs" / "Broken" / "manifest.json", "{");
  const game::InstalledPacks installed(gameFolder());
  struct Case {
    const char* what;
    std::vector<std::string> uuids;
  };
  for (const Case& c : {Case{"AC000000-0000-4000-8000-000000000003", {"ac000000-0000-4000-8000-000000000003"}}, Case{"Other Pack", {"ac000000-0000-4000-8000-000000000003"}}, Case{"other pack", {"ac000000-0000-4000-8000-000000000003"}},
                        Case{"VO VOD", {"ab000000-0000-4000-8000-000000000001", "ab000000-0000-4000-8000-000000000002"}}, Case{"resource_packs/VO VOD", {"ab000000-0000-4000-8000-000000000002"}}, Case{"Broken", {}},
                        Case{"nothing", {}}}) {
    std::vector<std::string> found;
    for (const auto* entry : installed.Named(c.what)) found.push_back(entry->uuid);
    EXPECT_EQ(found, c.uuids) << c.what;
  }
}

TEST_F(InstalledPacksTest, TheShippedPackagesNameTheirPacks) {
  const auto known = game::PacksOfPackagesIn((fs::path(ADDONS_SOURCE_DIR) / "assets").string());
  const auto rp = known.find("162974ce-d0fa-5359-bdb0-412f3509d136");
  ASSERT_NE(rp, known.end());
  EXPECT_EQ(rp->second.name, "Zida Ridora Zeviv[IV]");
  EXPECT_EQ(rp->second.package, Shipped("3quellmarjavaJavaCombatRP.mcpack"));
  EXPECT_TRUE(known.contains("c5e542e3-9028-5d57-b110-a2ba10e0ace5"));
}

}  // namespace
