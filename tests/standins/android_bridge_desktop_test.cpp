// The desktop's Android bridge: the intent class, the running activity and
// the share sheet that a share chooser shows; everything else is refused as
// the other side would refuse it.
#include "desktop/standins/android_bridge_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rating/Share.h"
#include "rating/player_activity.h"
#include "support/runtime_fixture.h"

namespace {

using android::JavaArgs;
using android::JavaObjectPtr;
using android::JavaValue;
using standins::DesktopAndroidBridge;
using standins::PendingShare;

const std::string kIntent = "android.content.Intent";
const std::string kPlayer = rating::kPlayerActivityClass;

class DesktopBridgeTest : public RuntimeFixture {
 protected:
  DesktopBridgeTest() { android::Install(&bridge); }
  ~DesktopBridgeTest() override { android::Install(nullptr); }

 public:
  // The steps of a share, as the app makes them; the refusal cases use them
  // to reach a state.
  JavaObjectPtr Activity() { return android::AsObject(bridge.GetStatic(kPlayer, "currentActivity")); }

  JavaObjectPtr SendIntent(const std::string& text) {
    auto intent = bridge.NewObject(kIntent, {});
    bridge.Call(intent, "setAction", {bridge.GetStatic(kIntent, "ACTION_SEND")});
    bridge.Call(intent, "putExtra", {bridge.GetStatic(kIntent, "EXTRA_TEXT"), text});
    bridge.Call(intent, "setType", {std::string("text/plain")});
    return intent;
  }

  DesktopBridgeTest& Share(const std::string& text, const std::string& title) {
    auto chooser = android::AsObject(bridge.CallStatic(kIntent, "createChooser", {SendIntent(text), title}));
    bridge.Call(Activity(), "startActivity", {chooser});
    return *this;
  }

  DesktopAndroidBridge bridge;
};

TEST_F(DesktopBridgeTest, TheShareButtonShowsOneShareOfExactlyTheStoreAddress) {
  auto* share = Object("Share")->AddComponent<::Share>();
  share->OnShareClicked();

  const PendingShare expected{"text/plain", "Share", "market://details?id=com.quellmar.javaedition.addons"};
  EXPECT_EQ(bridge.pendingShare(), expected);
  EXPECT_EQ(bridge.sharesShown(), 1);
  EXPECT_EQ(traceLines(),
            std::vector<std::string>{"share text/plain Share market://details?id=com.quellmar.javaedition.addons"});
}

TEST_F(DesktopBridgeTest, TheStaticFieldsHoldAndroidsValues) {
  EXPECT_EQ(bridge.GetStatic(kIntent, "ACTION_SEND"), JavaValue(std::string("android.intent.action.SEND")));
  EXPECT_EQ(bridge.GetStatic(kIntent, "EXTRA_TEXT"), JavaValue(std::string("android.intent.extra.TEXT")));
  EXPECT_EQ(Activity()->className(), kPlayer);
  EXPECT_EQ(Activity(), Activity()) << "one running activity";
}

TEST_F(DesktopBridgeTest, TheSettersReturnTheIntentItself) {
  auto intent = bridge.NewObject(kIntent, {});
  for (const auto& [method, args] :
       std::vector<std::pair<std::string, JavaArgs>>{{"setAction", {std::string("a")}},
                                                     {"setType", {std::string("t")}},
                                                     {"putExtra", {std::string("k"), std::string("v")}}}) {
    EXPECT_EQ(android::AsObject(bridge.Call(intent, method, args)), intent) << method;
  }
  EXPECT_EQ(bridge.Call(intent, "getAction", {}), JavaValue(std::string("a")));
  EXPECT_EQ(bridge.Call(intent, "getType", {}), JavaValue(std::string("t")));
  EXPECT_EQ(bridge.Call(intent, "getStringExtra", {std::string("k")}), JavaValue(std::string("v")));
}

TEST_F(DesktopBridgeTest, EachShareReplacesTheSheetAndIsItsOwnTraceLine) {
  Share("first", "Share").Share("second", "Teilen");
  EXPECT_EQ(bridge.pendingShare(), (PendingShare{"text/plain", "Teilen", "second"}));
  EXPECT_EQ(bridge.sharesShown(), 2);
  EXPECT_EQ(traceLines(), (std::vector<std::string>{"share text/plain Share first", "share text/plain Teilen second"}));
}

TEST_F(DesktopBridgeTest, CopyingPutsTheTextOnTheClipboardAndClosesTheSheet) {
  std::vector<std::string> clipboard;
  EXPECT_FALSE(bridge.CopyToClipboard()) << "no sheet";

  Share("market://details?id=x.y", "Share");
  EXPECT_FALSE(bridge.CopyToClipboard()) << "no clipboard";
  EXPECT_TRUE(bridge.pendingShare().has_value());

  bridge.copyText = [&](const std::string& text) { clipboard.push_back(text); };
  EXPECT_TRUE(bridge.CopyToClipboard());
  EXPECT_EQ(clipboard, std::vector<std::string>{"market://details?id=x.y"});
  EXPECT_FALSE(bridge.pendingShare().has_value());
}

TEST_F(DesktopBridgeTest, DismissClosesTheSheet) {
  Share("t", "Share");
  bridge.Dismiss();
  EXPECT_FALSE(bridge.pendingShare().has_value());
}

TEST_F(DesktopBridgeTest, ASendIntentStartedWithoutAChooserStillShares) {
  bridge.Call(Activity(), "startActivity", {SendIntent("plain")});
  EXPECT_EQ(bridge.pendingShare(), (PendingShare{"text/plain", "", "plain"}));
}

struct RefusedCase {
  const char* name;
  std::function<void(DesktopBridgeTest&, DesktopAndroidBridge&)> call;
  const char* messageStart;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class DesktopBridgeRefusalTest : public DesktopBridgeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DesktopBridgeRefusalTest, IsAJavaExceptionAndShowsNoSheet) {
  const RefusedCase& c = GetParam();
  try {
    c.call(*this, bridge);
    ADD_FAILURE() << "no exception";
  } catch (const android::JavaException& e) {
    EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
  }
  EXPECT_FALSE(bridge.pendingShare().has_value());
  EXPECT_TRUE(traceLines().empty());
}

using T = DesktopBridgeTest;
using B = DesktopAndroidBridge;

INSTANTIATE_TEST_SUITE_P(
    Calls, DesktopBridgeRefusalTest,
    ::testing::Values(
        RefusedCase{"UnknownClass", [](T&, B& b) { b.NewObject("android.net.Uri", {}); },
                    "java.lang.ClassNotFoundException"},
        RefusedCase{"UnknownClassField", [](T&, B& b) { b.GetStatic("android.os.Build", "MODEL"); },
                    "java.lang.ClassNotFoundException"},
        RefusedCase{"UnknownField", [](T&, B& b) { b.GetStatic(kIntent, "ACTION_VIEW"); },
                    "java.lang.NoSuchFieldError"},
        RefusedCase{"UnknownPlayerField", [](T&, B& b) { b.GetStatic(kPlayer, "activity"); },
                    "java.lang.NoSuchFieldError"},
        RefusedCase{"UnknownStatic", [](T&, B& b) { b.CallStatic(kIntent, "parseUri", {std::string("x")}); },
                    "java.lang.NoSuchMethodError"},
        RefusedCase{"UnknownIntentMethod", [](T&, B& b) { b.Call(b.NewObject(kIntent, {}), "getData", {}); },
                    "java.lang.NoSuchMethodError"},
        RefusedCase{"UnknownActivityMethod", [](T& test, B& b) { b.Call(test.Activity(), "finish", {}); },
                    "java.lang.NoSuchMethodError"},
        RefusedCase{"ConstructorArguments",
                    [](T&, B& b) {
                      b.NewObject(kIntent, {1, 2});
                    },
                    "java.lang.NoSuchMethodError"},
        RefusedCase{"ActionNotText", [](T&, B& b) { b.Call(b.NewObject(kIntent, {}), "setAction", {3}); },
                    "java.lang.IllegalArgumentException"},
        RefusedCase{"ChooserOfText",
                    [](T&, B& b) {
                      b.CallStatic(kIntent, "createChooser", {std::string("i"), std::string("t")});
                    },
                    "java.lang.IllegalArgumentException"},
        RefusedCase{"CallOnNull", [](T&, B& b) { b.Call(nullptr, "setType", {std::string("t")}); },
                    "java.lang.NullPointerException"},
        RefusedCase{"StartWithNoIntent", [](T& test, B& b) { b.Call(test.Activity(), "startActivity", {std::string("x")}); },
                    "java.lang.IllegalArgumentException"},
        RefusedCase{"StartAnIntentNoOneHandles",
                    [](T& test, B& b) {
                      auto view = b.NewObject(kIntent, {std::string("android.intent.action.VIEW")});
                      b.Call(test.Activity(), "startActivity", {view});
                    },
                    "android.content.ActivityNotFoundException"},
        RefusedCase{"ChooserOfANonSendIntent",
                    [](T& test, B& b) {
                      auto chooser = android::AsObject(
                          b.CallStatic(kIntent, "createChooser", {b.NewObject(kIntent, {}), std::string("Share")}));
                      b.Call(test.Activity(), "startActivity", {chooser});
                    },
                    "android.content.ActivityNotFoundException"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
