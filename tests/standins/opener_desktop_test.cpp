// The desktop file opener: the error line for a missing file, "open none"
// when no app takes the file or the command cannot start, and a command
// started without a shell, not waited for, and reaped.
#include "desktop/standins/opener_desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/Catalogue.h"
#include "content/SelectMod.h"
#include "desktop/packages/folder_lock.h"
#include "desktop/packages/zip_package_reader.h"
#include "desktop/standins/game_link_desktop.h"
#include "export/AddonExporter.h"
#include "packages/package_fixture.h"
#include "packages/zip_builder.h"
#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;
using standins::DesktopContentOpener;
using standins::OpenerSettings;

std::string ShippedPackage(const std::string& name);

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string ShippedPackage(const std::string& name) { return ReadFile(fs::path(ADDONS_SOURCE_DIR) / "assets" / name); }

// Single-quoted for sh; the test's own folder names only.
std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

class OpenerTest : public RuntimeFixture {
 protected:
  OpenerTest() {
    packages::Install(&reader);
    game_link::Install(&gameLink);
  }
  ~OpenerTest() override {
    content_opener::Install(nullptr);
    packages::Install(nullptr);
    game_link::Install(nullptr);
  }

  DesktopContentOpener& Make(OpenerSettings settings) {
    // The desktop's own default apps are not the test's: a test that asks
    // which app takes a file gives its own xdg-mime.
    if (settings.appQuery.command == std::vector<std::string>{"xdg-mime"}) settings.appQuery.command.clear();
    opener = std::make_unique<DesktopContentOpener>(std::move(settings));
    content_opener::Install(opener.get());
    return *opener;
  }

  std::string PutData(const std::string& name, const std::string& bytes = "package") {
    const fs::path path = dataDir() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path scratch() const { return dataDir().parent_path(); }

  packages::ZipPackageReader reader;
  // No game's folder: the exporter's presses hand their packages on.
  standins::DesktopGameLink gameLink;
  std::unique_ptr<DesktopContentOpener> opener;
};

TEST_F(OpenerTest, AMissingFileOrAnEmptyPathIsTheErrorLineAndNothingElse) {
  auto& subject = Make({true, {"xdg-open"}, false, std::nullopt});
  const std::string folder = dataDir().string();
  for (const std::string& path : {std::string(), (dataDir() / "absent.mcpack").string(), folder}) {
    const auto before = traceLines().size();
    subject.Open(path);
    const auto lines = traceLines();
    ASSERT_EQ(lines.size(), before + 1) << path;
    EXPECT_EQ(lines.back(), "log error File does not exist at path or permission denied: " + path);
  }
  EXPECT_TRUE(subject.opened().empty());
}

TEST_F(OpenerTest, WithoutARegisteredAppTheHandOffIsOpenNone) {
  auto& subject = Make({false, {"xdg-open"}, true, std::nullopt});
  const std::string path = PutData("a.mcpack");
  subject.Open(path);

  const auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "open none " + path);
  EXPECT_EQ(lines[1].rfind("log error No app can open " + path, 0), 0u) << lines[1];
  EXPECT_TRUE(subject.launched().empty());

  subject.settings().appAvailable = true;
  subject.settings().launch = false;
  subject.Open(path);
  EXPECT_EQ(traceLines().back(), "open file " + path) << "the setting applies to the next hand-off";
}

TEST_F(OpenerTest, RecordedHandOffsStartNothing) {
  auto& subject = Make({true, {"/nonexistent/opener"}, false, std::nullopt});
  const std::string path = PutData("b.mcaddon");
  subject.Open(path);
  EXPECT_EQ(traceLines(), std::vector<std::string>{"open file " + path});
  EXPECT_EQ(subject.opened(), std::vector<std::string>{path});
  EXPECT_TRUE(subject.launched().empty());
}

TEST_F(OpenerTest, ACommandThatCannotStartIsOpenNone) {
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"addons-no-such-opener-program"}, std::vector<std::string>{}}) {
    auto& subject = Make({true, command, true, std::nullopt});
    const std::string path = PutData("c.mcpack");
    const auto before = traceLines().size();
    subject.Open(path);
    const auto lines = traceLines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before], "open none " + path);
    EXPECT_EQ(lines[before + 1].rfind("log error No app can open " + path, 0), 0u) << lines[before + 1];
    EXPECT_TRUE(subject.opened().empty());
  }
}

TEST_F(OpenerTest, ThePathReachesTheCommandAsOneArgumentWithoutAShell) {
  // Every character that a shell would act on; none may do anything.
  const std::string name = "it's; $(touch pwned) `touch pwned2` \"x\" & | > y.mcpack";
  const std::string path = PutData(name);
  const fs::path out = scratch() / "received";
  auto& subject = Make({true, {"/bin/sh", "-c", "printf '%s' \"$1\" > " + ShellQuoted(out.string()), "opener"}, true, std::nullopt});

  subject.Open(path);

  ASSERT_EQ(subject.launched().size(), 1u);
  EXPECT_EQ(subject.launched()[0].exitStatus.get(), 0);
  EXPECT_EQ(ReadFile(out), path);
  EXPECT_FALSE(fs::exists(dataDir() / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  EXPECT_EQ(traceLines(), std::vector<std::string>{"open file " + path});
}

// The hand-off says which app took the file: the desktop's default app
// for it, by name, and whether that is the game; a recorded hand-off takes
// the one the settings give.
TEST_F(OpenerTest, TheHandOffNamesTheAppThatTookTheFile) {
  const fs::path apps = scratch() / "apps";
  fs::create_directories(apps);
  std::ofstream(apps / "viewer.desktop") << "[Desktop Entry]\nName=Pack Viewer\nExec=viewer %f\n";
  std::ofstream(scratch() / "xdg-mime") << "#!/bin/sh\n[ \"$2\" = filetype ] && echo application/zip\n"
                                        << "[ \"$2\" = default ] && echo viewer.desktop\nexit 0\n";
  fs::permissions(scratch() / "xdg-mime", fs::perms::owner_all);
  OpenerSettings settings{true, {"/bin/sh", "-c", "exit 0"}, true, std::nullopt};
  settings.appQuery.command = {(scratch() / "xdg-mime").string()};
  settings.appQuery.applicationFolders = {apps.string()};
  auto& subject = Make(settings);
  const std::string path = PutData("f.mcpack");

  auto answer = subject.Open(path);
  EXPECT_EQ(answer.result, content_opener::Result::Opened);
  EXPECT_EQ(answer.openedWith, "Pack Viewer");
  EXPECT_FALSE(answer.openedByGame);
  EXPECT_TRUE(HasTrace("log info Handed " + path + " to Pack Viewer"));

  subject.settings().launch = false;
  answer = subject.Open(path);
  EXPECT_EQ(answer.openedWith, "Minecraft");
  EXPECT_TRUE(answer.openedByGame) << "a recorded hand-off is taken by the game by default";
  subject.settings().recordedApp.reset();
  answer = subject.Open(path);
  EXPECT_EQ(answer.openedWith, "");
  EXPECT_FALSE(answer.openedByGame);
}

// The folder that holds a saved package goes to the same command, as one
// argument; a path whose folder is not there shows nothing.
TEST_F(OpenerTest, TheFolderOfASavedPackageIsShown) {
  const fs::path out = scratch() / "shown";
  auto& subject = Make({true, {"/bin/sh", "-c", "printf '%s' \"$1\" > " + ShellQuoted(out.string()), "opener"}, true,
                        std::nullopt});
  const std::string path = PutData("g.mcpack");
  EXPECT_TRUE(subject.ShowFolder(path));
  ASSERT_EQ(subject.launched().size(), 1u);
  EXPECT_EQ(subject.launched()[0].exitStatus.get(), 0);
  EXPECT_EQ(ReadFile(out), dataDir().string());
  EXPECT_TRUE(HasTrace("open folder " + dataDir().string()));

  EXPECT_FALSE(subject.ShowFolder((scratch() / "gone" / "g.mcpack").string()));
  EXPECT_FALSE(subject.ShowFolder(""));
  EXPECT_EQ(subject.launched().size(), 1u);
}

TEST_F(OpenerTest, AProgramThatFailsAtOnceFoundNoApp) {
  auto& subject = Make({true, {"/bin/sh", "-c", "exit 3"}, true, std::nullopt});
  const std::string path = PutData("e.mcpack");
  const auto answer = subject.Open(path);
  EXPECT_EQ(answer.result, content_opener::Result::NoApp);
  EXPECT_TRUE(HasTrace("open none " + path));
  EXPECT_TRUE(subject.opened().empty());
}

TEST_F(OpenerTest, TheOpenerDoesNotWaitForTheProgramAndReapsItWhenItEnds) {
  const fs::path fifo = scratch() / "gate";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The program runs until the test opens the gate.
  auto& subject = Make({true, {"/bin/sh", "-c", "cat " + ShellQuoted(fifo.string()) + " > /dev/null; exit 7"}, true, std::nullopt});
  const std::string path = PutData("d.mcpack");

  subject.Open(path);
  ASSERT_EQ(subject.launched().size(), 1u);
  const auto launched = subject.launched()[0];
  EXPECT_EQ(launched.exitStatus.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "Open returned while the program still runs";

  { std::ofstream gate(fifo); }
  EXPECT_EQ(launched.exitStatus.get(), 7);
  int status = 0;
  EXPECT_EQ(::waitpid(launched.pid, &status, WNOHANG), -1) << "the program was reaped already";
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(OpenerTest, AnAddOnPressHandsTheCopyToTheOpener) {
  auto& subject = Make({true, {"xdg-open"}, false, std::nullopt});
  const std::string package = ShippedPackage(Catalogue::FileName4);
  PutAsset(Catalogue::FileName4, package);
  SelectMod::MOD = 4;
  auto* exporter = Object("Export")->AddComponent<AddonExporter>();
  frames(1);

  exporter->OpenFile1();
  frames(3);

  const fs::path copy = dataDir() / Catalogue::FileName4;
  EXPECT_EQ(ReadFile(copy), package);
  EXPECT_EQ(subject.opened(), std::vector<std::string>{copy.string()});
  EXPECT_EQ(traceLines(), std::vector<std::string>{"open file " + copy.string()});
  SelectMod::MOD = 0;
}

TEST_F(OpenerTest, AnAddOnWithNoAppIsCopiedAndOpenNone) {
  auto& subject = Make({false, {"xdg-open"}, false, std::nullopt});
  const std::string package = ShippedPackage(Catalogue::FileName2);
  PutAsset(Catalogue::FileName2, package);
  auto* exporter = Object("Export")->AddComponent<AddonExporter>();
  frames(1);

  exporter->OpenFile2();
  frames(3);

  const fs::path copy = dataDir() / Catalogue::FileName2;
  EXPECT_EQ(ReadFile(copy), package);
  EXPECT_TRUE(HasTrace("open none " + copy.string()));
  const auto answer = subject.Open(copy.string());
  EXPECT_EQ(answer.result, content_opener::Result::NoApp);
}

TEST_F(OpenerTest, ARelativePathReachesTheProgramAbsoluteNeverAsAnOption) {
  const fs::path out = scratch() / "received";
  auto& subject =
      Make({true, {"/bin/sh", "-c", "printf '%s' \"$1\" > " + ShellQuoted(out.string()), "opener"}, true, std::nullopt});
  PutData("-n.mcpack");
  const fs::path before = fs::current_path();
  fs::current_path(dataDir());
  const auto answer = subject.Open("-n.mcpack");
  fs::current_path(before);

  EXPECT_EQ(answer.result, content_opener::Result::Opened);
  ASSERT_EQ(subject.launched().size(), 1u);
  EXPECT_EQ(subject.launched()[0].exitStatus.get(), 0);
  EXPECT_EQ(ReadFile(out), (dataDir() / "-n.mcpack").string());
}

class GameOpenerTest : public OpenerTest {
 protected:
  fs::path Game() const { return scratch() / "com.mojang"; }
  DesktopContentOpener& MakeWithGame() {
    packages::GameFolderSearch search;
    search.named = Game().string();
    search.namedBy = "test";
    return Make({true, {"/nonexistent/opener"}, false, search});
  }
};

TEST_F(GameOpenerTest, WithTheGameFolderThePacksAreInstalledIntoIt) {
  fs::create_directories(Game());
  auto& subject = MakeWithGame();
  const std::string path = PutData("addon.mcaddon", ShippedPackage(Catalogue::FileName4));

  const auto answer = subject.Open(path);

  ASSERT_EQ(answer.result, content_opener::Result::InstalledInGame) << answer.detail;
  ASSERT_EQ(answer.packs.size(), 2u);
  for (const auto& pack : answer.packs) {
    EXPECT_TRUE(fs::is_regular_file(Game() / pack.place / "manifest.json")) << pack.place;
    EXPECT_FALSE(pack.keptNewer);
  }
  EXPECT_TRUE(HasTrace("open game " + path));
  EXPECT_TRUE(subject.opened().empty()) << "installed, not handed to a program";
}

TEST_F(GameOpenerTest, ARefusedPackageIsSaidAndChangesNothing) {
  fs::create_directories(Game());
  auto& subject = MakeWithGame();
  const std::string path = PutData("broken.mcpack", "not a zip");

  const auto answer = subject.Open(path);

  EXPECT_EQ(answer.result, content_opener::Result::Refused);
  EXPECT_EQ(answer.problem, packages::Problem::NotAnArchive);
  EXPECT_TRUE(HasTrace("open refused " + path));
  EXPECT_TRUE(fs::is_empty(Game()));
}

TEST_F(GameOpenerTest, WithoutTheGameFolderThePackageGoesToTheProgram) {
  auto& subject = MakeWithGame();
  const std::string path = PutData("addon.mcaddon", ShippedPackage(Catalogue::FileName4));
  EXPECT_EQ(subject.Open(path).result, content_opener::Result::Opened);
  EXPECT_EQ(subject.opened(), std::vector<std::string>{path});
  EXPECT_FALSE(fs::exists(Game()));
}

TEST_F(GameOpenerTest, LeftoversOfAnInterruptedInstallGoAtTheNextStartOffTheMainThread) {
  fs::create_directories(Game() / "behavior_packs/.addons-staging.Half");
  MakeWithGame();
  frames(2);
  EXPECT_FALSE(fs::exists(Game() / "behavior_packs/.addons-staging.Half"));
}

// The install runs as background work: behind another install's lock it
// says that it waits, at once and without a frame waiting on it, and goes
// on when the lock is free.
TEST_F(GameOpenerTest, AnInstallBehindAnothersLockWaitsOffTheMainThreadAndSaysSo) {
  fs::create_directories(Game());
  auto& subject = MakeWithGame();
  const std::string path = PutData("addon.mcaddon", ShippedPackage(Catalogue::FileName4));
  const packages::FolderHandle game = packages::FolderHandle::Open(Game().string());
  auto held = std::make_unique<packages::FolderLock>(game, nullptr);

  const auto pending = subject.Start(path);
  // No frame may run while the lock is held: the virtual clock would wait
  // for the job. The flag is set by the install's first try of the lock.
  for (int spin = 0; spin < 100'000'000 && !pending->waiting(); ++spin) std::this_thread::yield();
  ASSERT_TRUE(pending->waiting());
  EXPECT_FALSE(pending->done());
  EXPECT_TRUE(fs::is_empty(Game()));

  held.reset();
  frames(2);
  ASSERT_TRUE(pending->done());
  EXPECT_FALSE(pending->waiting());
  const auto answer = pending->result();
  EXPECT_EQ(answer.result, content_opener::Result::InstalledInGame) << answer.detail;
  EXPECT_EQ(answer.packs.size(), 2u);
  EXPECT_TRUE(HasTrace("open game " + path));
}

// While the game runs, the package goes to its own import through the
// launcher's client; when that cannot be, it is installed to show after a
// restart.
TEST_F(GameOpenerTest, WhileTheGameRunsThePackageGoesToItsImport) {
  const fs::path processes = scratch() / "proc";
  fs::create_directories(processes / "77");
  std::ofstream(processes / "77" / "cmdline", std::ios::binary) << std::string("mcpelauncher-client\0", 20);
  const fs::path bin = scratch() / "bin";
  fs::create_directories(bin);
  struct Case {
    const char* what;
    bool launch;
    const char* client;  // the client's script; null: none on PATH
    content_opener::Result result;
  };
  for (const Case& c : {Case{"recorded", false, nullptr, content_opener::Result::Opened},
                        Case{"the client takes it", true, "printf '%s' \"$1\" > \"$0.got\"", content_opener::Result::Opened},
                        Case{"the client fails", true, "exit 1", content_opener::Result::InstalledInGame},
                        Case{"no client", true, nullptr, content_opener::Result::InstalledInGame}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Game());
    fs::create_directories(Game());
    fs::remove(bin / "mcpelauncher-client");
    if (c.client) {
      std::ofstream(bin / "mcpelauncher-client") << "#!/bin/sh\n" << c.client << "\n";
      fs::permissions(bin / "mcpelauncher-client", fs::perms::owner_all);
    }
    packages::GameFolderSearch search;
    search.named = Game().string();
    OpenerSettings settings{true, {"/nonexistent/opener"}, c.launch, search};
    settings.processFolder = processes.string();
    settings.programs.path = {bin.string()};
    auto& subject = Make(settings);
    const std::string path = PutData("addon.mcaddon", ShippedPackage(Catalogue::FileName4));

    const auto answer = subject.Open(path);

    EXPECT_EQ(answer.result, c.result) << answer.detail;
    if (c.result == content_opener::Result::Opened) {
      EXPECT_TRUE(HasTrace("open import " + path));
      EXPECT_TRUE(answer.openedByGame && answer.gameRunning) << "the running game took it";
      EXPECT_TRUE(fs::is_empty(Game())) << "nothing is written while the game runs";
      if (c.client) {
        EXPECT_EQ(ReadFile(bin / "mcpelauncher-client.got"), path);
      }
    } else {
      EXPECT_TRUE(answer.gameRunning);
      ASSERT_EQ(answer.packs.size(), 2u);
      EXPECT_EQ(answer.packs[0].uuid, "c5e542e3-9028-5d57-b110-a2ba10e0ace5");
    }
  }
}

// What the Install button does with a package crafted to write outside the
// game's pack folders: refused, or installed inside them; nothing else in
// the sandbox changes either way.
TEST_F(GameOpenerTest, CraftedEscapePackagesWriteNothingOutsideThePackFolders) {
  using package_test::U;
  using package_test::ZipBuilder;
  const fs::path home = scratch() / "home";
  fs::create_directories(home / ".config/autostart");
  fs::create_directories(Game() / "resource_packs");
  // A link where a pack named Look would go.
  fs::create_directory_symlink(home / ".config/autostart", Game() / "resource_packs/Look");
  auto outside = [&] {
    auto tree = package_test::Snapshot(scratch());
    std::erase_if(tree, [](const auto& item) {
      return item.first.find("com.mojang/resource_packs/") == 0 && item.first != "com.mojang/resource_packs/Look";
    });
    return tree;
  };
  auto& subject = MakeWithGame();
  struct Case {
    const char* name;
    ZipBuilder zip;
    content_opener::Result result;
  };
  ZipBuilder byUuid, byName;
  byUuid.File("manifest.json", ZipBuilder::ManifestText("Evil", (home / ".config/autostart").string(), "resources"))
      .File("evil.desktop", "[Desktop Entry]\nExec=evil");
  for (const std::string name : {"Look", "../../../home/.config/autostart", ".addons-staging.Look"}) {
    const std::string folder = "p" + std::to_string(name.size()) + "/";
    byName.File(folder + "manifest.json", ZipBuilder::ManifestText(name, U(name), "resources"))
        .File(folder + "evil.desktop", "[Desktop Entry]\nExec=evil");
  }
  for (const Case& c : {Case{"a uuid that is a path", byUuid, content_opener::Result::Refused},
                        Case{"names that lead out", byName, content_opener::Result::InstalledInGame}}) {
    SCOPED_TRACE(c.name);
    const fs::path package = dataDir() / "crafted.mcaddon";
    c.zip.Write(package.string());
    // The data folder's own package file aside, nothing may change.
    const auto before = outside();
    const auto answer = subject.Open(package.string());
    EXPECT_EQ(answer.result, c.result) << answer.detail;
    EXPECT_EQ(outside(), before);
    EXPECT_TRUE(fs::is_empty(home / ".config/autostart"));
  }
}

}  // namespace

