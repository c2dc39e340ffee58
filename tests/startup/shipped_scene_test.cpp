// The shipped main scene, loaded from its file with the start-up
// components as the scene wires them: consent, then the loading animation,
// then the home panel and the buttons' interstitial alternation.
#include <gtest/gtest.h>

#include <string>

#include "main_scene_fixture.h"
#include "startup/SceneLoadButton.h"
#include "support/fake_analytics_sdk.h"

namespace startup_test {
namespace {

class ShippedMainSceneTest : public MainSceneTest {
 protected:
  void SetUp() override {
    options.sceneListPath = std::string(ADDONS_SOURCE_DIR) + "/scenes/scenes.json";
    Restart();
    runtime().LoadFirstScene(2);
  }
  engine::GameObject* Find(const std::string& path) {
    engine::GameObject* object = runtime().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
  }
  void Tap(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->activeInHierarchy()) << path;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }

  fakes::FakeAnalyticsSdk analyticsSdk;
};

TEST_F(ShippedMainSceneTest, ConsentLeadsThroughTheLoadingToTheHomePanel) {
  frames(1);
  ASSERT_TRUE(consentSdk.updatePending()) << "the start-up sequence asked for consent";
  consentSdk.CompleteUpdate();
  consentSdk.DismissForm();
  EXPECT_EQ(adSdk.Count("Init e7a30d92b interstitial,banner,rewarded"), 1);

  advance(15.0);
  EXPECT_FALSE(Find("Canvas/s1")->activeSelf());
  EXPECT_TRUE(Find("Canvas/s2")->activeSelf());
  EXPECT_EQ(Find("Canvas/s1/LoadingText")->GetComponent<engine::Text>()->text(), "Loading...");
  EXPECT_EQ(adSdk.Count("DisplayBanner"), 1);

  // The home panel's buttons switch through LoadScene: the first at once,
  // the next behind an interstitial.
  Tap("Canvas/s2/Addons");
  EXPECT_TRUE(Find("Canvas/s3")->activeSelf());
  EXPECT_FALSE(Find("Canvas/s2")->activeSelf());
  Tap("Canvas/s3/Addon3");
  EXPECT_EQ(SelectMod::MOD, 3);
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 1);
  frames(3);
  EXPECT_FALSE(Find("Canvas/s10")->activeSelf());
  adSdk.InterstitialClosed.Raise();
  frames(1);
  EXPECT_TRUE(Find("Canvas/s10")->activeSelf());
  EXPECT_FALSE(Find("Canvas/s3")->activeSelf());

  // The back key returns home.
  runtime().PressKey(engine::input::Key::Escape);
  frames(1);
  EXPECT_TRUE(Find("Canvas/s2")->activeSelf());
  EXPECT_FALSE(Find("Canvas/s10")->activeSelf());
}

TEST_F(ShippedMainSceneTest, EnteringTheMainSceneAgainStartsItAgainWithTheSurvivingConsentService) {
  frames(1);
  consentSdk.CompleteUpdate();
  consentSdk.DismissForm();
  advance(15.0);
  ConsentService* serving = ConsentService::Instance;
  ASSERT_NE(serving, nullptr);

  Find("Loader")->GetComponent<SceneLoadButton>()->LoadScene(2);
  frames(1);  // the load, at the end of this frame
  adSdk.ClearCalls();
  consentSdk.ClearCalls();
  frames(1);  // the new start-up sequence starts
  EXPECT_EQ(ConsentService::Instance, serving) << "the scene's duplicate destroyed itself";
  EXPECT_EQ(consentSdk.Count("Update"), 1);
  EXPECT_TRUE(Find("Canvas/s1")->activeSelf());

  consentSdk.CompleteUpdate();
  consentSdk.DismissForm();
  EXPECT_EQ(Find("Canvas/s1/Status")->GetComponent<engine::Text>()->text(), "OnConsentInfoUpdated")
      << "the surviving service reports on the new scene's label";
  EXPECT_EQ(adSdk.Count("Init e7a30d92b interstitial,banner,rewarded"), 1) << "one initialisation";
  advance(15.0);
  EXPECT_TRUE(Find("Canvas/s2")->activeSelf());
  EXPECT_EQ(adSdk.Count("DisplayBanner"), 1) << "one loading animation";
}

}  // namespace
}  // namespace startup_test
