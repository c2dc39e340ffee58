// The desktop stand-in for the ad-mediation SDK. It behaves as the real SDK
// does, on the runtime's clock: initialisation completes after a delay;
// banner, interstitial and rewarded loads complete after a latency, filled
// or failed by setting; a full-screen ad stays on screen until the user
// closes it; rewarded videos load by themselves after initialisation and
// after each show, reporting each change of availability; a show without a
// loaded ad fails with the show-failed event. Events arrive on the main
// thread on a later frame, never inside the call that caused them. Every
// served impression is reported from the stand-in's own thread.
//
// Loads requested before initialisation has completed are held and started
// when it completes. Every call that reaches the stand-in is a trace line.
//
// The window draws what is on screen from the state below and forwards the
// user's taps; the scenario runner uses Close, Watch and ReportImpression.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/standins/ad_impression_reporter.h"
#include "desktop/standins/ad_settings.h"
#include "platform/ad_sdk.h"

namespace standins {

class AdStandin : public ads::AdSdk {
 public:
  enum class Shown { None, Interstitial, Rewarded };

  explicit AdStandin(AdStandinSettings settings = {});
  ~AdStandin() override;
  AdStandin(const AdStandin&) = delete;
  AdStandin& operator=(const AdStandin&) = delete;

  // Read and changed at run time; a change applies to the next request.
  AdStandinSettings& settings() { return settings_; }

  // What is on screen, for the window and the checks.
  Shown shown() const { return shown_; }
  // Seconds left on the countdown of the full-screen ad; 0 when none.
  double countdownRemaining() const;
  // Whether the close button of the full-screen ad may be tapped: at the
  // end of an interstitial's countdown, at any time for a rewarded video
  // (closing it early forfeits the reward).
  bool closeAvailable() const;
  bool bannerVisible() const { return bannerVisible_; }
  bool initialized() const { return initialized_; }
  bool paused() const { return paused_; }

  // The user closes the full-screen ad, whatever its countdown says (a
  // rewarded video closed early earns nothing). False when none is shown.
  bool Close();
  // The user watches the full-screen ad to its end and then closes it.
  bool Watch();
  // A tap on the close button: closes only when the button shows.
  bool TapClose();
  // A tap on the full-screen ad or on the banner: the clicked events.
  bool TapAd();
  bool TapBanner();

  // Reports a scripted impression from the stand-in's thread; returns once
  // the handlers have returned.
  void ReportImpression(const ads::ImpressionData& data);

  // The text forms the stand-in gives its objects.
  ads::AdInfo InfoFor(const std::string& adUnit) const;
  ads::ImpressionData ImpressionFor(const std::string& adUnit) const;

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

  // Error codes of the stand-in's errors.
  static constexpr int kNoFill = 509;
  static constexpr int kNoAdToShow = 1022;
  static constexpr int kShowFailed = 520;
  static constexpr int kAlreadyShowing = 1036;

 private:
  // Runs `work` on the main thread at the start of a frame at least
  // `seconds` from now (the next frame at the least); dropped when the
  // stand-in is gone by then.
  void Later(double seconds, std::function<void()> work);
  std::int64_t NowMicros() const;

  void FinishInitialization();
  void StartBannerLoad();
  void StartInterstitialLoad();
  void StartRewardedLoad();
  void ShowBannerIfReady();
  void ReportServed(const std::string& adUnit);
  void EndRewardedVideo(std::uint64_t show);
  void TickCountdown(std::uint64_t show);
  void Leave(Shown what, bool watched);

  AdStandinSettings settings_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  bool initializing_ = false;
  bool initialized_ = false;
  bool paused_ = false;

  bool bannerWanted_ = false;   // a banner load waits for initialisation
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerDisplay_ = false;  // the app asked to display it
  bool bannerVisible_ = false;

  bool interstitialWanted_ = false;
  bool interstitialLoading_ = false;
  bool interstitialLoaded_ = false;

  bool rewardedLoading_ = false;
  bool rewardedAvailable_ = false;

  Shown shown_ = Shown::None;
  std::uint64_t show_ = 0;  // numbers each full-screen show
  std::int64_t countdownEndMicros_ = 0;
  bool rewardedEnded_ = false;

  // Last member: its thread ends before the state above goes away.
  std::unique_ptr<ImpressionReporter> reporter_;
};

const char* ToString(AdStandin::Shown shown);

}  // namespace standins
