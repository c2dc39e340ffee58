// The stand-in ad SDK on the virtual clock: initialisation and load delays,
// fill, full-screen ads that stay until closed, rewarded videos that load
// by themselves, show failures, events only on later frames, impressions
// from the stand-in's own thread, and the trace of every call.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/standins/ad_standin.h"
#include "support/runtime_fixture.h"

namespace {

using standins::AdStandin;

// An event without its time.
std::string Name(const std::string& event) { return event.substr(event.find(' ') + 1); }

class AdStandinTest : public RuntimeFixture {
 protected:
  AdStandinTest() { Make(); }
  ~AdStandinTest() override {
    events.clear();
    subscriptions.clear();
    ads::InstallSdk(nullptr);
    sdk.reset();
  }

  // A fresh stand-in with every event recorded as "time name".
  void Make(standins::AdStandinSettings settings = {}) {
    subscriptions.clear();
    sdk = std::make_unique<AdStandin>(settings);
    auto& s = *sdk;
    Note(s.InitializationCompleted, "InitializationCompleted");
    NoteInfo(s.BannerLoaded, "BannerLoaded");
    NoteError(s.BannerLoadFailed, "BannerLoadFailed");
    NoteInfo(s.BannerClicked, "BannerClicked");
    NoteInfo(s.BannerScreenPresented, "BannerScreenPresented");
    NoteInfo(s.BannerScreenDismissed, "BannerScreenDismissed");
    NoteInfo(s.BannerLeftApplication, "BannerLeftApplication");
    Note(s.InterstitialReady, "InterstitialReady");
    NoteError(s.InterstitialLoadFailed, "InterstitialLoadFailed");
    Note(s.InterstitialShowSucceeded, "InterstitialShowSucceeded");
    NoteError(s.InterstitialShowFailed, "InterstitialShowFailed");
    Note(s.InterstitialClicked, "InterstitialClicked");
    Note(s.InterstitialOpened, "InterstitialOpened");
    Note(s.InterstitialClosed, "InterstitialClosed");
    Note(s.RewardedVideoOpened, "RewardedVideoOpened");
    subscriptions.push_back(s.RewardedVideoClicked.Subscribe(
        [this](const ads::Placement* p) { Add("RewardedVideoClicked " + (p ? p->name : "-")); }));
    Note(s.RewardedVideoClosed, "RewardedVideoClosed");
    subscriptions.push_back(s.RewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { Add(std::string("RewardedVideoAvailabilityChanged ") + (available ? "true" : "false")); }));
    Note(s.RewardedVideoStarted, "RewardedVideoStarted");
    Note(s.RewardedVideoEnded, "RewardedVideoEnded");
    subscriptions.push_back(s.RewardedVideoRewarded.Subscribe(
        [this](const ads::Placement* p) { Add("RewardedVideoRewarded " + (p ? p->rewardName : "-")); }));
    NoteError(s.RewardedVideoShowFailed, "RewardedVideoShowFailed");
    subscriptions.push_back(s.ImpressionDataReady.Subscribe([this](const ads::ImpressionData* data) {
      impressionThreads.push_back(std::this_thread::get_id());
      impressions.push_back(*data);
    }));
    ads::InstallSdk(sdk.get());
    events.clear();
    impressions.clear();
    impressionThreads.clear();
  }

  template <class E>
  void Note(E& event, std::string name) {
    subscriptions.push_back(event.Subscribe([this, name] { Add(name); }));
  }
  template <class E>
  void NoteInfo(E& event, std::string name) {
    subscriptions.push_back(event.Subscribe([this, name](const ads::AdInfo* info) {
      Add(name + (info && !info->text.empty() ? "" : " <no info>"));
    }));
  }
  template <class E>
  void NoteError(E& event, std::string name) {
    subscriptions.push_back(event.Subscribe(
        [this, name](const ads::AdError* error) { Add(name + " " + (error ? std::to_string(error->code) : "-")); }));
  }
  void Add(const std::string& name) {
    EXPECT_FALSE(insideCall) << name << " was raised inside the call that caused it";
    char time[32];
    std::snprintf(time, sizeof time, "%.2f ", engine::Time());
    events.push_back(time + name);
  }
  // Calls the SDK as the app would, checking that nothing is raised inside.
  void Call(const std::function<void()>& call) {
    insideCall = true;
    call();
    insideCall = false;
  }
  // Initialised, with an interstitial and a rewarded video loaded.
  void Ready() {
    Call([&] {
      sdk->Init("key", {ads::AdFormat::Interstitial});
      sdk->LoadInterstitial();
    });
    advance(2);
    ASSERT_TRUE(sdk->IsInterstitialReady());
    ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
    events.clear();
    impressions.clear();
  }

  std::unique_ptr<AdStandin> sdk;
  std::vector<rx::Subscription> subscriptions;
  std::vector<std::string> events;
  std::vector<ads::ImpressionData> impressions;
  std::vector<std::thread::id> impressionThreads;
  bool insideCall = false;
};

TEST_F(AdStandinTest, InitialisationCompletesAfterItsDelayAndRewardedLoadsByItself) {
  frames(1);
  Call([&] {
    sdk->Init("e7a30d92b", {ads::AdFormat::Interstitial, ads::AdFormat::Banner, ads::AdFormat::RewardedVideo});
  });
  EXPECT_TRUE(HasTrace("ads init e7a30d92b interstitial,banner,rewarded"));
  advance(3);
  EXPECT_EQ(events, (std::vector<std::string>{"1.00 InitializationCompleted",
                                              "1.50 RewardedVideoAvailabilityChanged true"}));
  EXPECT_TRUE(sdk->initialized());
}

TEST_F(AdStandinTest, DelaysComeFromTheSettings) {
  standins::AdStandinSettings settings;
  settings.initDelaySeconds = 2;
  settings.loadDelaySeconds = 0.25;
  Make(settings);
  frames(1);
  Call([&] { sdk->Init("k", {}); });
  advance(3);
  EXPECT_EQ(events, (std::vector<std::string>{"2.00 InitializationCompleted",
                                              "2.25 RewardedVideoAvailabilityChanged true"}));
}

TEST_F(AdStandinTest, LoadsCompleteAfterTheirLatencyFilledOrFailedBySetting) {
  struct Case {
    std::string name;
    bool fill;
    std::function<void(AdStandin&)> load;
    std::function<void(standins::AdStandinSettings&, bool)> setFill;
    std::string event;
  };
  const std::vector<Case> cases = {
      {"banner filled", true, [](AdStandin& s) { s.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top); },
       [](auto& st, bool f) { st.fillBanner = f; }, "BannerLoaded"},
      {"banner empty", false, [](AdStandin& s) { s.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top); },
       [](auto& st, bool f) { st.fillBanner = f; }, "BannerLoadFailed 509"},
      {"interstitial filled", true, [](AdStandin& s) { s.LoadInterstitial(); },
       [](auto& st, bool f) { st.fillInterstitial = f; }, "InterstitialReady"},
      {"interstitial empty", false, [](AdStandin& s) { s.LoadInterstitial(); },
       [](auto& st, bool f) { st.fillInterstitial = f; }, "InterstitialLoadFailed 509"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Make();
    frames(1);
    Call([&] { sdk->Init("k", {}); });
    advance(2);  // initialised, rewarded loaded
    events.clear();
    c.setFill(sdk->settings(), c.fill);
    Call([&] { c.load(*sdk); });
    advance(0.49);
    EXPECT_TRUE(events.empty()) << "nothing before the latency";
    advance(0.02);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Name(events[0]), c.event);
  }
}

TEST_F(AdStandinTest, LoadsBeforeInitialisationStartWhenItCompletes) {
  frames(1);
  Call([&] {
    sdk->LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
    sdk->Init("k", {});
    sdk->LoadInterstitial();
    sdk->LoadRewardedVideo();
  });
  advance(2);
  EXPECT_EQ(events, (std::vector<std::string>{"1.00 InitializationCompleted", "1.50 BannerLoaded",
                                              "1.50 InterstitialReady",
                                              "1.50 RewardedVideoAvailabilityChanged true"}));
  EXPECT_EQ(traceLines(), (std::vector<std::string>{"ads load banner", "ads init k ", "ads load interstitial",
                                                    "ads load rewarded"}));
}

TEST_F(AdStandinTest, ShowWithoutALoadedAdFailsOnALaterFrame) {
  struct Case {
    std::string name;
    std::function<void(AdStandin&)> show;
    std::string event;
  };
  for (const auto& c : {Case{"interstitial", [](AdStandin& s) { s.ShowInterstitial(); }, "InterstitialShowFailed 1022"},
                        Case{"rewarded", [](AdStandin& s) { s.ShowRewardedVideo(); }, "RewardedVideoShowFailed 1022"}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    Call([&] { c.show(*sdk); });
    EXPECT_EQ(sdk->shown(), AdStandin::Shown::None);
    frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Name(events[0]), c.event);
  }
  EXPECT_TRUE(HasTrace("ads show interstitial"));
  EXPECT_TRUE(HasTrace("ads show rewarded"));
}

TEST_F(AdStandinTest, ShowFailsBySettingAndUsesTheInterstitialUp) {
  Ready();
  sdk->settings().showFailsInterstitial = true;
  sdk->settings().showFailsRewarded = true;
  Call([&] {
    sdk->ShowInterstitial();
    sdk->ShowRewardedVideo();
  });
  frames(1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(Name(events[0]), "InterstitialShowFailed 520");
  EXPECT_EQ(Name(events[1]), "RewardedVideoShowFailed 520");
  EXPECT_FALSE(sdk->IsInterstitialReady());
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::None);
  EXPECT_TRUE(impressions.empty());
}

TEST_F(AdStandinTest, InterstitialStaysUntilClosedWithCountdownAndCloseButton) {
  Ready();
  Call([&] { sdk->ShowInterstitial(); });
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::Interstitial);
  EXPECT_FALSE(sdk->IsInterstitialReady()) << "showing uses the ad up";
  EXPECT_DOUBLE_EQ(sdk->countdownRemaining(), 5.0);
  EXPECT_FALSE(sdk->closeAvailable());
  EXPECT_FALSE(sdk->TapClose()) << "no close button during the countdown";
  frames(1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(Name(events[0]), "InterstitialOpened");
  EXPECT_EQ(Name(events[1]), "InterstitialShowSucceeded");
  advance(2);
  EXPECT_NEAR(sdk->countdownRemaining(), 3.0, 0.011);
  advance(60);
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::Interstitial) << "it stays until the user closes it";
  EXPECT_TRUE(sdk->closeAvailable());
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->TapClose()); });
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::None);
  frames(1);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "InterstitialClosed");
  EXPECT_FALSE(sdk->Close()) << "nothing left to close";
}

TEST_F(AdStandinTest, ScriptedCloseWorksDuringTheCountdown) {
  Ready();
  Call([&] { sdk->ShowInterstitial(); });
  frames(1);
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->Close()); });
  frames(1);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "InterstitialClosed");
}

TEST_F(AdStandinTest, RewardedVideoWatchedToItsEndEarnsTheRewardAndLoadsTheNext) {
  Ready();
  Call([&] { sdk->ShowRewardedVideo(); });
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
  EXPECT_TRUE(sdk->closeAvailable()) << "a rewarded video may be closed early";
  frames(1);
  Call([&] { EXPECT_TRUE(sdk->Watch()); });
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::None);
  advance(1);
  std::vector<std::string> names;
  for (auto& e : events) names.push_back(Name(e));
  EXPECT_EQ(names, (std::vector<std::string>{"RewardedVideoOpened", "RewardedVideoAvailabilityChanged false",
                                             "RewardedVideoStarted", "RewardedVideoEnded",
                                             "RewardedVideoRewarded Virtual Item", "RewardedVideoClosed",
                                             "RewardedVideoAvailabilityChanged true"}));
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
}

TEST_F(AdStandinTest, RewardedVideoClosedEarlyEarnsNothing) {
  Ready();
  Call([&] { sdk->ShowRewardedVideo(); });
  advance(3);
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->TapClose()); });
  frames(1);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "RewardedVideoClosed");
  advance(20);
  for (auto& e : events) EXPECT_EQ(e.find("Rewarded "), std::string::npos) << e;
}

TEST_F(AdStandinTest, RewardedVideoThatRunsOutEndsAndRewardsThenWaitsForClose) {
  Ready();
  Call([&] { sdk->ShowRewardedVideo(); });
  frames(1);
  events.clear();
  advance(15);
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::Rewarded);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Name(events[0]), "RewardedVideoEnded");
  EXPECT_EQ(Name(events[1]), "RewardedVideoRewarded Virtual Item");
  events.clear();
  Call([&] { sdk->Watch(); });
  frames(1);
  EXPECT_EQ(events.size(), 1u) << "the reward is not granted twice";
  EXPECT_EQ(Name(events[0]), "RewardedVideoClosed");
}

TEST_F(AdStandinTest, RewardedWithoutFillKeepsTryingUntilFilled) {
  sdk->settings().fillRewarded = false;
  frames(1);
  Call([&] { sdk->Init("k", {}); });
  advance(10);
  EXPECT_EQ(events, std::vector<std::string>{"1.00 InitializationCompleted"});
  sdk->settings().fillRewarded = true;
  advance(10);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Name(events[1]), "RewardedVideoAvailabilityChanged true");
  // The app's own load while one is available changes nothing.
  events.clear();
  Call([&] { sdk->LoadRewardedVideo(); });
  advance(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdStandinTest, ASecondShowWhileOneIsOnScreenFails) {
  Ready();
  Call([&] { sdk->ShowInterstitial(); });
  frames(1);
  events.clear();
  Call([&] { sdk->ShowRewardedVideo(); });
  frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "RewardedVideoShowFailed 1036");
  EXPECT_EQ(sdk->shown(), AdStandin::Shown::Interstitial);
}

TEST_F(AdStandinTest, LoadWhileAnInterstitialIsLoadedReportsItReadyAgain) {
  Ready();
  sdk->settings().fillInterstitial = false;
  Call([&] { sdk->LoadInterstitial(); });
  advance(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "InterstitialReady");
  EXPECT_TRUE(sdk->IsInterstitialReady());
}

TEST_F(AdStandinTest, BannerShowsAtTopOnceLoadedAndDisplayedAndHides) {
  frames(1);
  Call([&] {
    sdk->Init("k", {});
    sdk->DisplayBanner();
    sdk->LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  });
  advance(1.2);
  EXPECT_FALSE(sdk->bannerVisible()) << "not before it is loaded";
  advance(0.5);
  EXPECT_TRUE(sdk->bannerVisible());
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].adUnit, "banner");
  Call([&] { sdk->HideBanner(); });
  EXPECT_FALSE(sdk->bannerVisible());
  EXPECT_TRUE(HasTrace("ads banner display"));
  EXPECT_TRUE(HasTrace("ads banner hide"));
}

TEST_F(AdStandinTest, TapsReportTheClickEvents) {
  Ready();
  Call([&] {
    sdk->LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
    sdk->DisplayBanner();
  });
  advance(1);
  ASSERT_TRUE(sdk->bannerVisible());
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->TapBanner()); });
  frames(1);
  std::vector<std::string> names;
  for (auto& e : events) names.push_back(Name(e));
  EXPECT_EQ(names, (std::vector<std::string>{"BannerClicked", "BannerScreenPresented", "BannerLeftApplication",
                                             "BannerScreenDismissed"}));

  EXPECT_FALSE(sdk->TapAd()) << "no full-screen ad to tap";
  Call([&] { sdk->ShowInterstitial(); });
  frames(1);
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->TapAd()); });
  frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "InterstitialClicked");
  sdk->Close();
  frames(1);
  Call([&] { sdk->ShowRewardedVideo(); });
  frames(1);
  events.clear();
  Call([&] { EXPECT_TRUE(sdk->TapAd()); });
  frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Name(events[0]), "RewardedVideoClicked DefaultRewardedVideo");
}

TEST_F(AdStandinTest, ServedImpressionsComeFromTheStandinsThreadWithRevenue) {
  Ready();
  sdk->settings().revenue = 0.125;
  Call([&] { sdk->ShowInterstitial(); });
  EXPECT_TRUE(impressions.empty());
  frames(1);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_NE(impressionThreads[0], std::this_thread::get_id());
  EXPECT_EQ(impressions[0].adUnit, "interstitial");
  EXPECT_EQ(impressions[0].placement, "DefaultInterstitial");
  EXPECT_EQ(impressions[0].adNetwork, "StandinNet");
  EXPECT_EQ(impressions[0].instanceName, "Standin interstitial");
  EXPECT_EQ(impressions[0].revenue, 0.125);
  sdk->Close();
  frames(1);
  Call([&] { sdk->ShowRewardedVideo(); });
  frames(1);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[1].adUnit, "rewarded_video");
}

TEST_F(AdStandinTest, ScriptedImpressionReturnsOnceTheHandlersHaveReturned) {
  std::atomic<int> handled = 0;
  std::thread::id handlerThread;
  auto subscription = sdk->ImpressionDataReady.Subscribe([&](const ads::ImpressionData* data) {
    handlerThread = std::this_thread::get_id();
    EXPECT_EQ(data->revenue, std::nullopt);
    EXPECT_EQ(data->adUnit, "custom");
    ++handled;
  });
  ads::ImpressionData data;
  data.adUnit = "custom";
  sdk->ReportImpression(data);
  EXPECT_EQ(handled, 1);
  EXPECT_NE(handlerThread, std::this_thread::get_id());
}

TEST_F(AdStandinTest, AnExceptionInAnImpressionHandlerReachesTheCaller) {
  auto subscription =
      sdk->ImpressionDataReady.Subscribe([](const ads::ImpressionData*) { throw std::runtime_error("handler broke"); });
  EXPECT_THROW(sdk->ReportImpression({}), std::runtime_error);
  // The thread survives and goes on delivering.
  subscription.Dispose();
  sdk->ReportImpression({});
  EXPECT_EQ(impressions.size(), 2u);
}

TEST_F(AdStandinTest, PauseNotificationIsReceived) {
  sdk->OnApplicationPause(true);
  EXPECT_TRUE(sdk->paused());
  sdk->OnApplicationPause(false);
  EXPECT_FALSE(sdk->paused());
  EXPECT_EQ(traceLines(), (std::vector<std::string>{"ads pause true", "ads pause false"}));
}

TEST_F(AdStandinTest, EventsDueAfterTheStandinIsGoneAreDropped) {
  Ready();
  Call([&] {
    sdk->ShowInterstitial();
    sdk->LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  });
  subscriptions.clear();
  ads::InstallSdk(nullptr);
  sdk.reset();
  advance(2);  // would crash under the sanitizers if posted work used it
  EXPECT_TRUE(events.empty());
}

}  // namespace
