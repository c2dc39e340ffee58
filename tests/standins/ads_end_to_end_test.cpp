// The consent service, the ad controller and the impression analytics with
// the three stand-in SDKs: consent settles, ads start, every line of the
// controller's event tables comes from a stand-in event, and an impression
// ends up in the analytics file as one ad event and one "ad_impression".
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AnalyticsService.h"
#include "ads/ConsentService.h"
#include "desktop/standins/ad_standin.h"
#include "desktop/standins/analytics_standin.h"
#include "desktop/standins/consent_standin.h"
#include "support/runtime_fixture.h"

namespace {

using standins::AdStandin;

class AdsEndToEndTest : public RuntimeFixture {
 protected:
  // A device that needs no consent form, unless a test asks for one.
  AdsEndToEndTest() {
    consentSdk.settings().formRequired = false;
    Install();
  }
  ~AdsEndToEndTest() override {
    ads::InstallSdk(nullptr);
    consent::InstallSdk(nullptr);
    analytics::InstallSdk(nullptr);
  }

  void Install() {
    ads::InstallSdk(adSdk.get());
    consent::InstallSdk(&consentSdk);
    analytics::InstallSdk(&analyticsSdk);
  }

  // The services of the main scene, with the app's start-up wiring: ads
  // are initialised once consent allows them.
  void Build() {
    auto* consentRoot = Object("Consent");
    label = Object("Label", consentRoot)->AddComponent<engine::Text>();
    consentService = consentRoot->AddComponent<ConsentService>();
    consentService->testText = label;
    Object("Analytics")->AddComponent<AnalyticsService>();
    controller = Object("Ads")->AddComponent<AdController>();
    started = consentService->OnInitialized.Subscribe([this] { controller->Initialize(); });
    settledWithoutAds = consentService->OnSettledWithoutAds.Subscribe([this] { ++withoutAds; });
  }

  std::vector<std::string> AnalyticsLines() const {
    std::ifstream in(dataDir() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Index of the first trace line at or after `from` equal to `line`.
  std::size_t Find(const std::string& line, std::size_t from = 0) const {
    const auto all = traceLines();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i] == line) return i;
    return std::string::npos;
  }

  std::unique_ptr<AdStandin> adSdk = std::make_unique<AdStandin>();
  standins::ConsentStandin consentSdk;
  standins::AnalyticsStandin analyticsSdk;
  ConsentService* consentService = nullptr;
  AdController* controller = nullptr;
  engine::Text* label = nullptr;
  rx::Subscription started;
  rx::Subscription settledWithoutAds;
  int withoutAds = 0;
};

TEST_F(AdsEndToEndTest, ConsentFormAcceptedThenAdsStart) {
  consentSdk.settings().formRequired = true;
  Build();
  frames(1);
  consentService->InitializeGDPR();
  advance(1);
  ASSERT_TRUE(consentSdk.formShown());
  EXPECT_EQ(label->text(), "OnConsentInfoUpdated");
  EXPECT_EQ(Find("ads init e7a30d92b interstitial,banner,rewarded"), std::string::npos) << "no ads before consent";
  consentSdk.Answer(standins::ConsentAnswer::Accepted);
  advance(3);

  std::size_t at = 0;
  for (const char* line : {"consent update", "log info OnConsentInfoUpdated", "consent form",
                           "log info Load and show consent form", "log info TriggerConsentInitialized",
                           "ads init e7a30d92b interstitial,banner,rewarded", "ads load banner",
                           "ads load interstitial", "ads validate", "ads load interstitial",
                           "log info SDK initialized", "log info Interstitial is ready"}) {
    SCOPED_TRACE(line);
    at = Find(line, at);
    ASSERT_NE(at, std::string::npos);
  }
  EXPECT_TRUE(adSdk->IsRewardedVideoAvailable());
  EXPECT_EQ(withoutAds, 0);
}

TEST_F(AdsEndToEndTest, ConsentThatForbidsAdsSettlesWithoutThem) {
  struct Case {
    std::string name;
    std::function<void(standins::ConsentStandinSettings&)> set;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"update error", [](auto& s) { s.updateError = "offline"; }, "Consent error"},
      {"form error", [](auto& s) { s.formRequired = true; s.formError = "no form"; }, "OnConsentInfoUpdated"},
      {"ads off", [](auto& s) { s.adsAllowed = false; }, "OnConsentInfoUpdated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    consentSdk.settings() = {};
    consentSdk.settings().formRequired = false;
    c.set(consentSdk.settings());
    withoutAds = 0;
    const auto from = traceLines().size();
    Build();
    frames(1);
    consentService->InitializeGDPR();
    advance(2);
    EXPECT_EQ(withoutAds, 1);
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(Find("ads init e7a30d92b interstitial,banner,rewarded", from), std::string::npos);
  }
}

struct LineCase {
  std::string line;
  std::function<void(standins::AdStandinSettings&)> before;  // settings before start
  std::function<void()> act;                                 // after consent and ad start
};

TEST_F(AdsEndToEndTest, EveryTableLineComesFromAStandinEvent) {
  auto noSettings = [](standins::AdStandinSettings&) {};
  auto nothing = [] {};
  auto showInterstitial = [this] {
    controller->ShowInterstitial();
    frames(2);
  };
  auto showRewarded = [this] {
    controller->ShowRewarded();
    frames(2);
  };
  auto then = [this](auto first, auto user) {
    return [this, first, user] {
      first();
      EXPECT_TRUE(user(*adSdk));
      frames(2);
    };
  };
  auto tapBanner = then(
      [this] {
        controller->ShowBanner();
        frames(2);
      },
      [](AdStandin& s) { return s.TapBanner(); });
  auto tapAd = [](AdStandin& s) { return s.TapAd(); };
  auto close = [](AdStandin& s) { return s.Close(); };
  auto watch = [](AdStandin& s) { return s.Watch(); };
  const std::string bannerInfo =
      " {adUnit: banner, adNetwork: StandinNet, instanceName: Standin banner, placement: DefaultBanner}";
  const std::vector<LineCase> cases = {
      // Banner events.
      {"log info Banner is loaded" + bannerInfo, noSettings, nothing},
      {"log warning Banner is failed to load 509 No Fill", [](auto& s) { s.fillBanner = false; }, nothing},
      {"log info Banner is being clicked" + bannerInfo, noSettings, tapBanner},
      {"log info banner screen presented" + bannerInfo, noSettings, tapBanner},
      {"log info banner screen dismissed" + bannerInfo, noSettings, tapBanner},
      {"log info banner left app" + bannerInfo, noSettings, tapBanner},
      // Interstitial events.
      {"log info Interstitial is ready", noSettings, nothing},
      {"log warning Interstitial is failed to load 509 No Fill", [](auto& s) { s.fillInterstitial = false; },
       nothing},
      {"log info Interstitial is shown", noSettings, showInterstitial},
      {"log warning Interstitial is failed to show 520 Show Fail - Internal error",
       [](auto& s) { s.showFailsInterstitial = true; }, showInterstitial},
      {"log info Interstitial is being clicked", noSettings, then(showInterstitial, tapAd)},
      {"log info interstitial opened", noSettings, showInterstitial},
      {"log info Interstitial is Closed", noSettings, then(showInterstitial, close)},
      // Rewarded-video events.
      {"log info Rewarded opened", noSettings, showRewarded},
      {"log info Rewarded clicked", noSettings, then(showRewarded, tapAd)},
      {"log info Rewarded closed", noSettings, then(showRewarded, close)},
      {"log info Rewarded start", noSettings, showRewarded},
      {"log info Rewarded is ended", noSettings, then(showRewarded, watch)},
      {"log info Rewarded is completed", noSettings, then(showRewarded, watch)},
      {"log warning Rewarded is failed to show because of code: 1022, description: Show Fail - No ads to show",
       [](auto& s) { s.fillRewarded = false; }, showRewarded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    adSdk = std::make_unique<AdStandin>();
    Install();
    c.before(adSdk->settings());
    const auto from = traceLines().size();
    Build();
    frames(1);
    consentService->InitializeGDPR();
    advance(3);  // consent, initialisation, first loads
    c.act();
    EXPECT_NE(Find(c.line, from), std::string::npos);
  }
}

TEST_F(AdsEndToEndTest, AnImpressionReachesTheAnalyticsFileAsAnAdEventThenAnAdImpression) {
  Build();
  frames(1);
  consentService->InitializeGDPR();
  advance(3);
  adSdk->settings().revenue = 0.004;
  controller->ShowInterstitial();
  frames(2);

  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"kind":"start"})");
  EXPECT_EQ(lines[1],
            R"({"kind":"ad","type":"Interstitial","provider":"StandinNet","unit":"interstitial","location":"DefaultInterstitial","revenue":0.004})");
  EXPECT_EQ(lines[2],
            R"({"kind":"event","name":"ad_impression","parameters":{"ad_platform":"ironSource","ad_source":"StandinNet","ad_unit_name":"interstitial","ad_format":"Standin interstitial","currency":"USD","value":"0.004"}})");
  const auto ad = Find("analytics ad Interstitial StandinNet interstitial DefaultInterstitial 0.004");
  const auto event = Find(
      "analytics event ad_impression ad_platform=ironSource,ad_source=StandinNet,ad_unit_name=interstitial,"
      "ad_format=Standin interstitial,currency=USD,value=0.004");
  const auto log = Find(
      "log info AnalyticsService: AdType: Interstitial, AdProvider: StandinNet, AdUnitName: interstitial, "
      "AdLocation: DefaultInterstitial, Revenue: 0.004");
  ASSERT_NE(ad, std::string::npos);
  EXPECT_EQ(event, ad + 1);
  EXPECT_EQ(log, ad + 2);
}

TEST_F(AdsEndToEndTest, AScriptedImpressionWithoutRevenueLeavesNoTrace) {
  Build();
  frames(1);
  const auto before = AnalyticsLines();
  ads::ImpressionData data;
  data.adUnit = "banner";
  adSdk->ReportImpression(data);
  EXPECT_EQ(AnalyticsLines(), before);
  data.revenue = 0.0;
  adSdk->ReportImpression(data);
  EXPECT_EQ(AnalyticsLines().size(), before.size() + 2);
}

}  // namespace
