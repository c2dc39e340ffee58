// Packages crafted as a hostile one would be, installed into a game folder
// that sits beside a home folder: for each, what the game's pack folders
// hold after, and that nothing outside them changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/packages/folder_handle.h"
#include "desktop/packages/pack_installer.h"
#include "installer_fixture.h"

namespace {

using namespace package_test;
using packages::InstallReport;
using Result = InstallReport::Result;
using Tree = std::map<std::string, std::string>;

// The game folder's pack folders, hidden leftovers included.
Tree PackFolders(const fs::path& game) {
  Tree tree;
  for (const char* kind : {"behavior_packs", "resource_packs", "skin_packs"}) {
    if (fs::is_directory(game / kind)) tree[kind] = "folder";
    for (const auto& [path, content] : Snapshot(game / kind)) tree[std::string(kind) + "/" + path] = content;
  }
  return tree;
}

// Everything of the sandbox but the game's pack folders.
Tree Outside(const fs::path& root) {
  Tree tree = Snapshot(root);
  std::erase_if(tree, [](const auto& item) {
    return item.first.starts_with("com.mojang/behavior_packs") || item.first.starts_with("com.mojang/resource_packs") ||
           item.first.starts_with("com.mojang/skin_packs");
  });
  return tree;
}

std::string Manifest(const std::string& name, const std::string& uuid, const std::string& type = "resources") {
  return ZipBuilder::ManifestText(name, uuid, type);
}

class CraftedInstallTest : public InstallerTest {
 public:
  // The cases below build their packages and folders through these.
  using InstallerTest::Game;
  using PackageFixture::Make;
  using PackageFixture::MakeRaw;

  CraftedInstallTest() {
    // The user's home beside the game folder, where an escape would write.
    fs::create_directories(Home() / ".config/autostart");
    MakeRaw("home/.config/autostart/mine.desktop", "[Desktop Entry]");
  }
  fs::path Home() const { return root() / "home"; }
  void Put(const std::string& path, const std::string& content) {
    fs::create_directories((Game() / path).parent_path());
    MakeRaw("com.mojang/" + path, content);
  }
};

struct CraftedCase {
  const char* name;
  std::function<void(CraftedInstallTest&)> before;  // the game folder before, beyond empty
  std::function<std::string(CraftedInstallTest&)> package;
  Result result;
  // The pack folders after, with hidden leftovers; for a refused or failed
  // install, what they held before.
  std::function<Tree(CraftedInstallTest&)> after;
  packages::PackageLimits limits = {};
};

TEST_F(CraftedInstallTest, NothingLeavesTheGamesPackFoldersAndNothingIsHalfInstalled) {
  packages::PackageLimits smallRatio;
  smallRatio.ratioFloorBytes = 64 << 10;
  const std::string look = U("look");
  const std::vector<CraftedCase> cases = {
      {"a uuid that is an absolute path", {},
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json", Manifest("Evil", (t.Home() / ".config/autostart").string()))
             .File("evil.desktop", "[Desktop Entry]\nExec=evil");
         return t.Make("p.mcpack", z).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }},
      {"a uuid that climbs out", {},
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json", Manifest("Evil", "../../home/.config/autostart")).File("evil.desktop", "x");
         return t.Make("p.mcpack", z).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }},
      {"names that collide with each other, staging names and the way out",
       [](CraftedInstallTest& t) {
         t.Put("resource_packs/Look/manifest.json", Manifest("Look", U("other")));
         t.Put("resource_packs/Look " + U("look2").substr(0, 8) + "/manifest.json", Manifest("Look", U("other2")));
       },
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         const char* names[] = {"Look", "Look", "../../../home/.config/autostart", ".addons-staging.Look", "Look/../.."};
         for (int i = 0; i < 5; ++i) {
           const std::string folder = "p" + std::to_string(i) + "/";
           z.File(folder + "manifest.json", Manifest(names[i], U("look" + std::to_string(i + 1))))
               .File(folder + "evil.desktop", "pack " + std::to_string(i));
         }
         return t.Make("p.mcaddon", z).string();
       },
       Result::Installed,
       [](CraftedInstallTest& t) {
         Tree tree = PackFolders(t.Game());
         std::erase_if(tree, [](const auto& item) { return !item.first.ends_with("evil.desktop"); });
         return tree;
       }},
      {"a link where the pack's folder would go",
       [](CraftedInstallTest& t) {
         fs::create_directories(t.Game() / "resource_packs");
         fs::create_directory_symlink(t.Home() / ".config/autostart", t.Game() / "resource_packs/Look");
       },
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json", Manifest("Look", U("look"))).File("evil.desktop", "x");
         return t.Make("p.mcpack", z).string();
       },
       Result::Installed, [](CraftedInstallTest& t) { return PackFolders(t.Game()); }},
      {"a pack folder the user linked in, replaced",
       [](CraftedInstallTest& t) {
         fs::create_directories(t.Home() / "dev/look");
         t.MakeRaw("home/dev/look/manifest.json", Manifest("Look", U("look")));
         fs::create_directories(t.Game() / "resource_packs");
         fs::create_directory_symlink(t.Home() / "dev/look", t.Game() / "resource_packs/Look");
       },
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.Manifest("", "Look", U("look"), "resources", "[2, 0, 0]").File("evil.desktop", "x");
         return t.Make("p.mcpack", z).string();
       },
       Result::Installed, [](CraftedInstallTest& t) { return PackFolders(t.Game()); }},
      {"two packs sharing a uuid", {},
       [&](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("a/manifest.json", Manifest("A", look)).File("b/manifest.json", Manifest("B", look, "data"));
         return t.Make("p.mcaddon", z).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }},
      {"packages inside the add-on", {},
       [](CraftedInstallTest& t) {
         ZipBuilder a, b, z;
         a.File("manifest.json", Manifest("Inner Look", U("inner-look"))).File("t.txt", "a");
         b.File("manifest.json", Manifest("Inner Logic", U("inner-logic"), "data")).File("t.txt", "b");
         z.File("a.mcpack", ReadText(t.Make("a.mcpack", a))).File("b.mcpack", ReadText(t.Make("b.mcpack", b)));
         return t.Make("p.mcaddon", z).string();
       },
       Result::Installed,
       [](CraftedInstallTest&) {
         return Tree{{"behavior_packs", "folder"},
                     {"behavior_packs/Inner Logic", "folder"},
                     {"behavior_packs/Inner Logic/manifest.json", Manifest("Inner Logic", U("inner-logic"), "data")},
                     {"behavior_packs/Inner Logic/t.txt", "b"},
                     {"resource_packs", "folder"},
                     {"resource_packs/Inner Look", "folder"},
                     {"resource_packs/Inner Look/manifest.json", Manifest("Inner Look", U("inner-look"))},
                     {"resource_packs/Inner Look/t.txt", "a"}};
       }},
      {"many entries just under the ratio floor", {},
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json", Manifest("Bomb", U("bomb")));
         for (int i = 0; i < 40; ++i) z.File("z/" + std::to_string(i), std::string((64 << 10) - 1, '\0'));
         return t.Make("p.mcpack", z).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }, smallRatio},
      {"a nesting bomb behind a comment", {},
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json",
                "{\"header\": /*\"*/ {\"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}}");
         return t.Make("p.mcpack", z).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }},
      {"an entry encrypted in its local header only", {},
       [](CraftedInstallTest& t) {
         ZipBuilder z;
         z.File("manifest.json", Manifest("Look", U("look"))).File("evil.desktop", "x", false);
         std::string bytes = ReadText(t.Make("p.mcpack", z));
         SetLocalFlags(bytes, "evil.desktop", 1);
         return t.MakeRaw("p.mcpack", bytes).string();
       },
       Result::Refused, [](CraftedInstallTest&) { return Tree{}; }},
      {"an archive with its sizes after the data", {},
       [](CraftedInstallTest& t) {
         RawZip z;
         z.WithDescriptors().File("manifest.json", Manifest("Streamed", U("streamed"))).File("t/a.txt", "a");
         return t.MakeRaw("p.mcpack", z.Bytes()).string();
       },
       Result::Installed,
       [](CraftedInstallTest&) {
         return Tree{{"resource_packs", "folder"},
                     {"resource_packs/Streamed", "folder"},
                     {"resource_packs/Streamed/manifest.json", Manifest("Streamed", U("streamed"))},
                     {"resource_packs/Streamed/t", "folder"},
                     {"resource_packs/Streamed/t/a.txt", "a"}};
       }},
  };
  for (const CraftedCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Game());
    fs::create_directories(Game());
    if (c.before) c.before(*this);
    const std::string package = c.package(*this);
    const Tree outside = Outside(root());
    const Tree before = PackFolders(Game());
    packages::InstallOptions options;
    options.limits = c.limits;
    const InstallReport report = packages::InstallPackage(package, Game().string(), options);
    EXPECT_EQ(report.result, c.result) << report.detail;
    EXPECT_EQ(Outside(root()), outside) << "nothing outside the pack folders changes";
    if (c.result == Result::Installed) {
      const Tree after = c.after(*this);
      Tree shown = PackFolders(Game());
      if (after.size() != shown.size()) {
        // The case lists only some paths: those must be as it says.
        std::erase_if(shown, [&](const auto& item) { return !after.contains(item.first); });
      }
      EXPECT_EQ(shown, after);
      EXPECT_FALSE(fs::exists(Game() / ".addons-install-journal.json"));
      for (const auto& [path, content] : PackFolders(Game())) {
        EXPECT_EQ(path.find("/.addons-"), std::string::npos) << "a leftover: " << path;
      }
    } else {
      EXPECT_EQ(PackFolders(Game()), before) << "a refused package changes nothing";
      EXPECT_TRUE(report.packs.empty());
    }
  }
}

TEST_F(CraftedInstallTest, CollidingNamesEachGetAFolderOfTheirOwn) {
  Put("resource_packs/Look/manifest.json", Manifest("Look", U("other")));
  ZipBuilder z;
  const char* names[] = {"Look", "Look", "../../../home/.config/autostart", ".addons-staging.Look", "Look/../.."};
  for (int i = 0; i < 5; ++i) {
    const std::string folder = "p" + std::to_string(i) + "/";
    z.File(folder + "manifest.json", Manifest(names[i], U("c" + std::to_string(i))));
  }
  const InstallReport report = packages::InstallPackage(Make("p.mcaddon", z).string(), Game().string());
  ASSERT_EQ(report.result, Result::Installed) << report.detail;
  std::vector<std::string> places;
  for (const auto& pack : report.packs) places.push_back(pack.place);
  EXPECT_EQ(places, (std::vector<std::string>{
                        "resource_packs/Look " + U("c0").substr(0, 8), "resource_packs/Look " + U("c1").substr(0, 8),
                        "resource_packs/_.._.._home_.config_autostart", "resource_packs/addons-staging.Look",
                        "resource_packs/Look_.._"}));
  for (const std::string& place : places) EXPECT_TRUE(fs::is_regular_file(Game() / place / "manifest.json")) << place;
}

// A leftover staging folder that cannot be removed: a file in it is made
// immutable where the test may do that (as root), else its folder is made
// read-only. Returns false when neither holds.
bool MakeUnremovable(const fs::path& folder, const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  int flags = 0;
  const bool immutable = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) ::close(fd);
  if (immutable) return true;
  if (::geteuid() == 0) return false;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  return true;
}

void MakeRemovable(const fs::path& folder, const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  int flags = 0;
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(CraftedInstallTest, AStagingFolderThatCannotBeRemovedIsNeverReused) {
  const fs::path leftover = Game() / "resource_packs/.addons-staging.Look";
  fs::create_directories(leftover / "textures");
  MakeRaw("com.mojang/resource_packs/.addons-staging.Look/textures/old.txt", "old");
  if (!MakeUnremovable(leftover / "textures", leftover / "textures/old.txt")) {
    GTEST_SKIP() << "no way to make a folder unremovable here";
  }
  const InstallReport report = packages::InstallPackage(LookPack("[1, 0, 0]", "new").string(), Game().string());
  MakeRemovable(leftover / "textures", leftover / "textures/old.txt");
  ASSERT_EQ(report.result, Result::Installed) << report.detail;
  EXPECT_EQ(Entries(Game() / "resource_packs/Look/textures"), (std::vector<std::string>{"a.txt", "new.txt"}));
  ASSERT_FALSE(report.notes.empty());
  EXPECT_NE(report.notes[0].find("could not be removed"), std::string::npos) << report.notes[0];
}

TEST_F(CraftedInstallTest, FoldersBelowAreOpenedOnePartAtATimeWithoutOpenat2Too) {
  packages::testing::UseOpenat2(false);
  ZipBuilder z;
  z.Manifest("", "Deep", U("deep"), "resources").File("a/b/c/d.txt", "d");
  const InstallReport report = packages::InstallPackage(Make("deep.mcpack", z).string(), Game().string());
  packages::testing::UseOpenat2(true);
  ASSERT_EQ(report.result, Result::Installed) << report.detail;
  EXPECT_EQ(ReadText(Game() / "resource_packs/Deep/a/b/c/d.txt"), "d");
}

}  // namespace
