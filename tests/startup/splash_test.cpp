// The splash scenes on a small scene list of their own: each stands for
// five seconds and moves on once per process; the scene loader's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "main_scene_fixture.h"
#include "startup/SceneLoadButton.h"

namespace startup_test {
namespace {

class SplashTest : public MainSceneTest {
 protected:
  void SetUp() override {
    const std::filesystem::path list = options.sceneListPath;
    std::filesystem::create_directories(list.parent_path());
    Write(list, R"({ "scenes": { "0": "first.json", "1": "second.json", "2": "main.json" } })");
    Write(list.parent_path() / "first.json", Scene("SplashRunner", "Splash"));
    Write(list.parent_path() / "second.json", Scene("SplashRunner", "Splash1"));
    Write(list.parent_path() / "main.json", Scene("Loader", "load_notad"));
    Restart();
    runtime().LoadFirstScene(0);
  }

  static std::string Scene(const std::string& object, const std::string& type) {
    return R"({ "objects": [ { "name": ")" + object + R"(", "components": [ { "type": ")" + type +
           R"(" } ] } ] })";
  }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    ASSERT_TRUE(out.good()) << path;
  }

  // Runs frame by frame for `seconds`, noting each scene change with the
  // time of the frame that carried it out.
  std::vector<std::pair<double, int>> SceneChanges(double seconds) {
    std::vector<std::pair<double, int>> changes;
    int last = runtime().loadedScene();
    const int count = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (runtime().loadedScene() != last) {
        last = runtime().loadedScene();
        changes.emplace_back(now(), last);
      }
    }
    return changes;
  }

  SceneLoadButton* Loader() {
    auto* object = runtime().FindByPath("Loader");
    return object ? object->GetComponent<SceneLoadButton>() : nullptr;
  }
};

TEST_F(SplashTest, AFreshStartShowsEachSplashForFiveSecondsThenTheMainScene) {
  ASSERT_EQ(runtime().loadedScene(), 0);
  const auto changes = SceneChanges(12.0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].second, 1);
  EXPECT_EQ(changes[1].second, 2);
  // Each splash starts on the frame after its scene was loaded and stands
  // five seconds from there.
  EXPECT_NEAR(changes[0].first, 5.0, 1e-9);
  EXPECT_NEAR(changes[1].first - changes[0].first, 5.01, 1e-9);
  EXPECT_EQ(Splash::SceneNumber, 1);
  EXPECT_EQ(SecondSplash::SceneNumber1, 2);
}

TEST_F(SplashTest, ASplashShownAgainLaterStandsStill) {
  advance(12.0);
  ASSERT_EQ(runtime().loadedScene(), 2);
  for (int scene : {0, 1}) {
    SceneLoadButton* loader = Loader();
    ASSERT_NE(loader, nullptr);
    loader->LoadScene(scene);
    frames(1);
    ASSERT_EQ(runtime().loadedScene(), scene);
    EXPECT_TRUE(SceneChanges(20.0).empty()) << "scene " << scene << " does not advance a second time";
    runtime().LoadFirstScene(2);
  }
}

TEST_F(SplashTest, LeavingASplashEarlyLoadsNothing) {
  advance(2.0);
  runtime().LoadFirstScene(2);
  const auto changes = SceneChanges(10.0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Splash::SceneNumber, 0) << "the routine ended with its scene";
}

TEST_F(SplashTest, TheLoaderButtonsLoadAnySceneAndQuit) {
  advance(12.0);
  SceneLoadButton* loader = Loader();
  ASSERT_NE(loader, nullptr);
  loader->LoadScene(1);
  EXPECT_EQ(runtime().loadedScene(), 2) << "the load happens at the end of the frame";
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 1);

  runtime().LoadFirstScene(2);
  EXPECT_FALSE(runtime().quitRequested());
  Loader()->Exit();
  frames(1);
  EXPECT_TRUE(runtime().quitRequested());
}

}  // namespace
}  // namespace startup_test
