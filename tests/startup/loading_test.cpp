// The loading animation on the virtual clock: thirty texts, the ad
// requests at 9.0 s, the banner and s2 at 15.0 s; and what StartLoading
// resets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

class LoadingTest : public MainSceneTest {};

TEST_F(LoadingTest, ThirtyTextsHalfASecondApartThenTheHomePanel) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  const double start = now();
  controller->StartLoading();
  EXPECT_EQ(loadingText->text(), "Loading") << "nothing changes within StartLoading";

  const auto changes = TextChanges(loadingText, 15.5, start);
  std::vector<std::pair<double, std::string>> expected;
  const char* texts[] = {"Loading.  ", "Loading.. ", "Loading..."};
  for (int i = 0; i < 30; ++i) expected.emplace_back(0.5 * (i + 1), texts[i % 3]);
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 1e-9) << "change " << i + 1;
    EXPECT_EQ(changes[i].second, expected[i].second) << "change " << i + 1;
    EXPECT_EQ(changes[i].second.size(), 10u);
  }
}

TEST_F(LoadingTest, AdsAreRequestedAtNineSecondsAndTheBannerAtFifteen) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  adSdk.ClearCalls();
  const double start = now();
  controller->StartLoading();

  auto untilJustBefore = [&](double at) {
    while (now() - start < at - 0.01 - 1e-9) frames(1);
  };
  untilJustBefore(9.0);
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{});
  frames(1);
  EXPECT_EQ(adSdk.requests(), (std::vector<std::string>{"LoadInterstitial", "LoadRewardedVideo"}))
      << "requested in the frame at 9.0 s";

  adSdk.ClearCalls();
  untilJustBefore(15.0);
  EXPECT_EQ(ActivePanels(), "s1");
  EXPECT_FALSE(backAds->activeSelf());
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{}) << "the ads are requested once";
  frames(1);
  EXPECT_EQ(ActivePanels(), "s2");
  EXPECT_TRUE(backAds->activeSelf());
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{"DisplayBanner"});

  advance(5.0);
  EXPECT_EQ(loadingText->text(), "Loading...") << "the animation has ended";
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{"DisplayBanner"});
}

TEST_F(LoadingTest, TheRewardedRequestIsSkippedWhenAVideoIsAvailable) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  adSdk.rewardedAvailable = true;
  adSdk.ClearCalls();
  controller->StartLoading();
  advance(9.0);
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{"LoadInterstitial"});
}

TEST_F(LoadingTest, StartLoadingResetsTheNavigationFlags) {
  BuildMainScene(false);
  frames(1);
  controller->ads = true;
  Controller::interIsShow = true;
  Controller::isDown = true;
  Controller::LoadA = false;
  controller->StartLoading();
  EXPECT_FALSE(controller->ads);
  EXPECT_FALSE(Controller::interIsShow);
  EXPECT_FALSE(Controller::isDown);
  EXPECT_TRUE(Controller::LoadA);
}

TEST_F(LoadingTest, TheBackKeyDuringLoadingDoesNotStopTheAnimation) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  controller->StartLoading();
  advance(4.0);
  runtime().PressKey(engine::input::Key::Escape);
  frames(1);
  EXPECT_EQ(ActivePanels(), "s2") << "back shows its panel at once";
  controller->NotAd(panels[1]);
  advance(11.0);
  EXPECT_EQ(ActivePanels(), "s2") << "the animation still ends with s2";
  EXPECT_EQ(adSdk.Count("DisplayBanner"), 1);
}

TEST_F(LoadingTest, TheEndOfLoadingLeavesAPanelTheUserWentToAfterTheBackKey) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  controller->StartLoading();
  advance(4.0);
  runtime().PressKey(engine::input::Key::Escape);
  frames(1);
  controller->NotAd(panels[10]);
  advance(11.0);
  EXPECT_EQ(ActivePanels(), "s10") << "home is not put over the page";
  EXPECT_TRUE(backAds->activeSelf());
  EXPECT_EQ(adSdk.Count("DisplayBanner"), 1) << "the banner still comes on";
}

}  // namespace
}  // namespace startup_test
