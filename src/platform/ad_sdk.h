// The ad-mediation SDK, as the app uses it: initialisation, a banner,
// interstitials and rewarded videos with their events, the pause
// notification and impression data.
//
// Every event but ImpressionDataReady is raised on the main thread, on a
// frame after the call that caused it, never inside it. ImpressionDataReady
// may be raised on a thread of the SDK's own. The host installs the SDK at
// start; a test installs a fake.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/rx.h"

namespace ads {

enum class AdFormat { Interstitial, Banner, RewardedVideo };
enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

// The SDK's description of an ad; text() is its text form.
struct AdInfo {
  std::string text;
};

struct AdError {
  int code = 0;
  std::string description;
  // The SDK's text form of the error.
  std::string text() const { return "code: " + std::to_string(code) + ", description: " + description; }
};

struct Placement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

struct ImpressionData {
  std::optional<std::string> adUnit;
  std::optional<std::string> placement;
  std::optional<std::string> adNetwork;
  std::optional<std::string> instanceName;
  std::optional<double> revenue;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  virtual void Init(const std::string& appKey, const std::vector<AdFormat>& formats) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  rx::Event<> InitializationCompleted;

  // Banner events. A null pointer means the SDK passed no object.
  rx::Event<const AdInfo*> BannerLoaded;
  rx::Event<const AdError*> BannerLoadFailed;
  rx::Event<const AdInfo*> BannerClicked;
  rx::Event<const AdInfo*> BannerScreenPresented;
  rx::Event<const AdInfo*> BannerScreenDismissed;
  rx::Event<const AdInfo*> BannerLeftApplication;

  // Interstitial events.
  rx::Event<> InterstitialReady;
  rx::Event<const AdError*> InterstitialLoadFailed;
  rx::Event<> InterstitialShowSucceeded;
  rx::Event<const AdError*> InterstitialShowFailed;
  rx::Event<> InterstitialClicked;
  rx::Event<> InterstitialOpened;
  rx::Event<> InterstitialClosed;

  // Rewarded-video events.
  rx::Event<> RewardedVideoOpened;
  rx::Event<const Placement*> RewardedVideoClicked;
  rx::Event<> RewardedVideoClosed;
  rx::Event<bool> RewardedVideoAvailabilityChanged;
  rx::Event<> RewardedVideoStarted;
  rx::Event<> RewardedVideoEnded;
  rx::Event<const Placement*> RewardedVideoRewarded;
  rx::Event<const AdError*> RewardedVideoShowFailed;

  // Raised for every impression served, possibly on another thread.
  rx::Event<const ImpressionData*> ImpressionDataReady;
};

// The installed SDK; using it before the host installed one is an error.
AdSdk& Sdk();
void InstallSdk(AdSdk* sdk);

}  // namespace ads
