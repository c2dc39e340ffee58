// The back key: which platforms have one, a press counts once, and a back
// switch while a panel switch waits for its interstitial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

class BackKeyTest : public MainSceneTest {
 protected:
  void PressBack() {
    runtime().PressKey(engine::input::Key::Escape);
    frames(1);
  }
};

TEST_F(BackKeyTest, TheBackKeyWorksOnAndroidAndInTheWindowsEditorOnly) {
  struct Case {
    const char* name;
    engine::PlatformKind platform;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Android", engine::PlatformKind::Android, "s2"},
      {"editor on Windows", engine::PlatformKind::EditorWindows, "s2"},
      {"desktop", engine::PlatformKind::Desktop, "s7,s13"},
  };
  BuildMainScene(false);
  frames(1);
  for (const auto& c : cases) {
    runtime().SetPlatform(c.platform);
    controller->NotAd(panels[7]);
    panels[13]->SetActive(true);
    PressBack();
    EXPECT_EQ(ActivePanels(), c.expected) << c.name;
  }
  EXPECT_FALSE(controller->ads) << "the back key does not count in the alternation";
}

TEST_F(BackKeyTest, APressCountsOnlyInTheFrameTheKeyWentDown) {
  BuildMainScene(false);
  frames(1);
  PressBack();
  ASSERT_EQ(ActivePanels(), "s2");
  controller->NotAd(panels[9]);
  frames(10);
  EXPECT_EQ(ActivePanels(), "s9");
}

TEST_F(BackKeyTest, AnOverlayIsClosedFirstAndThePanelUnderItStays) {
  BuildMainScene(false);
  auto* canvas = runtime().FindByPath("Canvas");
  auto* guide = Object("Guide", canvas);
  auto* sheet = Object("Sheet", canvas);
  back->overlays = {guide, nullptr, sheet};
  frames(1);
  controller->NotAd(panels[11]);

  PressBack();
  EXPECT_FALSE(sheet->activeSelf()) << "the last overlay in the list is the one on top";
  EXPECT_TRUE(guide->activeSelf());
  EXPECT_EQ(ActivePanels(), "s11");
  PressBack();
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_EQ(ActivePanels(), "s11");
  PressBack();
  EXPECT_EQ(ActivePanels(), "s2") << "with no overlay up, back switches as before";
}

TEST_F(BackKeyTest, BackWhileASwitchWaitsForItsInterstitial) {
  LoadedAndIdle();
  controller->LoadScene(panels[3]);
  controller->LoadScene(panels[10]);  // waits for the interstitial
  ASSERT_EQ(adSdk.Count("ShowInterstitial"), 1);
  controller->NotAd(panels[9]);
  PressBack();
  EXPECT_EQ(ActivePanels(), "s2") << "the back switch happens at once";
  EXPECT_FALSE(controller->ads) << "unchanged by the back key";

  adSdk.InterstitialClosed.Raise();
  frames(1);
  EXPECT_EQ(ActivePanels(), "s10") << "the pending switch still shows its own panel";
}

}  // namespace
}  // namespace startup_test
