// The ad controller against a fake SDK: set-up and tear-down order, the
// event tables (log line, load request, raised callback property), the
// interstitial gate, the rewarded readiness, pause forwarding and the run
// without ads.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "support/fake_ad_sdk.h"
#include "support/runtime_fixture.h"

namespace {

// Listens to all seven callback properties and notes which were raised.
struct PropertyRecorder {
  std::vector<std::string> raised;
  void interstitialShowFailed() { raised.push_back("InterstitialShowFailed"); }
  void interstitialClosed() { raised.push_back("InterstitialClosed"); }
  void interstitialOpened() { raised.push_back("InterstitialOpened"); }
  void rewardedShown() { raised.push_back("RewardedShown"); }
  void rewardedShowFailed() { raised.push_back("RewardedShowFailed"); }
  void rewardedCompleted() { raised.push_back("RewardedCompleted"); }
  void rewardedClosed() { raised.push_back("RewardedClosed"); }

  void AttachTo(AdController& ads) {
    ads.InterstitialShowFailed += {this, &PropertyRecorder::interstitialShowFailed};
    ads.InterstitialClosed += {this, &PropertyRecorder::interstitialClosed};
    ads.InterstitialOpened += {this, &PropertyRecorder::interstitialOpened};
    ads.RewardedShown += {this, &PropertyRecorder::rewardedShown};
    ads.RewardedShowFailed += {this, &PropertyRecorder::rewardedShowFailed};
    ads.RewardedCompleted += {this, &PropertyRecorder::rewardedCompleted};
    ads.RewardedClosed += {this, &PropertyRecorder::rewardedClosed};
  }
};

class AdControllerTest : public RuntimeFixture {
 protected:
  AdControllerTest() { AdController::bannerDisplayed = false; }  // as at process start

  // The trace lines written since the trace held `from` lines.
  std::vector<std::string> TraceSince(std::size_t from) const {
    const auto all = traceLines();
    return {all.begin() + static_cast<long>(from), all.end()};
  }

  AdController* MakeController() { return Object("Ads")->AddComponent<AdController>(); }

  // Initialises a controller and forgets what set-up did.
  AdController* Initialized() {
    auto* ads = MakeController();
    ads->Initialize();
    recorder.AttachTo(*ads);
    sdk.ClearCalls();
    logStart = logLines().size();
    return ads;
  }

  std::vector<std::string> NewLogLines() const {
    auto lines = logLines();
    return {lines.begin() + static_cast<long>(logStart), lines.end()};
  }

  fakes::FakeAdSdk sdk;
  PropertyRecorder recorder;
  std::size_t logStart = 0;
};

TEST_F(AdControllerTest, SetUpInitialisesLoadsBannerAndInterstitialButNoRewarded) {
  auto* ads = MakeController();
  EXPECT_TRUE(sdk.calls().empty()) << "no contact with the SDK before Initialize";
  ads->Initialize();
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"Init e7a30d92b interstitial,banner,rewarded",
                                                   "LoadBanner Standard Top", "IsInterstitialReady",
                                                   "LoadInterstitial"}));
  // 1 initialisation handler, 6 banner, 7 interstitial, 8 rewarded.
  EXPECT_EQ(sdk.totalHandlerCount(), 22u);
  EXPECT_EQ(sdk.InitializationCompleted.handlerCount(), 1u);
  EXPECT_EQ(sdk.RewardedVideoAvailabilityChanged.handlerCount(), 1u);
  EXPECT_EQ(sdk.ImpressionDataReady.handlerCount(), 0u) << "impressions belong to the analytics service";
  EXPECT_TRUE(logLines().empty());
}

TEST_F(AdControllerTest, SetUpSkipsTheInterstitialLoadWhenOneIsReadyAndClosesTheGateForGood) {
  sdk.interstitialReady = true;
  auto* ads = MakeController();
  ads->Initialize();
  EXPECT_EQ(sdk.requests(), (std::vector<std::string>{"Init e7a30d92b interstitial,banner,rewarded",
                                                      "LoadBanner Standard Top"}));
  sdk.ClearCalls();
  // The gate is closed: the SDK is not asked and a load goes out although
  // an interstitial is ready.
  EXPECT_FALSE(ads->IsReadyInterstitial());
  ads->LoadInterstitial();
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"LoadInterstitial"}));
}

TEST_F(AdControllerTest, GateIsOpenBeforeSetUpAndRestartClosesIt) {
  auto* ads = MakeController();
  sdk.interstitialReady = true;
  EXPECT_TRUE(ads->IsReadyInterstitial());
  ads->LoadInterstitial();
  EXPECT_EQ(sdk.requests(), std::vector<std::string>{}) << "a ready interstitial needs no load while the gate is open";
  ads->RestartInterstitialInterval();
  sdk.ClearCalls();
  EXPECT_FALSE(ads->IsReadyInterstitial());
  EXPECT_TRUE(sdk.calls().empty()) << "a closed gate does not ask the SDK";
}

TEST_F(AdControllerTest, AppKeyComesFromTheSetting) {
  options.settings["AdAppKey"] = "0123456ab";
  Restart();
  auto* ads = MakeController();
  EXPECT_EQ(ads->AdAppKey, "0123456ab");
  ads->Initialize();
  EXPECT_EQ(sdk.calls().front(), "Init 0123456ab interstitial,banner,rewarded");
}

TEST_F(AdControllerTest, SdkInitialisedValidatesLoadsAnInterstitialThenLogs) {
  Initialized();
  sdk.traceCalls = true;
  const auto before = traceLines().size();
  sdk.InitializationCompleted.Raise();
  const auto lines = TraceSince(before);
  EXPECT_EQ(lines, (std::vector<std::string>{"fake-ads ValidateIntegration", "fake-ads LoadInterstitial",
                                             "log info SDK initialized"}));
}

struct EventCase {
  std::string name;
  std::function<void(fakes::FakeAdSdk&)> raise;
  std::optional<std::string> logLine;  // "info TEXT" / "warning TEXT"; none for no line
  std::vector<std::string> requests;   // what the handler asked of the SDK
  std::vector<std::string> raised;     // callback properties raised
};

const ads::AdInfo kInfo{"{id 42}"};
const ads::AdError kError{509, "No Fill"};
const ads::Placement kPlacement{"Home", "coins", 3};

std::vector<EventCase> EventCases() {
  using S = fakes::FakeAdSdk;
  return {
      // Banner events.
      {"BannerLoaded", [](S& s) { s.BannerLoaded.Raise(&kInfo); }, "info Banner is loaded {id 42}", {}, {}},
      {"BannerLoadedNoInfo", [](S& s) { s.BannerLoaded.Raise(nullptr); }, "info Banner is loaded ", {}, {}},
      {"BannerLoadFailed", [](S& s) { s.BannerLoadFailed.Raise(&kError); },
       "warning Banner is failed to load 509 No Fill", {}, {}},
      {"BannerLoadFailedNoError", [](S& s) { s.BannerLoadFailed.Raise(nullptr); },
       "warning Banner is failed to load ", {}, {}},
      {"BannerClicked", [](S& s) { s.BannerClicked.Raise(&kInfo); }, "info Banner is being clicked {id 42}", {}, {}},
      {"BannerScreenPresented", [](S& s) { s.BannerScreenPresented.Raise(&kInfo); },
       "info banner screen presented {id 42}", {}, {}},
      {"BannerScreenDismissed", [](S& s) { s.BannerScreenDismissed.Raise(&kInfo); },
       "info banner screen dismissed {id 42}", {}, {}},
      {"BannerScreenDismissedNoInfo", [](S& s) { s.BannerScreenDismissed.Raise(nullptr); },
       "info banner screen dismissed ", {}, {}},
      {"BannerLeftApplication", [](S& s) { s.BannerLeftApplication.Raise(&kInfo); }, "info banner left app {id 42}",
       {}, {}},
      // Interstitial events.
      {"InterstitialReady", [](S& s) { s.InterstitialReady.Raise(); }, "info Interstitial is ready", {}, {}},
      {"InterstitialLoadFailed", [](S& s) { s.InterstitialLoadFailed.Raise(&kError); },
       "warning Interstitial is failed to load 509 No Fill", {"LoadInterstitial"}, {}},
      {"InterstitialShowSucceeded", [](S& s) { s.InterstitialShowSucceeded.Raise(); }, "info Interstitial is shown",
       {}, {}},
      {"InterstitialShowFailed", [](S& s) { s.InterstitialShowFailed.Raise(&kError); },
       "warning Interstitial is failed to show 509 No Fill", {"LoadInterstitial"}, {"InterstitialShowFailed"}},
      {"InterstitialClicked", [](S& s) { s.InterstitialClicked.Raise(); }, "info Interstitial is being clicked", {},
       {}},
      {"InterstitialOpened", [](S& s) { s.InterstitialOpened.Raise(); }, "info interstitial opened", {},
       {"InterstitialOpened"}},
      {"InterstitialClosed", [](S& s) { s.InterstitialClosed.Raise(); }, "info Interstitial is Closed",
       {"LoadInterstitial"}, {"InterstitialClosed"}},
      // Rewarded-video events.
      {"RewardedOpened", [](S& s) { s.RewardedVideoOpened.Raise(); }, "info Rewarded opened", {}, {}},
      {"RewardedClicked", [](S& s) { s.RewardedVideoClicked.Raise(&kPlacement); }, "info Rewarded clicked", {}, {}},
      {"RewardedClosed", [](S& s) { s.RewardedVideoClosed.Raise(); }, "info Rewarded closed", {}, {"RewardedClosed"}},
      {"RewardedAvailable", [](S& s) { s.RewardedVideoAvailabilityChanged.Raise(true); }, std::nullopt, {}, {}},
      {"RewardedUnavailable", [](S& s) { s.RewardedVideoAvailabilityChanged.Raise(false); }, std::nullopt, {}, {}},
      {"RewardedStarted", [](S& s) { s.RewardedVideoStarted.Raise(); }, "info Rewarded start", {}, {"RewardedShown"}},
      {"RewardedEnded", [](S& s) { s.RewardedVideoEnded.Raise(); }, "info Rewarded is ended", {}, {}},
      {"RewardedRewarded", [](S& s) { s.RewardedVideoRewarded.Raise(&kPlacement); }, "info Rewarded is completed",
       {}, {"RewardedCompleted"}},
      {"RewardedShowFailed", [](S& s) { s.RewardedVideoShowFailed.Raise(&kError); },
       "warning Rewarded is failed to show because of code: 509, description: No Fill", {}, {"RewardedShowFailed"}},
      {"RewardedShowFailedNoError", [](S& s) { s.RewardedVideoShowFailed.Raise(nullptr); },
       "warning Rewarded is failed to show because of ", {}, {"RewardedShowFailed"}},
  };
}

TEST_F(AdControllerTest, EachEventLogsRequestsAndRaisesAsItsTableSays) {
  for (const auto& c : EventCases()) {
    SCOPED_TRACE(c.name);
    Restart();
    recorder.raised.clear();
    Initialized();
    c.raise(sdk);
    const auto lines = NewLogLines();
    if (c.logLine) {
      EXPECT_EQ(lines, std::vector<std::string>{*c.logLine});
    } else {
      EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(sdk.requests(), c.requests);
    EXPECT_EQ(recorder.raised, c.raised);
  }
}

TEST_F(AdControllerTest, HandlerLogsBeforeItsLoadRequestAndRaisesLast) {
  // Order inside one handler: log line, load request, callback property.
  auto* ads = Initialized();
  (void)ads;
  sdk.traceCalls = true;
  struct Probe {
    void closed() { engine::trace::Emit("raised InterstitialClosed"); }
    void showFailed() { engine::trace::Emit("raised InterstitialShowFailed"); }
  } probe;
  ads->InterstitialClosed += {&probe, &Probe::closed};
  ads->InterstitialShowFailed += {&probe, &Probe::showFailed};
  const auto before = traceLines().size();
  sdk.InterstitialClosed.Raise();
  sdk.InterstitialShowFailed.Raise(&kError);
  const auto lines = TraceSince(before);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "log info Interstitial is Closed", "fake-ads LoadInterstitial", "raised InterstitialClosed",
                       "log warning Interstitial is failed to show 509 No Fill", "fake-ads LoadInterstitial",
                       "raised InterstitialShowFailed"}));
  ads->InterstitialClosed -= {&probe, &Probe::closed};
  ads->InterstitialShowFailed -= {&probe, &Probe::showFailed};
}

TEST_F(AdControllerTest, ShowInterstitialAsksWithoutReadinessTestThenLogs) {
  auto* ads = Initialized();
  sdk.traceCalls = true;
  const auto before = traceLines().size();
  ads->ShowInterstitial();
  const auto lines = TraceSince(before);
  EXPECT_EQ(lines, (std::vector<std::string>{"fake-ads ShowInterstitial", "log info Show Interstitial"}));
  EXPECT_TRUE(recorder.raised.empty()) << "nothing is raised until the SDK reports";
}

TEST_F(AdControllerTest, RewardedLoadOnlyWhenNoneIsAvailableAndShowNeverAsks) {
  struct Case {
    bool available;
    std::vector<std::string> calls;
  };
  for (const auto& c : {Case{false, {"IsRewardedVideoAvailable", "LoadRewardedVideo"}},
                        Case{true, {"IsRewardedVideoAvailable"}}}) {
    SCOPED_TRACE(c.available);
    Restart();
    auto* ads = Initialized();
    sdk.rewardedAvailable = c.available;
    ads->LoadRewarded();
    EXPECT_EQ(sdk.calls(), c.calls);
    sdk.ClearCalls();
    ads->ShowRewarded();
    EXPECT_EQ(sdk.calls(), std::vector<std::string>{"ShowRewardedVideo"});
  }
}

TEST_F(AdControllerTest, BannerOperationsReachTheSdk) {
  auto* ads = Initialized();
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"DisplayBanner", "HideBanner"}));
}

TEST_F(AdControllerTest, WithoutAdsTheBannerOfAnEarlierControllerGoes) {
  struct Case {
    const char* name;
    bool earlierShowed;
    bool earlierHid;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"a banner is on screen", true, false, {"HideBanner"}},
      {"no banner was shown", false, false, {}},
      {"the banner was hidden again", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* earlier = Initialized();
    if (c.earlierShowed) earlier->ShowBanner();
    if (c.earlierHid) earlier->HideBanner();
    engine::Destroy(earlier->gameObject());  // the main scene is left
    frames(1);
    sdk.ClearCalls();

    auto* later = MakeController();
    later->InitializeWithoutAds();
    later->ShowBanner();
    EXPECT_EQ(sdk.calls(), c.calls);
    EXPECT_FALSE(AdController::bannerDisplayed);
  }
}

TEST_F(AdControllerTest, PauseAndResumeAreForwardedUnchanged) {
  Initialized();
  runtime().SetPaused(true);
  frames(1);
  runtime().SetPaused(false);
  frames(1);
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"OnApplicationPause true", "OnApplicationPause false"}));
}

TEST_F(AdControllerTest, AfterDestroyNoEventReachesAHandler) {
  auto* ads = Initialized();
  engine::Destroy(ads->gameObject());
  frames(1);
  EXPECT_EQ(sdk.totalHandlerCount(), 0u);
  for (const auto& c : EventCases()) c.raise(sdk);
  sdk.InitializationCompleted.Raise();
  EXPECT_TRUE(NewLogLines().empty());
  EXPECT_TRUE(sdk.calls().empty());
}

TEST_F(AdControllerTest, WithoutAdsNothingReachesTheSdkAndShowsPassAtOnce) {
  auto* ads = MakeController();
  recorder.AttachTo(*ads);
  ads->InitializeWithoutAds();
  EXPECT_TRUE(ads->adsDisabled());

  ads->ShowInterstitial();
  EXPECT_EQ(recorder.raised, std::vector<std::string>{"InterstitialClosed"}) << "raised inside the call";
  ads->ShowRewarded();
  EXPECT_EQ(recorder.raised, (std::vector<std::string>{"InterstitialClosed", "RewardedClosed"}));

  ads->LoadInterstitial();
  ads->LoadRewarded();
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_FALSE(ads->IsReadyInterstitial());
  EXPECT_FALSE(ads->IsReadyRewarded());
  runtime().SetPaused(true);
  frames(1);
  EXPECT_TRUE(sdk.calls().empty());
  EXPECT_EQ(sdk.totalHandlerCount(), 0u);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(AdControllerTest, BeforeSetUpNothingIsAskedOfTheSdk) {
  auto* ads = MakeController();
  recorder.AttachTo(*ads);
  EXPECT_FALSE(ads->isSetUp());
  ads->ShowInterstitial();
  ads->ShowRewarded();
  ads->LoadInterstitial();
  ads->LoadRewarded();
  ads->ShowBanner();
  ads->HideBanner();
  runtime().SetPaused(true);
  frames(1);
  EXPECT_EQ(sdk.requests(), std::vector<std::string>{});
  EXPECT_EQ(recorder.raised, std::vector<std::string>{"RewardedShowFailed"})
      << "a rewarded video asked for now is a show that failed; no interstitial comes to close";

  ads->Initialize();
  EXPECT_TRUE(ads->isSetUp());
  sdk.ClearCalls();
  ads->ShowInterstitial();
  EXPECT_EQ(sdk.requests(), std::vector<std::string>{"ShowInterstitial"}) << "once set up, the SDK is asked";
}

TEST_F(AdControllerTest, RegisteredWithItsFieldsAndOperations) {
  const auto* type = engine::TypeRegistry().Find("ISController");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"AdAppKey", "_secondsInterval", "_isAvaibleInterstitial"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  for (const char* op : {"Initialize", "InitializeWithoutAds", "ShowBanner", "HideBanner", "LoadInterstitial",
                         "ShowInterstitial", "RestartInterstitialInterval", "LoadRewarded", "ShowRewarded"}) {
    EXPECT_NE(type->FindOperation(op), nullptr) << op;
  }
  auto* ads = MakeController();
  EXPECT_EQ(std::get<int>(type->FindField("_secondsInterval")->get(ads)), 5);
  EXPECT_EQ(std::get<bool>(type->FindField("_isAvaibleInterstitial")->get(ads)), true);
}

}  // namespace
