// Installing into a game folder: where each pack lands, replacing an
// installed copy whole, keeping a newer one, one copy per uuid, refusing bad
// packages without a trace, leftovers of interrupted installs, and taking
// turns under the game folder's lock.
#include "desktop/packages/pack_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "desktop/packages/folder_lock.h"
#include "installer_fixture.h"

namespace {

using namespace package_test;
using packages::InstallPackage;
using packages::InstallReport;
using packages::PackOutcome;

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
  EXPECT_NE(ReadText(bp / "manifest.json").find("\"data\""), std::string::npos);
  EXPECT_NE(ReadText(rp / "manifest.json").find("\"resources\""), std::string::npos);
  EXPECT_FALSE(fs::exists(Game() / "skin_packs")) << "no folder is made that nothing goes into";
  EXPECT_EQ(Entries(Game()), (std::vector<std::string>{"behavior_packs", "resource_packs"})) << "no journal is left";

  packages::Installer installer(Game().string());
  const auto listed = installer.Index().packs();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->kind, packages::PackKind::Behavior);
  EXPECT_EQ(listed[1]->kind, packages::PackKind::Resources);
  EXPECT_EQ(installer.Index().Find(first.packs[0].uuid).size(), 1u);
  EXPECT_TRUE(installer.Index().unusable().empty());
}

TEST_F(InstallerTest, ReplacingTakesTheNewCopyWholeEitherWay) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchanged in one step" : "moved aside first");
    fs::remove_all(Game());
    fs::create_directories(Game());
    ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
              InstallReport::Result::Installed);
    packages::InstallOptions options;
    options.allowExchange = exchange;
    const auto report = InstallPackage(LookPack("[1, 1, 0]", "new").string(), Game().string(), options);
    ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
    ASSERT_EQ(report.packs.size(), 1u);
    EXPECT_EQ(report.packs[0].status, PackOutcome::Status::Replaced);
    EXPECT_EQ(report.packs[0].version, "1.1.0");
    EXPECT_EQ(report.packs[0].place, "resource_packs/Look");
    const fs::path look = Game() / "resource_packs/Look";
    EXPECT_EQ(Entries(look / "textures"), (std::vector<std::string>{"a.txt", "new.txt"})) << "no file of the old copy stays";
    EXPECT_EQ(Entries(Game() / "resource_packs"), std::vector<std::string>{"Look"});
  }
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
  fs::create_directories(Game() / "resource_packs/my look");
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  // What a user who unpacked by hand has: another folder name.
  fs::rename(Game() / "resource_packs/Look", Game() / "resource_packs/Hand Made");
  const auto report = InstallPackage(LookPack("[1, 0, 1]", "new").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed);
  EXPECT_EQ(report.packs[0].place, "resource_packs/Hand Made");
  EXPECT_EQ(Entries(Game() / "resource_packs"), (std::vector<std::string>{"Hand Made", "my look"}));
}

TEST_F(InstallerTest, AnotherPacksFolderOfTheSameNameIsLeftAlone) {
  fs::create_directories(Game() / "resource_packs/Look");
  MakeRaw("com.mojang/resource_packs/Look/manifest.json", ZipBuilder::ManifestText("Look", U("someone"), "resources"));
  const auto report = InstallPackage(LookPack("[1, 0, 0]", "mine").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed);
  EXPECT_EQ(report.packs[0].place, "resource_packs/Look " + U("look").substr(0, 8));
  EXPECT_NE(ReadText(Game() / "resource_packs/Look/manifest.json").find(U("someone")), std::string::npos);
}

TEST_F(InstallerTest, AFolderNameOfAnyLengthCanBeReplaced) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const std::string longName(250, 'L');
  fs::rename(Game() / "resource_packs/Look", Game() / "resource_packs" / longName);
  const auto report = InstallPackage(LookPack("[1, 0, 1]", "new").string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
  EXPECT_EQ(report.packs[0].status, PackOutcome::Status::Replaced);
  EXPECT_TRUE(fs::exists(Game() / "resource_packs" / longName / "textures/new.txt"));
}

TEST_F(InstallerTest, OneUuidHasOneCopy) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> installed;  // folder: kind of manifest, version
    std::string offeredType;
    std::string offeredVersion;
    PackOutcome::Status status;
    std::string place;
    std::vector<std::string> removed;
  };
  const std::vector<Case> cases = {
      {"installed as a resource pack, offered with a data module",
       {{"resource_packs/Look", "resources [1, 0, 0]"}},
       "data",
       "[1, 1, 0]",
       PackOutcome::Status::Installed,
       "behavior_packs/Look",
       {"resource_packs/Look"}},
      {"two folders of one uuid",
       {{"resource_packs/A Look", "resources [1, 0, 0]"}, {"resource_packs/B Look", "resources [1, 0, 0]"}},
       "resources",
       "[1, 1, 0]",
       PackOutcome::Status::Replaced,
       "resource_packs/A Look",
       {"resource_packs/B Look"}},
      {"a newer copy of another kind is kept, a second copy goes",
       {{"behavior_packs/Look", "data [3, 0, 0]"}, {"resource_packs/Old Look", "resources [1, 0, 0]"}},
       "resources",
       "[2, 0, 0]",
       PackOutcome::Status::KeptNewer,
       "behavior_packs/Look",
       {"resource_packs/Old Look"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Game());
    for (const auto& [folder, manifest] : c.installed) {
      fs::create_directories(Game() / folder);
      const size_t space = manifest.find(' ');
      MakeRaw("com.mojang/" + folder + "/manifest.json",
              ZipBuilder::ManifestText("Look", U("look"), manifest.substr(0, space), manifest.substr(space + 1)));
    }
    ZipBuilder zip;
    zip.Manifest("", "Look", U("look"), c.offeredType, c.offeredVersion).File("new.txt", "new");
    const auto report = InstallPackage(Make("offered.mcpack", zip).string(), Game().string());
    ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
    ASSERT_EQ(report.packs.size(), 1u);
    EXPECT_EQ(report.packs[0].status, c.status);
    EXPECT_EQ(report.packs[0].place, c.place);
    EXPECT_EQ(report.packs[0].removedCopies, c.removed);
    packages::Installer again(Game().string());
    const auto copies = again.Index().Find(U("look"));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->place(), c.place);
    for (const std::string& gone : c.removed) EXPECT_FALSE(fs::exists(Game() / gone)) << gone;
  }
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
    zip.Manifest("RP/", "Look", U("look"), "resources", "[3, 0, 0]").File("RP/textures/a.txt", "would replace");
    zip.Manifest("BP/", "Logic", U("logic"), "data");
    c.add(zip);
    const fs::path package = Make("bad.mcpack", zip);
    const auto report = InstallPackage(package.string(), Game().string());
    EXPECT_EQ(report.result, InstallReport::Result::Refused) << c.name;
    EXPECT_FALSE(report.detail.empty());
    fs::remove(package);
    EXPECT_EQ(Snapshot(root()), before) << c.name;
  }
}

TEST_F(InstallerTest, AFailedWriteTakesBackWhatItMade) {
  ZipBuilder zip;
  zip.Manifest("RP/", "Look", U("look"), "resources").Manifest("BP/", "Logic", U("logic"), "data");
  const fs::path package = Make("two.mcaddon", zip);
  // The behaviour pack folder cannot be made: its name is taken by a file.
  MakeRaw("com.mojang/behavior_packs", "not a folder");
  const auto before = Snapshot(Game());
  const auto report = InstallPackage(package.string(), Game().string());
  EXPECT_EQ(report.result, InstallReport::Result::Failed);
  EXPECT_FALSE(report.leftChanged);
  EXPECT_NE(report.detail.find("behavior_packs"), std::string::npos) << report.detail;
  EXPECT_EQ(Snapshot(Game()), before);
}

TEST_F(InstallerTest, LeftoversOfAnInterruptedInstallAreCleaned) {
  ASSERT_EQ(InstallPackage(LookPack("[1, 0, 0]", "old").string(), Game().string()).result,
            InstallReport::Result::Installed);
  const auto installed = Snapshot(Game());
  fs::create_directories(Game() / "resource_packs/.addons-staging.0123456789abcdef/textures");
  fs::create_directories(Game() / "resource_packs/.addons-replaced.0123456789abcdef");
  // An old copy that an earlier version moved aside, whose place is
  // empty: it is put back.
  fs::rename(Game() / "resource_packs/Look", Game() / "resource_packs/.addons-old.Look");
  const auto notes = packages::FinishInterruptedInstall(Game().string());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("put back in resource_packs/Look"), std::string::npos) << notes[0];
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

TEST_F(InstallerTest, AnInstallBehindAnothersLockSaysSoAtOnceAndWaits) {
  const fs::path package = LookPack("[1, 0, 0]", "new");
  const packages::FolderHandle game = packages::FolderHandle::Open(Game().string());
  auto held = std::make_unique<packages::FolderLock>(game, nullptr);

  std::promise<void> waiting;
  packages::InstallOptions options;
  options.progress = [&](const packages::InstallProgress& progress) {
    if (progress.stage == packages::InstallProgress::Stage::WaitingForLock) waiting.set_value();
  };
  std::future<InstallReport> report =
      std::async(std::launch::async, [&] { return InstallPackage(package.string(), Game().string(), options); });
  waiting.get_future().wait();
  EXPECT_FALSE(fs::exists(Game() / "resource_packs")) << "nothing is written while the other install holds the lock";
  held.reset();
  const InstallReport done = report.get();
  EXPECT_EQ(done.result, InstallReport::Result::Installed) << done.detail;
  EXPECT_TRUE(fs::exists(Game() / "resource_packs/Look/manifest.json"));
}

TEST_F(InstallerTest, AnInstallWaitingForTheLockCanBeCancelled) {
  const fs::path package = LookPack("[1, 0, 0]", "new");
  const packages::FolderHandle game = packages::FolderHandle::Open(Game().string());
  packages::FolderLock held(game, nullptr);
  std::stop_source stop;
  packages::InstallOptions options;
  options.stop = stop.get_token();
  options.progress = [&](const packages::InstallProgress& progress) {
    if (progress.stage == packages::InstallProgress::Stage::WaitingForLock) stop.request_stop();
  };
  const auto before = Snapshot(Game());
  const InstallReport report = InstallPackage(package.string(), Game().string(), options);
  EXPECT_EQ(report.result, InstallReport::Result::Cancelled);
  EXPECT_EQ(Snapshot(Game()), before);
}

TEST_F(InstallerTest, AnInstallCancelledWhileUnpackingLeavesNothing) {
  ZipBuilder zip;
  zip.Manifest("", "Look", U("look"), "resources");
  for (int i = 0; i < 20; ++i) zip.File("textures/" + std::to_string(i) + ".txt", "t");
  const fs::path package = Make("many.mcpack", zip);
  std::stop_source stop;
  packages::InstallOptions options;
  options.stop = stop.get_token();
  int files = 0;
  options.afterStep = [&](std::string_view step) {
    if (step == "file unpacked" && ++files == 5) stop.request_stop();
  };
  const InstallReport report = InstallPackage(package.string(), Game().string(), options);
  EXPECT_EQ(report.result, InstallReport::Result::Cancelled);
  EXPECT_TRUE(Snapshot(Game()).empty());
}

TEST_F(InstallerTest, TextFromThePackageIsMadePrintable) {
  ZipBuilder zip;
  zip.Manifest("", "\\u001b]0;owned\\u0007Look\\u001b[2J\\u202e", U("look"), "resources");
  const auto report = InstallPackage(Make("escapes.mcpack", zip).string(), Game().string());
  ASSERT_EQ(report.result, InstallReport::Result::Installed) << report.detail;
  const std::string& name = report.packs[0].name;
  EXPECT_EQ(name.find('\x1b'), std::string::npos) << name;
  EXPECT_EQ(name.find('\x07'), std::string::npos) << name;
  EXPECT_EQ(name.find("\u202e"), std::string::npos) << name;
  EXPECT_NE(name.find("Look"), std::string::npos) << name;
  EXPECT_EQ(report.packs[0].place.find('\x1b'), std::string::npos);
}

TEST(FolderNameTest, IsThePacksNameMadeSafe) {
  struct Case {
    std::string name;
    std::string folder;
  };
  const std::string uuid = U("one");
  for (const Case& c : {Case{"Dede Vevuvo Rodaz[UR]", "Dede Vevuvo Rodaz[UR]"}, Case{"§aGreen §lPack", "Green Pack"},
                        Case{"a/b\\c:d", "a_b_c_d"}, Case{"..", uuid}, Case{".hidden", "hidden"},
                        Case{"../../.config/autostart", "_.._.config_autostart"},
                        Case{"Боевой набор", "Боевой набор"}, Case{"", uuid}, Case{"x\x1b[2Jy", "x_[2Jy"},
                        Case{std::string(300, 'n'), std::string(80, 'n')}}) {
    EXPECT_EQ(packages::FolderNameFor(c.name, uuid), c.folder) << c.name;
  }
}

}  // namespace
