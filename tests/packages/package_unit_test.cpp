// A package of two packs is one unit: with a failure at any step of the
// swap (both ways of swapping), a second failure while undoing it, or the
// process killed after any step, the game folder ends, after the next run
// of the installer at the latest, with every pack of the package old or
// every pack new, and the report says which.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/packages/pack_installer.h"
#include "installer_fixture.h"

namespace {

using namespace package_test;
using packages::InstallReport;
using Tree = std::map<std::string, std::string>;

class PackageUnitTest : public InstallerTest {
 protected:
  // Version 1 of a resource and a behaviour pack, installed, and a second
  // copy of the behaviour pack's uuid that the new version takes away.
  void InstallOld() {
    fs::remove_all(Game());
    fs::create_directories(Game() / "resource_packs/Logic Copy");
    MakeRaw("com.mojang/resource_packs/Logic Copy/manifest.json",
            ZipBuilder::ManifestText("Logic", U("logic"), "resources"));
    ASSERT_EQ(packages::InstallPackage(AddOn("[1, 0, 0]", "old").string(), Game().string()).result,
              InstallReport::Result::Installed);
    // Installing version 1 took the copy away too; it is put back.
    fs::create_directories(Game() / "resource_packs/Logic Copy");
    MakeRaw("com.mojang/resource_packs/Logic Copy/manifest.json",
            ZipBuilder::ManifestText("Logic", U("logic"), "resources"));
  }
  fs::path AddOn(const std::string& version, const std::string& mark) {
    ZipBuilder zip;
    zip.Manifest("RP/", "Look", U("look"), "resources", version)
        .File("RP/textures/a.txt", "a " + mark)
        .File("RP/textures/" + mark + ".txt", mark)
        .Manifest("BP/", "Logic", U("logic"), "data", version)
        .File("BP/scripts/" + mark + ".js", mark);
    return Make("addon-" + mark + ".mcaddon", zip);
  }
  Tree Now() const { return Snapshot(Game()); }

  void SetUp() override {
    newPackage = AddOn("[2, 0, 0]", "new");
    InstallOld();
    oldTree = Now();
    ASSERT_EQ(packages::InstallPackage(newPackage.string(), Game().string()).result, InstallReport::Result::Installed);
    newTree = Now();
    ASSERT_NE(oldTree, newTree);
  }

  // The steps of an install from the old tree to the new one.
  int CountSteps(bool exchange) {
    InstallOld();
    int steps = 0;
    packages::InstallOptions options;
    options.allowExchange = exchange;
    options.maxThreads = 1;
    options.afterStep = [&](std::string_view) { ++steps; };
    EXPECT_EQ(packages::InstallPackage(newPackage.string(), Game().string(), options).result,
              InstallReport::Result::Installed);
    EXPECT_EQ(Now(), newTree);
    return steps;
  }

  fs::path newPackage;
  Tree oldTree, newTree;
};

struct InjectedFailure : std::runtime_error {
  InjectedFailure() : std::runtime_error("injected failure") {}
};

TEST_F(PackageUnitTest, AFailureAtAnyStepLeavesEveryPackOldOrEveryPackNew) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchanged in one step" : "moved aside first");
    const int steps = CountSteps(exchange);
    ASSERT_GT(steps, 10);
    for (int failAt = 1; failAt <= steps; ++failAt) {
      // A failure at that step alone, and one that strikes again while the
      // install undoes what it did.
      for (int failures : {1, 2}) {
        SCOPED_TRACE("failure after step " + std::to_string(failAt) + ", " + std::to_string(failures) + " in all");
        InstallOld();
        int step = 0;
        packages::InstallOptions options;
        options.allowExchange = exchange;
        options.afterStep = [&](std::string_view) {
          ++step;
          if (step >= failAt && step < failAt + failures) throw InjectedFailure();
        };
        const InstallReport report = packages::InstallPackage(newPackage.string(), Game().string(), options);
        if (report.result == InstallReport::Result::Installed) {
          // Only the removal of the old copies can fail once the new ones
          // are in: the report says so, and the next run finishes it.
          packages::FinishInterruptedInstall(Game().string());
          EXPECT_EQ(Now(), newTree);
          continue;
        }
        ASSERT_EQ(report.result, InstallReport::Result::Failed);
        EXPECT_TRUE(report.packs.empty());
        EXPECT_NE(report.detail.find("injected failure"), std::string::npos) << report.detail;
        if (!report.leftChanged) {
          EXPECT_EQ(Now(), oldTree) << "a failure that says nothing changed changed nothing";
          continue;
        }
        EXPECT_EQ(failures, 2) << "only a failed undo leaves a change behind";
        EXPECT_TRUE(fs::exists(Game() / ".addons-install-journal.json"));
        packages::FinishInterruptedInstall(Game().string());
        EXPECT_EQ(Now(), oldTree) << "the next run takes the way back";
      }
    }
  }
}

// Runs the install in a child process that ends itself, as a kill would,
// right after step `killAt`; true when the install finished first.
bool InstallKilledAfterStep(const fs::path& package, const fs::path& game, int killAt, bool exchange) {
  const pid_t child = fork();
  if (child == 0) {
    int steps = 0;
    packages::InstallOptions options;
    options.allowExchange = exchange;
    // One thread: a process ended on a helper thread's step would leave the
    // other helpers running, which the thread checker reports.
    options.maxThreads = 1;
    options.afterStep = [&](std::string_view) {
      if (++steps == killAt) _exit(9);
    };
    packages::InstallPackage(package.string(), game.string(), options);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PackageUnitTest, AKillAfterAnyStepIsFinishedOneWayByTheNextRun) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchanged in one step" : "moved aside first");
    const int steps = CountSteps(exchange);
    int newAfterKill = 0;
    for (int killAt = 1; killAt <= steps; ++killAt) {
      SCOPED_TRACE("killed after step " + std::to_string(killAt));
      InstallOld();
      ASSERT_FALSE(InstallKilledAfterStep(newPackage, Game(), killAt, exchange));
      const std::vector<std::string> notes = packages::FinishInterruptedInstall(Game().string());
      const Tree after = Now();
      EXPECT_TRUE(after == oldTree || after == newTree);
      newAfterKill += after == newTree;
    }
    EXPECT_GT(newAfterKill, 0) << "a kill after the commit keeps the new packs";
    EXPECT_LT(newAfterKill, steps) << "a kill before it keeps the old ones";
    InstallOld();
    EXPECT_TRUE(InstallKilledAfterStep(newPackage, Game(), steps + 1, exchange)) << "the install ends within its steps";
  }
}

}  // namespace
