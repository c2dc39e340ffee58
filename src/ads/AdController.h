// The ad controller: the app's only caller of the ad-mediation SDK. It
// initialises the SDK, loads and shows the banner, interstitials and
// rewarded videos, logs the SDK's events and turns seven of them into
// callback properties that the rest of the app listens to; one more tells
// that a rewarded video is asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/engine.h"
#include "platform/rx.h"

class AdController : public engine::Component {
 public:
  AdController();

  rx::Action InterstitialShowFailed;
  rx::Action InterstitialClosed;
  rx::Action InterstitialOpened;
  // Raised first by every ShowRewarded, before the video is shown or fails.
  rx::Action RewardedRequested;
  rx::Action RewardedShown;
  rx::Action RewardedShowFailed;
  rx::Action RewardedCompleted;
  rx::Action RewardedClosed;

  // The SDK's application key; the "AdAppKey" setting, "e7a30d92b" by default.
  std::string AdAppKey;
  // Read by no operation; kept settable from the scene.
  int _secondsInterval = 5;
  // The banner was asked to display and has not been hidden since. The SDK
  // keeps it on screen across scene loads, so it outlives the ad controller
  // that showed it.
  static inline bool bannerDisplayed = false;

  void Initialize();
  // Serves the app without the SDK, for a run in which ads may not be
  // requested: no SDK call is made, an interstitial passes at once as if it
  // had been closed, and a rewarded video grants at once as if it had been
  // closed.
  void InitializeWithoutAds();
  bool adsDisabled() const { return adsDisabled_; }
  // Whether Initialize or InitializeWithoutAds has run: consent has settled.
  // Until then no request, show, banner or pause call reaches the SDK.
  bool isSetUp() const { return setUp_; }
  // Whether an interstitial or a rewarded video this controller asked for
  // covers the screen: from the request to show it until it has closed or
  // failed to show.
  bool fullScreenAdShown() const { return fullScreenAd_; }
  void ShowBanner();
  void HideBanner();
  bool IsReadyInterstitial();
  void LoadInterstitial();
  void ShowInterstitial();
  void RestartInterstitialInterval();
  bool IsReadyRewarded();
  void LoadRewarded();
  void ShowRewarded();

  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  static void Describe(engine::TypeBuilder<AdController>& type);

 private:
  bool _isAvaibleInterstitial = true;
  bool adsDisabled_ = false;
  bool setUp_ = false;
  bool fullScreenAd_ = false;
  // Implementation detail of the SDK subscriptions; see the .cpp.
  rx::Subscription initializationSubscription_;
  std::vector<rx::Subscription> bannerSubscriptions_;
  std::vector<rx::Subscription> interstitialSubscriptions_;
  std::vector<rx::Subscription> rewardedSubscriptions_;

  // Whether calls may go to the SDK: set up, with ads allowed.
  bool SdkInUse() const { return setUp_ && !adsDisabled_; }
  void OnSdkInitialized();
  void InitializeBanner();
  void InitializeInterstitial();
  void InitializeRewarded();
  void UnsubscribeBanner();
  void UnsubscribeInterstitial();
  void UnsubscribeRewarded();

  void OnBannerLoaded(const ads::AdInfo* info);
  void OnBannerFailedToLoad(const ads::AdError* error);
  void OnBannerClicked(const ads::AdInfo* info);
  void OnBannerScreenPresented(const ads::AdInfo* info);
  void OnBannerScreenDismissed(const ads::AdInfo* info);
  void OnBannerLeftApplication(const ads::AdInfo* info);

  void OnInterstitialReady();
  void OnInterstitialFailedToLoad(const ads::AdError* error);
  void OnInterstitialShown();
  void OnInterstitialShowFailed(const ads::AdError* error);
  void OnInterstitialClicked();
  void OnInterstitialOpened();
  void OnInterstitialClosed();

  void OnRewardedVideoAdOpened();
  void OnRewardedVideoAdClicked(const ads::Placement* placement);
  void OnRewardedVideoAdClosed();
  void OnRewardedVideoAvailabilityChanged(bool available);
  void OnRewardedVideoAdStarted();
  void OnRewardedVideoAdEnded();
  void OnRewardedVideoAdRewarded(const ads::Placement* placement);
  void OnRewardedVideoAdShowFailed(const ads::AdError* error);
};
