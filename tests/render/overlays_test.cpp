#include "desktop/render/overlays.h"

#include <gtest/gtest.h>

#include "render/overlay_fixture.h"

namespace {

using render::OverlayAction;

// The stand-ins on a virtual clock, as the window composes them.
class OverlaysTest : public render_test::OverlayFixture {
 protected:
  void ShowInterstitial() {
    ads.Init("key", {ads::AdFormat::Interstitial});
    advance(2);
    ads.LoadInterstitial();
    advance(1);
    ads.ShowInterstitial();
    advance(0.05);
    ASSERT_EQ(ads.shown(), standins::AdStandin::Shown::Interstitial);
  }
};

TEST_F(OverlaysTest, WithNothingUpTheAppGetsEveryTap) {
  const auto scene = Scene();
  EXPECT_TRUE(scene.empty());
  const auto hit = render::OverlayHit(scene, {270, 480});
  EXPECT_FALSE(hit.blocked);
  EXPECT_FALSE(hit.action);
}

TEST_F(OverlaysTest, AFullScreenAdTakesEveryTapAndShowsItsCloseButtonAfterTheCountdown) {
  ShowInterstitial();
  auto scene = Scene();
  EXPECT_EQ(scene.ad, render::FullScreenAd::Interstitial);
  EXPECT_GT(scene.countdownSeconds, 0);
  EXPECT_FALSE(scene.closeAvailable);
  EXPECT_TRUE(render::OverlayHit(scene, {270, 480}).blocked);
  EXPECT_FALSE(render::OverlayHit(scene, {500, 40}).action) << "no close button yet";

  advance(6);
  scene = Scene();
  EXPECT_EQ(scene.countdownSeconds, 0);
  ASSERT_TRUE(scene.closeAvailable);
  const auto close = render::OverlayHit(scene, {500, 40});
  ASSERT_EQ(close.action, OverlayAction::AdClose);
  render::PerformOverlayAction(sources, scene, *close.action, nullptr);
  EXPECT_EQ(ads.shown(), standins::AdStandin::Shown::None);
}

TEST_F(OverlaysTest, TheCountdownIsInWholeSecondsRoundedUp) {
  ShowInterstitial();
  const int first = Scene().countdownSeconds;
  advance(0.5);
  EXPECT_EQ(Scene().countdownSeconds, first);
  advance(0.6);
  EXPECT_EQ(Scene().countdownSeconds, first - 1);
}

TEST_F(OverlaysTest, TheBannerTakesOnlyTheTapsOnItself) {
  ads.Init("key", {ads::AdFormat::Banner});
  ads.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  ads.DisplayBanner();
  advance(3);
  const auto scene = Scene();
  ASSERT_TRUE(scene.banner);
  EXPECT_FALSE(scene.modal());
  EXPECT_EQ(render::OverlayHit(scene, {270, 40}).action, OverlayAction::BannerTap);
  EXPECT_FALSE(render::OverlayHit(scene, {270, 480}).blocked);
}

TEST_F(OverlaysTest, TheConsentFormsButtonsAnswerIt) {
  struct Case {
    OverlayAction action;
    standins::ConsentAnswer answer;
  };
  for (const Case c : {Case{OverlayAction::ConsentAccept, standins::ConsentAnswer::Accepted},
                       Case{OverlayAction::ConsentReject, standins::ConsentAnswer::Rejected}}) {
    std::filesystem::remove(consentSettings.storeFileName);
    ShowConsentForm();
    auto scene = Scene();
    ASSERT_EQ(scene.consent, render::ConsentForm::Consent);
    EXPECT_TRUE(render::OverlayHit(scene, {270, 100}).blocked);
    const render::OverlayButton* button = nullptr;
    for (const auto& b : scene.buttons) {
      if (b.action == c.action) button = &b;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(render::OverlayHit(scene, button->box.Centre()).action, c.action);
    render::PerformOverlayAction(sources, scene, c.action, nullptr);
    EXPECT_FALSE(consent->formShown());
    advance(0.01);  // written off the main thread
    EXPECT_EQ(consent->rememberedAnswer(), c.answer);
  }
}

TEST_F(OverlaysTest, TheShareSheetCopiesItsTextAndCloses) {
  bool shown = true;
  int dismissed = 0;
  sources.shareSheet = [&] { return render::ShareSheetState{shown, "Share", "market://details?id=app"}; };
  sources.dismissShareSheet = [&] {
    ++dismissed;
    shown = false;
  };
  const auto scene = Scene();
  ASSERT_TRUE(scene.modal());
  std::string copied;
  for (const auto& button : scene.buttons) {
    if (button.action == OverlayAction::ShareCopy) {
      const auto hit = render::OverlayHit(scene, button.box.Centre());
      ASSERT_EQ(hit.action, OverlayAction::ShareCopy);
      render::PerformOverlayAction(sources, scene, *hit.action, [&](const std::string& text) { copied = text; });
    }
  }
  EXPECT_EQ(copied, "market://details?id=app");
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(Scene().modal());
}

}  // namespace
