// `addons installed` and `addons install` on folders that cannot be read:
// each is said to be unreadable, with exit code 1, never taken for an empty
// folder and never a crash. Run as a user without the right to read them
// (as root the test drops to nobody in a child process first).
#include "desktop/host/install_commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "packages/package_fixture.h"

namespace {

using namespace package_test;

struct Outcome {
  int code = -1;
  std::string out;
};

// Runs the command in a child process that cannot read what it lacks the
// permission for, and returns its exit code and what it printed.
template <class Command>
Outcome Unprivileged(Command command) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(99);
    std::ostringstream out;
    const int code = command(out);
    const std::string text = out.str();
    if (::write(pipeFds[1], text.data(), text.size()) < 0) _exit(98);
    _exit(code);
  }
  ::close(pipeFds[1]);
  Outcome outcome;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) outcome.out.append(buffer, static_cast<size_t>(got));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

class UnreadableFolderTest : public PackageFixture {
 protected:
  UnreadableFolderTest() {
    fs::permissions(root(), fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    for (const char* folder : {"com.mojang/resource_packs/Look", "com.mojang/behavior_packs/Logic"}) {
      fs::create_directories(root() / folder);
    }
    MakeRaw("com.mojang/resource_packs/Look/manifest.json", ZipBuilder::ManifestText("Look", U("look"), "resources"));
    MakeRaw("com.mojang/behavior_packs/Logic/manifest.json", ZipBuilder::ManifestText("Logic", U("logic"), "data"));
    for (const auto& item : fs::recursive_directory_iterator(root())) {
      fs::permissions(item.path(), item.is_directory() ? fs::perms(0755) : fs::perms(0644));
    }
  }
  ~UnreadableFolderTest() override {
    for (const auto& item : fs::recursive_directory_iterator(root())) fs::permissions(item.path(), fs::perms::owner_all);
  }
  fs::path Game() const { return root() / "com.mojang"; }
  packages::GameFolderSearch Search() const {
    packages::GameFolderSearch search;
    search.named = Game().string();
    search.namedBy = "--game";
    return search;
  }
};

TEST_F(UnreadableFolderTest, InstalledSaysWhatCannotBeRead) {
  struct Case {
    const char* name;
    const char* locked;  // made unreadable, under the game folder ("" for itself)
    int code;
    std::vector<std::string> lines;  // parts of lines the output must hold
  };
  for (const Case& c :
       {Case{"the game folder", "", 1, {"the packs cannot be listed:", "Permission denied"}},
        Case{"a kind's folder", "resource_packs", 1,
             {"resource_packs: cannot be read: Permission denied; its packs are not listed",
              "behavior_packs/Logic: Logic 1.0.0 " + U("logic")}},
        Case{"a pack's manifest", "resource_packs/Look/manifest.json", 0,
             {"resource_packs/Look: not a pack the game can read (manifest.json cannot be read: Permission denied)",
              "behavior_packs/Logic: Logic 1.0.0"}}}) {
    SCOPED_TRACE(c.name);
    const fs::path locked = Game() / c.locked;
    const fs::perms before = fs::status(locked).permissions();
    fs::permissions(locked, fs::perms::none);
    const Outcome outcome = Unprivileged([&](std::ostream& out) { return desktop::ListInstalledPacks(Search(), out); });
    fs::permissions(locked, before);
    EXPECT_EQ(outcome.code, c.code) << outcome.out;
    EXPECT_EQ(outcome.out.find("No packs are installed"), std::string::npos) << outcome.out;
    for (const std::string& line : c.lines) EXPECT_NE(outcome.out.find(line), std::string::npos) << outcome.out;
  }
}

TEST_F(UnreadableFolderTest, AnInstallIntoAFolderThatCannotBeReadChangesNothing) {
  ZipBuilder zip;
  zip.Manifest("", "Look", U("look"), "resources", "[2, 0, 0]").File("new.txt", "new");
  const fs::path package = Make("look.mcpack", zip);
  fs::permissions(package, fs::perms(0644));
  const auto before = Snapshot(Game());
  fs::permissions(Game() / "resource_packs", fs::perms::none);
  const Outcome outcome = Unprivileged(
      [&](std::ostream& out) { return desktop::InstallPackages({package.string()}, Search(), out); });
  fs::permissions(Game() / "resource_packs", fs::perms(0755));
  EXPECT_EQ(outcome.code, 1) << outcome.out;
  EXPECT_NE(outcome.out.find("look.mcpack: not installed: the game's resource_packs cannot be read"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("nothing was changed"), std::string::npos) << outcome.out;
  EXPECT_EQ(Snapshot(Game()), before);
}

}  // namespace
