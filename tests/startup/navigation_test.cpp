// The main controller's panel switches: the interstitial alternation of
// LoadScene, a pending switch released by the close or by a failed show,
// NotAd, BackSkin, and the handlers it keeps on the ad controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

class NavigationTest : public MainSceneTest {
 protected:
  void CloseInterstitial() { adSdk.InterstitialClosed.Raise(); }
  void FailInterstitialShow() {
    ads::AdError error{509, "no fill"};
    adSdk.InterstitialShowFailed.Raise(&error);
  }
};

TEST_F(NavigationTest, EverySecondSwitchWaitsForItsInterstitialToClose) {
  LoadedAndIdle();
  ASSERT_EQ(ActivePanels(), "s2");

  controller->LoadScene(panels[3]);
  EXPECT_EQ(ActivePanels(), "s3") << "1st switch at once";
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 0);

  controller->LoadScene(panels[9]);
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 1) << "2nd switch shows an interstitial first";
  advance(3.0);
  EXPECT_EQ(ActivePanels(), "s3") << "the panels stay until the interstitial closes";

  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s9");
  EXPECT_FALSE(Controller::interIsShow) << "the switch consumes the close";

  adSdk.ClearCalls();
  controller->LoadScene(panels[10]);
  EXPECT_EQ(ActivePanels(), "s10") << "3rd switch at once";
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 0);
}

TEST_F(NavigationTest, AnInterstitialCloseAsksForTheNextInterstitial) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[4]);
  adSdk.ClearCalls();
  CloseInterstitial();
  // One load from the ad controller's own close handler, one from ours.
  EXPECT_EQ(adSdk.Count("LoadInterstitial"), 2);
}

TEST_F(NavigationTest, ACloseThatCameEarlyDoesNotReleaseALaterSwitch) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);  // ads is now true
  CloseInterstitial();               // e.g. the interstitial of a direct skin save
  ASSERT_TRUE(Controller::interIsShow) << "a close with no switch pending stays noted";

  controller->LoadScene(panels[9]);
  advance(2.0);
  EXPECT_EQ(ActivePanels(), "s3") << "the switch waits for its own close";
  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s9");
}

TEST_F(NavigationTest, AFailedInterstitialShowReleasesThePendingSwitchAtOnce) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[9]);
  frames(5);
  ASSERT_EQ(ActivePanels(), "s3");

  FailInterstitialShow();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s9") << "a show that failed counts as a close";

  // The alternation goes on as before: next switch at once, the one after
  // waits for a close again.
  controller->LoadScene(panels[10]);
  EXPECT_EQ(ActivePanels(), "s10");
  controller->LoadScene(panels[12]);
  advance(1.0);
  EXPECT_EQ(ActivePanels(), "s10");
  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s12");
}

TEST_F(NavigationTest, BeforeConsentHasSettledEverySwitchIsAtOnceWithoutAnAd) {
  BuildMainScene(false);
  frames(1);
  controller->ads = true;  // as a direct skin save may leave it
  for (int n : {3, 10, 9, 5}) {
    controller->LoadScene(panels[n]);
    EXPECT_EQ(ActivePanels(), "s" + std::to_string(n));
  }
  frames(5);
  EXPECT_EQ(ActivePanels(), "s5") << "nothing waits to switch later";
  EXPECT_EQ(adSdk.requests(), std::vector<std::string>{});

  controller->Initialize();
  controller->StartLoading();
  advance(15.0);
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[10]);
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 1) << "the alternation begins with the loading";
  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s10");
}

TEST_F(NavigationTest, ANewerSwitchAtOnceReplacesOneThatStillWaits) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[10]);  // waits for its interstitial
  controller->LoadScene(panels[9]);
  EXPECT_EQ(ActivePanels(), "s9");
  frames(2);
  CloseInterstitial();
  frames(2);
  EXPECT_EQ(ActivePanels(), "s9") << "the close of the older switch's interstitial moves nothing";
}

TEST_F(NavigationTest, ANewerWaitingSwitchReplacesOneThatStillWaits) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[10]);  // waits for its interstitial
  controller->ads = true;             // as a direct skin save in between leaves it
  controller->LoadScene(panels[9]);
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 2);
  frames(2);
  EXPECT_EQ(ActivePanels(), "s3");
  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s9") << "the panel asked for last";
  controller->NotAd(panels[2]);
  CloseInterstitial();
  frames(2);
  EXPECT_EQ(ActivePanels(), "s2") << "no older switch is left to take a later close";
}

TEST_F(NavigationTest, NotAdHidesAllFourteenAndShowsTheTarget) {
  LoadedAndIdle();
  auto* outside = Object("Elsewhere");
  outside->SetActive(false);
  struct Case {
    const char* name;
    engine::GameObject* target;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"first panel", panels[1], "s1"},
      {"a middle panel", panels[7], "s7"},
      {"last panel", panels[14], "s14"},
      {"an object that is no panel", outside, ""},
  };
  for (const auto& c : cases) {
    for (int n : {2, 5, 13}) panels[n]->SetActive(true);
    outside->SetActive(false);
    controller->NotAd(c.target);
    EXPECT_EQ(ActivePanels(), c.expected) << c.name;
    EXPECT_TRUE(c.target->activeSelf()) << c.name;
  }
  EXPECT_FALSE(controller->ads) << "NotAd does not count in the alternation";
}

TEST_F(NavigationTest, BackSkinClosesTheOverlayOntoTheChosenSkinsPage) {
  BuildMainScene(false);
  struct Case {
    int skin;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {-1, "s2,s13"}, {0, "s2,s13"}, {1, "s2,s4"}, {2, "s2,s5"}, {3, "s2,s6"},
      {4, "s2,s7"},   {5, "s2,s8"},  {6, "s2,s13"}, {42, "s2,s13"},
  };
  for (const auto& c : cases) {
    controller->NotAd(panels[13]);
    panels[2]->SetActive(true);  // another panel stays as it is
    SelectMod::SKIN = c.skin;
    controller->BackSkin();
    EXPECT_EQ(ActivePanels(), c.expected) << "SKIN " << c.skin;
  }
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 0);
}

TEST_F(NavigationTest, DestroyingTheControllerTakesOffEveryHandlerItAttached) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  controller->Initialize();  // attaches a second time, as a second call does
  EXPECT_EQ(adController->RewardedClosed.size(), 2u);
  EXPECT_EQ(adController->InterstitialClosed.size(), 2u);
  EXPECT_EQ(adController->InterstitialShowFailed.size(), 2u);

  engine::Destroy(controller->gameObject());
  frames(1);
  EXPECT_TRUE(adController->RewardedClosed.empty());
  EXPECT_TRUE(adController->InterstitialClosed.empty());
  EXPECT_TRUE(adController->InterstitialShowFailed.empty());
  // Events after that reach no controller (ASan would catch a stale one).
  adSdk.InterstitialClosed.Raise();
  adSdk.RewardedVideoClosed.Raise();
  frames(1);
}

TEST_F(NavigationTest, InitializeStartsTheAdControllerAndRaisesReadinessOnce) {
  BuildMainScene(false);
  frames(1);
  int raised = 0;
  bool initialisedFirst = false;
  auto subscription = controller->OnInitialized.Subscribe([&] {
    ++raised;
    initialisedFirst = adSdk.Count("Init e7a30d92b interstitial,banner,rewarded") == 1 &&
                       adController->RewardedClosed.size() == 1 && adController->InterstitialClosed.size() == 1;
  });
  controller->Initialize();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(initialisedFirst) << "the ad controller is initialised and the handlers attached before the signal";
}

// A switch that waits for its interstitial holds its target through a
// handle: a target destroyed meanwhile is never touched, and the screen
// stays as it was.
TEST_F(NavigationTest, ATargetDestroyedWhileTheSwitchWaitsIsLeftAlone) {
  LoadedAndIdle();
  engine::GameObject* extra = Object("Extra", runtime().FindByPath("Canvas"));
  extra->SetActive(false);
  controller->LoadScene(panels[3]);
  controller->LoadScene(extra);  // waits for the interstitial
  engine::Destroy(extra);
  frames(1);  // the end of the frame frees it
  ASSERT_EQ(runtime().FindByPath("Canvas/Extra"), nullptr);
  CloseInterstitial();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s3");
  EXPECT_FALSE(Controller::interIsShow) << "the close is used up all the same";
  EXPECT_TRUE(HasTrace("log warning Controller: the panel to switch to is gone; the screen stays as it is"));

  // The next switches go on as usual.
  controller->LoadScene(panels[9]);
  EXPECT_EQ(ActivePanels(), "s9");
}

}  // namespace
}  // namespace startup_test
