// A fake ad-mediation SDK for unit tests. It records every call that
// reaches it, in order, as a short text ("Init e7a30d92b
// interstitial,banner,rewarded", "LoadInterstitial", "IsInterstitialReady"),
// answers the readiness tests with values the test sets, and raises nothing
// by itself: a test raises the SDK's events through the public rx::Event
// members of ads::AdSdk when it wants them.
//
// Constructing a FakeAdSdk installs it as the process's ad SDK; destroying
// it uninstalls it again.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_sdk.h"

namespace fakes {

class FakeAdSdk : public ads::AdSdk {
 public:
  FakeAdSdk();
  ~FakeAdSdk() override;
  FakeAdSdk(const FakeAdSdk&) = delete;
  FakeAdSdk& operator=(const FakeAdSdk&) = delete;

  // When set, every call is also a trace line "fake-ads CALL", so that a
  // test can see calls and log lines in one order.
  bool traceCalls = false;

  // Answers of the two readiness tests.
  bool interstitialReady = false;
  bool rewardedAvailable = false;

  // Every call so far, in order.
  const std::vector<std::string>& calls() const { return calls_; }
  // The calls that are not readiness queries (what the SDK was asked to do).
  std::vector<std::string> requests() const;
  // How many calls were exactly `call`.
  int Count(const std::string& call) const;
  void ClearCalls() { calls_.clear(); }

  // How many handlers are subscribed to the SDK's events, all together;
  // zero once a listener has released every subscription.
  std::size_t totalHandlerCount() const;

  void Init(const std::string& appKey, const std::vector<ads::AdFormat>& formats) override;
  void ValidateIntegration() override;
  void LoadBanner(ads::BannerSize size, ads::BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Record(std::string call);
  std::vector<std::string> calls_;
};

// Text names of the formats as the fake writes them.
std::string FormatName(ads::AdFormat format);

}  // namespace fakes
