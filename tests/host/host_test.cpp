#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "desktop/host/host.h"
#include "desktop/host/standins.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    // The host adds the app's types itself; added here first, their
    // class-wide values start each test as in a fresh process.
    app::RegisterTypes(engine::TypeRegistry());
    engine::TypeRegistry().ResetClassWideValues();
    root_ = fs::temp_directory_path() / ("addons-host-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~HostTest() override { fs::remove_all(root_); }

  desktop::HostOptions Options() {
    desktop::HostOptions options;
    options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
    options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
    options.dataDir = (root_ / "data").string();
    options.picturesDir = (root_ / "pictures").string();
    options.launchPrograms = false;
    return options;
  }

  fs::path root_;
};

bool Installed(ads::AdSdk* sdk) {
  try {
    return &ads::Sdk() == sdk;
  } catch (const std::logic_error&) {
    return false;
  }
}

bool AnyAdSdk() {
  try {
    ads::Sdk();
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}

TEST_F(HostTest, InstallsStandInsAndTakesThemOutAgain) {
  {
    desktop::Host host(Options());
    EXPECT_TRUE(Installed(&host.standIns().ads()));
    EXPECT_EQ(&consent::Sdk(), &host.standIns().consent());
    EXPECT_EQ(&analytics::Sdk(), &host.standIns().analytics());
    EXPECT_EQ(&gallery::Instance(), &host.standIns().gallery());
    EXPECT_EQ(&content_opener::Instance(), &host.standIns().opener());
    EXPECT_EQ(&android::Instance(), &host.standIns().android());
    EXPECT_EQ(engine::Runtime::Current(), &host.runtime());
    // Scenarios and tests never start programs on the desktop.
    EXPECT_FALSE(host.standIns().opener().settings().launch);
  }
  EXPECT_FALSE(AnyAdSdk());
  EXPECT_THROW(consent::Sdk(), std::logic_error);
  EXPECT_THROW(analytics::Sdk(), std::logic_error);
  EXPECT_THROW(gallery::Instance(), std::logic_error);
  EXPECT_THROW(content_opener::Instance(), std::logic_error);
  EXPECT_THROW(android::Instance(), std::logic_error);
}

TEST_F(HostTest, StartsSceneZeroWithTheAppsTypes) {
  std::vector<std::string> lines;
  auto subscription = engine::trace::Subscribe([&](const std::string& line) { lines.push_back(line); });
  desktop::Host host(Options());
  host.Start();
  EXPECT_EQ(host.runtime().loadedScene(), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "scene load 0");
  EXPECT_NE(engine::TypeRegistry().Find("Controller"), nullptr);
  // The splash moves on to scene 1 after five seconds.
  host.runtime().Advance(5.0);
  EXPECT_EQ(host.runtime().loadedScene(), 1);
}

TEST_F(HostTest, SettingsReachTheRuntimeAndTheStandIns) {
  desktop::HostOptions options = Options();
  options.language = "ru";
  options.platform = engine::PlatformKind::Desktop;
  options.settings.app.AdAppKey = "k123";
  options.settings.app.PrivacyPolicyUrl = "https://example.com/p";
  options.settings.packageIdentifier = "org.example.app";
  options.settings.ads.loadDelaySeconds = 2;
  options.settings.ads.fillRewarded = false;
  options.settings.consent.formRequired = true;
  options.settings.consent.updateError = "offline";
  options.settings.gallery.permissionGranted = false;
  options.settings.opener.appAvailable = false;
  options.settings.opener.command = {"my-opener", "--flag"};
  desktop::Host host(std::move(options));
  EXPECT_FALSE(host.standIns().gallery().settings().permissionGranted);
  EXPECT_EQ(host.standIns().gallery().picturesFolder(), (root_ / "pictures").string());
  EXPECT_FALSE(host.standIns().opener().settings().appAvailable);
  EXPECT_EQ(host.standIns().opener().settings().command, (std::vector<std::string>{"my-opener", "--flag"}));
  EXPECT_EQ(engine::Setting("AdAppKey", ""), "k123");
  EXPECT_EQ(engine::Setting("PrivacyPolicyUrl", ""), "https://example.com/p");
  EXPECT_EQ(engine::Setting("ConsentDebugGeography", ""), "EEA");
  EXPECT_EQ(engine::PackageIdentifier(), "org.example.app");
  EXPECT_EQ(engine::SystemLanguage(), "ru");
  EXPECT_EQ(engine::Platform(), engine::PlatformKind::Desktop);
  EXPECT_EQ(host.standIns().ads().settings().loadDelaySeconds, 2);
  EXPECT_FALSE(host.standIns().ads().settings().fillRewarded);
  EXPECT_TRUE(host.standIns().ads().settings().fillBanner);
  EXPECT_TRUE(host.standIns().consent().settings().formRequired);
  EXPECT_EQ(host.standIns().consent().settings().updateError, "offline");
}

TEST_F(HostTest, DataFolderComesFromOptionThenSettings) {
  desktop::HostOptions options = Options();
  options.dataDir = "";
  options.settings.dataFolder = (root_ / "from-settings").string();
  {
    desktop::Host host(options);
    EXPECT_EQ(host.dataPath(), options.settings.dataFolder);
    EXPECT_TRUE(fs::is_directory(host.dataPath()));
    EXPECT_EQ(engine::files::PersistentDataPath(), options.settings.dataFolder);
  }
  options.dataDir = (root_ / "from-option").string();
  desktop::Host host(options);
  EXPECT_EQ(host.dataPath(), options.dataDir);
  EXPECT_EQ(host.picturesPath(), (root_ / "pictures").string());
}

}  // namespace

// A write killed part-way leaves its temporary file; the next start clears
// them from the data folder and keeps everything else, and looks nowhere
// in the pictures folder (the gallery clears its own album when it saves).
TEST_F(HostTest, AStartRemovesTemporariesOfEndedWritersFromTheDataFolderOnly) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string stale = ".x.mcpack.tmp-" + std::to_string(child) + "-0";
  const fs::path album = root_ / "pictures" / "Skins Minecraft";
  fs::create_directories(root_ / "data");
  fs::create_directories(album);
  for (const fs::path& path : {root_ / "data" / stale, album / stale, root_ / "data" / "x.mcpack"})
    std::ofstream(path) << "bytes";

  desktop::Host host(Options());

  EXPECT_FALSE(fs::exists(root_ / "data" / stale));
  EXPECT_TRUE(fs::exists(album / stale));
  EXPECT_TRUE(fs::exists(root_ / "data" / "x.mcpack"));
}
