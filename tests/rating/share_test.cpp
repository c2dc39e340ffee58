// The share button: its eight bridge steps in order, the exact text it
// shares, and where a failing step stops it.
#include "rating/Share.h"

#include <string>
#include <vector>

#include "support/recording_bridge.h"
#include "support/runtime_fixture.h"

namespace {

const char* const kIntent = "android.content.Intent";
const char* const kPlayer = "com.addons.player.PlayerActivity";

class ShareTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    bridge.SetStatic(std::string(kIntent) + ".ACTION_SEND", std::string("android.intent.action.SEND"));
    bridge.SetStatic(std::string(kIntent) + ".EXTRA_TEXT", std::string("android.intent.extra.TEXT"));
    activity = bridge.SetStaticObject(std::string(kPlayer) + ".currentActivity", kPlayer);  // object #1
    // The setters' results are not used; they return nothing here so that
    // the chooser is the next object made.
    for (const char* setter : {"setAction", "putExtra", "setType"})
      bridge.SetReturn(std::string(kIntent) + "." + setter, std::monostate{});
    bridge.SetReturn(std::string(kPlayer) + ".startActivity", std::monostate{});
    MakeShare();
  }

  void MakeShare() { share = Object("Share")->AddComponent<Share>(); }

  fakes::RecordingBridge bridge;
  std::shared_ptr<fakes::RecordingBridge::Object> activity;
  Share* share = nullptr;
};

// The steps for a share of `address`, with the intent as object #intent and
// the chooser as #chooser.
std::vector<std::string> Steps(const std::string& address, int intent, int chooser) {
  const std::string i = "#" + std::to_string(intent);
  const std::string c = "#" + std::to_string(chooser);
  return {
      "new android.content.Intent()",
      "static android.content.Intent.ACTION_SEND",
      "call " + i + " android.content.Intent.setAction(\"android.intent.action.SEND\")",
      "static android.content.Intent.EXTRA_TEXT",
      "call " + i + " android.content.Intent.putExtra(\"android.intent.extra.TEXT\", \"" + address + "\")",
      "call " + i + " android.content.Intent.setType(\"text/plain\")",
      "static com.addons.player.PlayerActivity.currentActivity",
      "static-call android.content.Intent.createChooser(" + i + ", \"Share\")",
      "call #1 com.addons.player.PlayerActivity.startActivity(" + c + ")",
  };
}

TEST_F(ShareTest, BuildsAndStartsTheShareIntentInOrder) {
  share->OnShareClicked();
  EXPECT_EQ(bridge.lines(), Steps("market://details?id=com.quellmar.javaedition.addons", 2, 3));
}

TEST_F(ShareTest, TheSharedTextIsExactlyTheStoreAddressOfThisPackage) {
  options.packageIdentifier = "org.example.shared";
  Restart();
  MakeShare();
  share->OnShareClicked();
  ASSERT_GE(bridge.lines().size(), 5u);
  EXPECT_EQ(bridge.lines()[4],
            "call #2 android.content.Intent.putExtra(\"android.intent.extra.TEXT\", "
            "\"market://details?id=org.example.shared\")");
}

TEST_F(ShareTest, TheTitleIsShareInEveryLanguage) {
  for (const char* language : {"ru", "ar", "es", "pt-BR", "fr"}) {
    runtime().SetLanguage(language);
    share->OnShareClicked();
    ASSERT_GE(bridge.lines().size(), 2u);
    EXPECT_NE(bridge.lines()[bridge.lines().size() - 2].find(", \"Share\")"), std::string::npos) << language;
  }
}

TEST_F(ShareTest, EachPressBuildsANewIntent) {
  share->OnShareClicked();
  share->OnShareClicked();
  std::vector<std::string> expected = Steps("market://details?id=com.quellmar.javaedition.addons", 2, 3);
  const auto second = Steps("market://details?id=com.quellmar.javaedition.addons", 4, 5);
  // Nothing of the first press is used again: a new intent and a new chooser.
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(bridge.lines(), expected);
}

struct FailCase {
  const char* name;
  const char* failOn;     // the start of the failing step's line
  std::size_t stepsMade;  // lines recorded, the failing one included
};
void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

class ShareFailureTest : public ShareTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ShareFailureTest, AFailingStepEndsTheOperationThere) {
  const FailCase& c = GetParam();
  bridge.failOn = c.failOn;
  EXPECT_THROW(share->OnShareClicked(), android::JavaException);
  const auto all = Steps("market://details?id=com.quellmar.javaedition.addons", 2, 3);
  EXPECT_EQ(bridge.lines(), std::vector<std::string>(all.begin(), all.begin() + c.stepsMade));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShareFailureTest,
    ::testing::Values(FailCase{"NoIntentClass", "new android.content.Intent", 1},
                      FailCase{"NoActionField", "static android.content.Intent.ACTION_SEND", 2},
                      FailCase{"SetActionFails", "call #2 android.content.Intent.setAction", 3},
                      FailCase{"PutExtraFails", "call #2 android.content.Intent.putExtra", 5},
                      FailCase{"NoActivity", "static com.addons.player.PlayerActivity", 7},
                      FailCase{"ChooserFails", "static-call android.content.Intent.createChooser", 8},
                      FailCase{"StartFails", "call #1 com.addons.player.PlayerActivity.startActivity", 9}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShareTest, AnActivityFieldThatHoldsNoObjectStopsBeforeTheChooser) {
  bridge.SetStatic(std::string(kPlayer) + ".currentActivity", std::monostate{});
  EXPECT_THROW(share->OnShareClicked(), android::JavaException);
  EXPECT_EQ(bridge.lines().back(), "static com.addons.player.PlayerActivity.currentActivity");
}

}  // namespace
