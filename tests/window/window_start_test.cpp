/*
 * Starts the app against a throwaway folder and checks its exit code and printed messages, with
 * neither a screen nor real time involved. The fixture builds a small valid setup and replaces the
 * clock and the wait with its own, so each test breaks one thing or sets an end to the loop before
 * it calls the start. Exit code 0 stands for a normal end and 1 for a refused start. The last two
 * tests need no fixture: they check how addresses and platform names are translated.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "desktop/render/picture_cache.h"
#include "desktop/render/scene_check.h"
#include "desktop/window/app_start.h"
#include "desktop/window/frame_loop.h"
#include "desktop/window/stop_signals.h"
#include "desktop/window/window.h"
#include "engine/runtime.h"

namespace {

namespace fs = std::filesystem;

// Takes the display names out of the environment for the test and puts
// them back afterwards.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      // The value is copied into a string before unsetenv, which may invalidate the pointer from
      // getenv.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  // Holds just the names that were set, so a variable that was absent before the test stays absent
  // after it.
  std::vector<std::pair<std::string, std::string>> saved_;
};

class WindowStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs out of each other's folder.
    folder = fs::temp_directory_path() / ("window_start_test_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "assets/pictures");
    // The scene in plain.json refers to this picture, so the start fails without it.
    cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_write_to_png(dot, (folder / "assets/pictures/dot.png").c_str());
    cairo_surface_destroy(dot);
    // A lone comment is valid TOML that sets nothing. The temporary stream closes at the end of
    // the statement, so the text is on disk before the app reads it.
    std::ofstream(folder / "settings.toml") << "# defaults\n";

    options.assetsDir = (folder / "assets").string();
    options.scenesDir = (fs::path(ADDONS_SOURCE_DIR) / "tests/window/scenes").string();
    options.configFile = (folder / "settings.toml").string();
    options.dataDir = (folder / "data").string();
    options.language = "en";
    options.hooks.messages = &messages;
    // A clock that only moves when the loop waits: no real time passes.
    options.hooks.nowMicros = [this] { return clock; };
    // The order matters little to the clock but fixes the count: with stopAfterWaits at 3, the
    // third call is recorded and then requests the stop.
    options.hooks.waitMicros = [this](std::int64_t micros) {
      waits.push_back(micros);
      clock += micros;
      if (stopAfterWaits && waits.size() >= *stopAfterWaits) window::StopSignals::Request();
    };
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  window::WindowOptions options;
  std::ostringstream messages;
  std::int64_t clock = 1'000'000;
  std::vector<std::int64_t> waits;
  // Empty means that no stop is requested, so such a test has to bound its run with maxFrames.
  std::optional<std::size_t> stopAfterWaits;
};

TEST_F(WindowStartTest, WithoutADisplayTheAppRunsHeadlessWithAClearMessage) {
  NoDisplay noDisplay;
  options.hooks.maxFrames = 5;
  EXPECT_EQ(window::Run(options), 0);
  EXPECT_NE(messages.str().find(window::kHeadlessMessage), std::string::npos) << messages.str();
  // Five frames on the clock: the loop waited between them.
  EXPECT_EQ(waits.size(), 4u);
  for (auto wait : waits) EXPECT_GT(wait, 0);
}

TEST_F(WindowStartTest, TheHeadlessAppEndsWhenInterrupted) {
  NoDisplay noDisplay;
  // No frame limit is set here; the stop request made in the third wait is what ends the run.
  stopAfterWaits = 3;
  EXPECT_EQ(window::Run(options), 0);
  EXPECT_EQ(waits.size(), 3u);
  EXPECT_NE(messages.str().find("interrupted"), std::string::npos) << messages.str();
}

TEST_F(WindowStartTest, AMissingPictureIsAClearErrorAtStart) {
  NoDisplay noDisplay;
  fs::remove(folder / "assets/pictures/dot.png");
  options.hooks.maxFrames = 1;
  EXPECT_EQ(window::Run(options), 1);
  EXPECT_NE(messages.str().find("cannot show the app's screens"), std::string::npos) << messages.str();
  EXPECT_NE(messages.str().find("plain.json: pictures/dot.png: no such file"), std::string::npos) << messages.str();
  // The refusal must come before the app announces that it runs headless.
  EXPECT_EQ(messages.str().find(window::kHeadlessMessage), std::string::npos);
}

// The window refuses to start on exactly what the scene check reports, for
// any scene of the list, not only the first: a picture that is missing, a
// box too large to draw, a file nested too deep.
TEST_F(WindowStartTest, TheWindowAndTheSceneCheckGiveTheSameVerdict) {
  const fs::path scenes = folder / "scenes";
  fs::create_directories(scenes);
  // The one good scene: its picture exists under the assets, so it must add nothing to the
  // problems.
  fs::copy_file(fs::path(ADDONS_SOURCE_DIR) / "tests/window/scenes/plain.json", scenes / "plain.json");
  std::ofstream(scenes / "picture.json")
      << R"({"objects": [{"name": "Logo", "components": [{"type": "Image", "fields": {"sprite": "pictures/gone.png"}}]}]})";
  std::ofstream(scenes / "wide.json") << R"({"objects": [{"name": "Box", "rect": {"w": 5000000}}]})";
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 9000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 9000; ++i) deep += "]}";
  std::ofstream(scenes / "deep.json") << deep << "]}";
  std::ofstream(scenes / "scenes.json")
      << R"({"scenes": {"0": "plain.json", "1": "picture.json", "2": "wide.json", "3": "deep.json"}})";
  options.scenesDir = scenes.string();

  EXPECT_EQ(window::StartHost(options, messages), nullptr);
  const std::vector<std::string> expected = {
      "scenes/picture.json: pictures/gone.png: no such file",
      "scenes/wide.json: object Box: rect: field w: must be from 0 to 100000 units",
      "scenes/deep.json: line 1: lists and objects nested deeper than 100 levels",
  };
  for (const std::string& line : expected) EXPECT_NE(messages.str().find("  " + line), std::string::npos) << line;

  // Takes the same scene list, assets and data folder as the window, so a difference in the
  // verdicts cannot come from the input.
  engine::RuntimeOptions check;
  check.sceneListPath = (scenes / "scenes.json").string();
  check.assetsPath = options.assetsDir;
  check.dataPath = (folder / "data").string();
  engine::Runtime runtime(check);
  render::PictureCache pictures(options.assetsDir);
  std::vector<std::string> files;
  // Same order as in scenes.json, because the problems are compared with the expected ones by
  // position.
  for (const char* name : {"plain.json", "picture.json", "wide.json", "deep.json"}) files.push_back((scenes / name).string());
  const std::vector<std::string> verdict = render::SceneFileProblems(runtime, files, pictures);
  // An assert rather than an expect: the loop indexes expected by the verdict's size and would
  // read past its end if there were more problems.
  ASSERT_EQ(verdict.size(), expected.size());
  for (std::size_t i = 0; i < verdict.size(); ++i) {
    // rfind from position 0 tests for a prefix, so a problem may carry further detail after the
    // expected text. The next check then wants the whole line, detail included, in the window's
    // messages.
    EXPECT_EQ(verdict[i].rfind(expected[i], 0), 0u) << verdict[i];
    EXPECT_NE(messages.str().find("  " + verdict[i] + "\n"), std::string::npos) << verdict[i];
  }
}

TEST_F(WindowStartTest, BadSettingsOrAnUnknownPlatformStopTheStart) {
  NoDisplay noDisplay;
  options.hooks.maxFrames = 1;
  std::ofstream(folder / "settings.toml") << "this is = = not toml\n";
  EXPECT_EQ(window::Run(options), 1);
  EXPECT_NE(messages.str().find("the settings cannot be used"), std::string::npos) << messages.str();

  // Valid settings again, so that the platform name is the only thing left to refuse.
  std::ofstream(folder / "settings.toml") << "# defaults\n";
  messages.str("");
  options.platform = "phone";
  EXPECT_EQ(window::Run(options), 1);
  EXPECT_NE(messages.str().find("unknown platform \"phone\""), std::string::npos) << messages.str();
}

TEST(DesktopAddressTest, StorePagesOpenOnTheWebOtherAddressesAsTheyAre) {
  EXPECT_EQ(window::DesktopAddress("market://details?id=com.example.app"),
            "https://play.google.com/store/apps/details?id=com.example.app");
  EXPECT_EQ(window::DesktopAddress("https://example.com/policy"), "https://example.com/policy");
  // Only the details form is translated; a search address has no app id and comes back unchanged.
  EXPECT_EQ(window::DesktopAddress("market://search?q=x"), "market://search?q=x");
}

TEST(ParsePlatformTest, KnowsTheThreePlatforms) {
  EXPECT_EQ(window::ParsePlatform("android"), engine::PlatformKind::Android);
  EXPECT_EQ(window::ParsePlatform("editor-windows"), engine::PlatformKind::EditorWindows);
  EXPECT_EQ(window::ParsePlatform("desktop"), engine::PlatformKind::Desktop);
  // Names are matched with their case, and an unknown one gives an empty result instead of a
  // default platform.
  EXPECT_EQ(window::ParsePlatform("Android"), std::nullopt);
}

}  // namespace
