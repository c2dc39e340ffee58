// Installing into a game folder: where each pack lands, replacing an
// installed copy whole, keeping a newer one, refusing bad packages without
// a trace, and a process killed at any step of an install.
#include "desktop/packages/pack_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "package_fixture.h"

namespace {

using namespace package_test;
using packages::InstallPackage;
using packages::InstallReport;
using packages::PackOutcome;

class InstallerTest : public PackageFixture {
 protected:
  InstallerTest() { fs::create_directories(Game()); }
  fs::path Game() const { return root() / "com.mojang"; }

  // A resource pack "Look" of the given version whose files say which copy
  // they belong to.
  fs::path LookPack(const std::string& version, const std::string& mark) {
    ZipBuilder zip;
    zip.Manifest("", "Look", "u-look", "resources", version)
        .File("textures/a.txt", "a " + mark)
        .File("textures/" + mark + ".txt", mark);
    return Make("look-" + mark + ".mcpack", zip);
  }
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(InstallerTest, TheAddOnsPacksLandOnceEachAlsoWhenInstalledTwice) {
  const auto addon = ShippedPackage("4quellmarjava3dcombat.mcaddon").string();
  const auto first = InstallPackage(addon, Game().string());
  ASSERT_EQ(first.result, InstallReport::Result::Installed) << first.detail;
  ASSERT_EQ(first.packs.size(), 2u);
  for (const auto& pack : first.packs) EXPECT_EQ(pack.status, PackOutcome::Status::Installed) << pack.name;

  const auto second = InstallPackage(addon, Game().string());
  ASSERT_EQ(second.result, InstallReport::Result::Installed) << second.detail;
  for (const auto& pack : second.packs) EXPECT_EQ(pack.status, PackOutcome::Status::Replaced) << pack.name;

  ASSERT_EQ(Entries(Game() / "behavior_packs").size(), 1u);
  ASSERT_EQ(Entries(Game() / "resource_packs").size(), 1u);
  const fs::path bp = Game() / "behavior_packs" / Entries(Game() / "behavior_packs")[0];
  const fs::path rp = Game() / "resource_packs" / Entries(Game() / "resource_packs")[0];
  EXPECT_TRUE(fs::is_regular_file(bp / "manifest.json"));
  EXPECT_TRUE(fs::is_regular_file(rp / "manifest.json"));
  EXPECT_NE(ReadText(bp / "manifest.json").find("\"data\""), std::string::npos);
  EXPECT_NE(ReadText(rp / "manifest.json").find("\"resources\""), std::string::npos);
  EXPECT_FALSE(fs::exists(Game() / "skin_packs")) << "no folder is made that nothing goes into";

  const auto listed = packages::ListInstalled(Game().string());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].kind, packages::PackKind::Behavior);
  EXPECT_EQ(listed[1].kind, packages::PackKind::Resources);
  for (const auto& entry : listed) {
    EXPECT_TRUE(entry.problem.empty()) << entry.problem;
    EXPECT_FALSE(entry.uuid.empty());
  }
}

TEST_F(InstallerTest, ReplacingTakesTheNewCopyWhole) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto report = InstallPackage(LookPack("[1, 1, 0]", "new").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
  ASSERT_EQ(report.packs.size(), 1u);
  EXPECT_EQ(report.packs[0].status, PackOutcome::Status::Replaced);
  EXPECT_EQ(report.packs[0].version, "1.1.0");
  EXPECT_EQ(report.packs[0].place, "resource_packs/Look");
  const fs::path look = Game() / "resource_packs/Look";
  EXPECT_EQ(Entries(look / "textures"), (std::vector<std::string>{"a.txt", "new.txt"})) << "no file of the old copy stays";
  EXPECT_EQ(Entries(Game() / "resource_packs"), std::vector<std::string>{"Look"});
}

TEST_F(InstallerTest, AnInstalledNewerVersionIsKept) {
  ASSERT_EQ(InstallPackage(LookPack("[2, 0, 0]", "newer").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto before = Snapshot(Game());
  const auto report = InstallPackage(LookPack("\"1.5.0\"", "older").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
  ASSERT_EQ(report.packs.size(), 1u);
  EXPECT_EQ(report.packs[0].status, PackOutcome::Status::KeptNewer);
  EXPECT_EQ(report.packs[0].version, "2.0.0");
  EXPECT_EQ(report.packs[0].offeredVersion, "1.5.0");
  EXPECT_EQ(Snapshot(Game()), before);
}

TEST_F(InstallerTest, APackOfTheSameUuidIsFoundUnderAnyFolderName) {
  ZipBuilder byHand;
  byHand.Manifest("", "Look", "u-look", "resources").File("mine.txt", "unpacked by hand");
  fs::create_directories(Game() / "resource_packs/my look");
  // What a user who unpacked by hand has: another folder name.
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  fs::rename(Game() / "resource_packs/Look", Game() / "resource_packs/Hand Made");
  const auto report = InstallPackage(LookPack("[1, 0, 1]", "new").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed);
  EXPECT_EQ(report.packs[0].place, "resource_packs/Hand Made");
  EXPECT_EQ(Entries(Game() / "resource_packs"), (std::vector<std::string>{"Hand Made", "my look"}));
}

TEST_F(InstallerTest, AnotherPacksFolderOfTheSameNameIsLeftAlone) {
  fs::create_directories(Game() / "resource_packs/Look");
  MakeRaw("com.mojang/resource_packs/Look/manifest.json",
          ZipBuilder::ManifestText("Look", "u-someone-else", "resources"));
  const auto report = InstallPackage(LookPack("[1, 0, 0]", "mine").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed);
  EXPECT_EQ(report.packs[0].place, "resource_packs/Look u-look");
  EXPECT_NE(ReadText(Game() / "resource_packs/Look/manifest.json").find("u-someone-else"), std::string::npos);
}

TEST_F(InstallerTest, ARefusedPackageChangesNothing) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto before = Snapshot(root());
  struct Case {
    const char* name;
    std::function<void(ZipBuilder&)> add;
  };
  for (const Case& c : {Case{"escaping", [](ZipBuilder& z) { z.File("../../outside.txt", "x"); }},
                        Case{"link", [](ZipBuilder& z) { z.Special("textures/link", "/etc", S_IFLNK | 0777); }},
                        Case{"bad manifest", [](ZipBuilder& z) { z.File("Other/manifest.json", "nope"); }}}) {
    ZipBuilder zip;
    zip.Manifest("RP/", "Look", "u-look", "resources", "[3, 0, 0]").File("RP/textures/a.txt", "would replace");
    zip.Manifest("BP/", "Logic", "u-logic", "data");
    c.add(zip);
    const fs::path package = Make(std::string("bad-") + std::to_string(before.size()) + ".mcpack", zip);
    const auto report = InstallPackage(package.string(), Game().string());
    EXPECT_EQ(report.result, InstallReport::Result::Refused) << c.name;
    EXPECT_FALSE(report.detail.empty());
    fs::remove(package);
    EXPECT_EQ(Snapshot(root()), before) << c.name;
  }
}

TEST_F(InstallerTest, AFailedWriteTakesBackWhatItMade) {
  ZipBuilder zip;
  zip.Manifest("RP/", "Look", "u-look", "resources").Manifest("BP/", "Logic", "u-logic", "data");
  const fs::path package = Make("two.mcaddon", zip);
  fs::create_directories(Game() / "resource_packs");
  // The behaviour pack folder cannot be made: its name is taken by a file.
  MakeRaw("com.mojang/behavior_packs", "not a folder");
  const auto before = Snapshot(Game());
  const auto report = InstallPackage(package.string(), Game().string());
  EXPECT_EQ(report.result, InstallReport::Result::Failed);
  EXPECT_FALSE(report.detail.empty());
  EXPECT_EQ(Snapshot(Game()), before);
}

TEST_F(InstallerTest, LeftoversOfAnInterruptedInstallAreCleaned) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto installed = Snapshot(Game());
  fs::create_directories(Game() / "resource_packs/.addons-staging.Look/textures");
  // An old copy moved aside, whose place is empty: it is put back.
  fs::rename(Game() / "resource_packs/Look", Game() / "resource_packs/.addons-old.Look");
  EXPECT_EQ(packages::CleanLeftovers(Game().string()), 2);
  EXPECT_EQ(Snapshot(Game()), installed);
}


TEST_F(InstallerTest, RemovingTakesOnlyThatPackAndLeavesNothingHalf) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  ASSERT_EQ(InstallPackage(ShippedPackage("1quellmarjavaPCGui.mcpack").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto before = Entries(Game() / "resource_packs");
  ASSERT_EQ(before.size(), 2u);
  EXPECT_THROW(packages::RemovePack(Game().string(), "resource_packs/Nothing"), std::runtime_error);
  EXPECT_THROW(packages::RemovePack(Game().string(), "resource_packs/../resource_packs/Look"), std::runtime_error);
  EXPECT_EQ(Entries(Game() / "resource_packs"), before);

  packages::RemovePack(Game().string(), "resource_packs/Look");
  EXPECT_EQ(Entries(Game() / "resource_packs").size(), 1u);
  EXPECT_FALSE(fs::exists(Game() / "resource_packs/Look"));
  // A removal killed after moving the pack out of sight is finished by the
  // next listing, never put back.
  fs::rename(Game() / "resource_packs" / Entries(Game() / "resource_packs")[0],
             Game() / "resource_packs/.addons-staging.Interface");
  EXPECT_TRUE(packages::ListInstalled(Game().string()).empty());
  EXPECT_TRUE(Entries(Game() / "resource_packs").empty());
}

// Runs an install in a child process that ends itself, as a kill would,
// right after step `killAt`; true when the install finished first.
bool InstallKilledAfterStep(const fs::path& package, const fs::path& game, int killAt, bool exchange) {
  const pid_t child = fork();
  if (child == 0) {
    int steps = 0;
    packages::InstallOptions options;
    options.allowExchange = exchange;
    options.afterStep = [&] {
      if (++steps == killAt) _exit(9);
    };
    InstallPackage(package.string(), game.string(), options);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(InstallerTest, AKillAtAnyStepLeavesTheOldOrTheNewPack) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "swap in one step" : "move aside first");
    const fs::path oldPackage = LookPack("[1, 0, 0]", "old");
    const fs::path newPackage = LookPack("[1, 1, 0]", "new");
    fs::remove_all(Game());
    fs::create_directories(Game());
    ASSERT_EQ(InstallPackage(oldPackage.string(), Game().string()).result, InstallReport::Result::Installed);
    const auto oldTree = Snapshot(Game());
    ASSERT_EQ(InstallPackage(newPackage.string(), Game().string()).result, InstallReport::Result::Installed);
    const auto newTree = Snapshot(Game());

    bool finished = false;
    int killAt = 1;
    for (; !finished && killAt < 50; ++killAt) {
      fs::remove_all(Game());
      fs::create_directories(Game());
      ASSERT_EQ(InstallPackage(oldPackage.string(), Game().string()).result, InstallReport::Result::Installed);
      finished = InstallKilledAfterStep(newPackage, Game(), killAt, exchange);
      if (exchange) {
        // What the game sees, hidden leftovers aside, is one whole copy at
        // every moment. (Moving aside first leaves a moment without the
        // pack, which the next start ends by putting the old copy back.)
        auto visible = Snapshot(Game());
        std::erase_if(visible, [](const auto& item) { return item.first.find("/.addons-") != std::string::npos; });
        EXPECT_TRUE(visible == oldTree || visible == newTree) << "killed after step " << killAt;
      }
      // The next start finishes the job: no leftovers, still one whole copy.
      packages::CleanLeftovers(Game().string());
      const auto cleaned = Snapshot(Game());
      EXPECT_TRUE(cleaned == oldTree || cleaned == newTree) << "cleaned after a kill at step " << killAt;
    }
    EXPECT_TRUE(finished) << "the install ends within its steps";
    EXPECT_GT(killAt, 3) << "the install was cut at several steps";
  }
}

TEST(FolderNameTest, IsThePacksNameMadeSafe) {
  struct Case {
    const char* name;
    const char* folder;
  };
  for (const Case& c : {Case{"Dede Vevuvo Rodaz[UR]", "Dede Vevuvo Rodaz[UR]"}, Case{"§aGreen §lPack", "Green Pack"},
                        Case{"a/b\\c:d", "a_b_c_d"}, Case{"..", "u-1"}, Case{".hidden", "hidden"},
                        Case{"Боевой набор", "Боевой набор"}, Case{"", "u-1"}}) {
    EXPECT_EQ(packages::FolderNameFor(c.name, "u-1"), c.folder) << c.name;
  }
}

}  // namespace
