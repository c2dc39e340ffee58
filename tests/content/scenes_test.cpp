// The app's own scene files, as shipped: every field and operation that
// they name resolves, and the install progress
// screens of scenes 10, 15 and 20 count and then lead to scenes 11, 16
// and 21.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

class ShippedScenesTest : public ContentTest {
 protected:
  void SetUp() override {
    options.sceneListPath = std::string(ADDONS_SOURCE_DIR) + "/scenes/scenes.json";
    options.assetsPath = std::string(ADDONS_SOURCE_DIR) + "/assets";
    Restart();
  }
  std::string SceneFile(int number) {
    for (const auto& [n, path] : runtime().sceneFiles())
      if (n == number) return path;
    return {};
  }
  template <class T>
  T* Find(const std::string& path) {
    auto* object = runtime().FindByPath(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
};

TEST_F(ShippedScenesTest, EveryShippedSceneResolvesAndTheInstallScreensAreWhereTheNumbersSay) {
  for (int number : {0, 1, 2, 10, 11, 15, 16, 20, 21}) {
    SCOPED_TRACE("scene " + std::to_string(number));
    const std::string file = SceneFile(number);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(runtime().CheckSceneFile(file), std::vector<std::string>{});
  }
}

TEST_F(ShippedScenesTest, EachInstallScreenCountsAndThenLoadsItsNextScene) {
  struct Case {
    int scene;
    int next;
    bool revealsPopup;
  };
  for (const Case& c : std::vector<Case>{{10, 11, true}, {15, 16, false}, {20, 21, false}}) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    runtime().LoadFirstScene(c.scene);
    frames(1);
    auto* button = Find<engine::Button>("Canvas/Install");
    auto* percent = Find<engine::Text>("Canvas/Percent");
    auto* label = Find<engine::Text>("Canvas/Install/Label");
    auto* fill = Find<engine::Image>("Canvas/Bar/Fill");
    auto* popup = runtime().FindByPath("Canvas/RatPopup");
    auto* grey = runtime().FindByPath("Canvas/Grey");
    ASSERT_TRUE(button && percent && label && fill && popup && grey);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(grey->activeSelf());

    runtime().SetLanguage("pt-BR");
    button->Click();
    advance(5.0);
    EXPECT_EQ(percent->text(), "100%");
    EXPECT_GT(fill->fillAmount(), 0.999999f);
    EXPECT_EQ(label->text(), "Instale");
    EXPECT_EQ(popup->activeSelf(), c.revealsPopup);
    EXPECT_EQ(grey->activeSelf(), c.revealsPopup);
    EXPECT_EQ(runtime().loadedScene(), c.scene);

    button->Click();
    frames(1);
    EXPECT_EQ(runtime().loadedScene(), c.next);
    runtime().SetLanguage("en");
  }
}

}  // namespace
}  // namespace content_test
