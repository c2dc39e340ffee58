#include "ads/AdController.h"

#include <functional>

namespace {

const char* const kDefaultAppKey = "e7a30d92b";

std::string InfoText(const ads::AdInfo* info) { return info ? info->text : std::string(); }

// "<code> <description>" as the banner and interstitial failure lines
// write an error; nothing when the SDK passed no error object.
std::string CodeAndDescription(const ads::AdError* error) {
  return error ? std::to_string(error->code) + " " + error->description : std::string();
}

}  // namespace

AdController::AdController() : AdAppKey(engine::Setting("AdAppKey", kDefaultAppKey)) {}

void AdController::Initialize() {
  setUp_ = true;
  // Also after a start without ads, when consent allows them later.
  adsDisabled_ = false;
  auto& sdk = ads::Sdk();
  initializationSubscription_ = sdk.InitializationCompleted.Subscribe([this] { OnSdkInitialized(); });
  sdk.Init(AdAppKey, {ads::AdFormat::Interstitial, ads::AdFormat::Banner, ads::AdFormat::RewardedVideo});
  InitializeBanner();
  InitializeInterstitial();
  InitializeRewarded();
}

void AdController::InitializeWithoutAds() {
  setUp_ = true;
  adsDisabled_ = true;
  // Consent no longer allows ads (a later visit of the main scene): the
  // banner that an earlier visit put up must go. Nothing else is asked of
  // the SDK.
  if (bannerDisplayed) {
    ads::Sdk().HideBanner();
    bannerDisplayed = false;
  }
}

void AdController::OnSdkInitialized() {
  ads::Sdk().ValidateIntegration();
  LoadInterstitial();
  engine::log::Info("SDK initialized");
}

void AdController::InitializeBanner() {
  auto& sdk = ads::Sdk();
  sdk.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  bannerSubscriptions_.push_back(sdk.BannerLoaded.Subscribe([this](const ads::AdInfo* i) { OnBannerLoaded(i); }));
  bannerSubscriptions_.push_back(
      sdk.BannerLoadFailed.Subscribe([this](const ads::AdError* e) { OnBannerFailedToLoad(e); }));
  bannerSubscriptions_.push_back(sdk.BannerClicked.Subscribe([this](const ads::AdInfo* i) { OnBannerClicked(i); }));
  bannerSubscriptions_.push_back(
      sdk.BannerScreenPresented.Subscribe([this](const ads::AdInfo* i) { OnBannerScreenPresented(i); }));
  bannerSubscriptions_.push_back(
      sdk.BannerScreenDismissed.Subscribe([this](const ads::AdInfo* i) { OnBannerScreenDismissed(i); }));
  bannerSubscriptions_.push_back(
      sdk.BannerLeftApplication.Subscribe([this](const ads::AdInfo* i) { OnBannerLeftApplication(i); }));
}

void AdController::InitializeInterstitial() {
  auto& sdk = ads::Sdk();
  interstitialSubscriptions_.push_back(sdk.InterstitialReady.Subscribe([this] { OnInterstitialReady(); }));
  interstitialSubscriptions_.push_back(
      sdk.InterstitialLoadFailed.Subscribe([this](const ads::AdError* e) { OnInterstitialFailedToLoad(e); }));
  interstitialSubscriptions_.push_back(sdk.InterstitialShowSucceeded.Subscribe([this] { OnInterstitialShown(); }));
  interstitialSubscriptions_.push_back(
      sdk.InterstitialShowFailed.Subscribe([this](const ads::AdError* e) { OnInterstitialShowFailed(e); }));
  interstitialSubscriptions_.push_back(sdk.InterstitialClicked.Subscribe([this] { OnInterstitialClicked(); }));
  interstitialSubscriptions_.push_back(sdk.InterstitialOpened.Subscribe([this] { OnInterstitialOpened(); }));
  interstitialSubscriptions_.push_back(sdk.InterstitialClosed.Subscribe([this] { OnInterstitialClosed(); }));
  // The gate is still open here, so a load is skipped only when the SDK
  // already holds a ready interstitial; after this it stays closed.
  LoadInterstitial();
  _isAvaibleInterstitial = false;
}

void AdController::InitializeRewarded() {
  auto& sdk = ads::Sdk();
  rewardedSubscriptions_.push_back(sdk.RewardedVideoOpened.Subscribe([this] { OnRewardedVideoAdOpened(); }));
  rewardedSubscriptions_.push_back(
      sdk.RewardedVideoClicked.Subscribe([this](const ads::Placement* p) { OnRewardedVideoAdClicked(p); }));
  rewardedSubscriptions_.push_back(sdk.RewardedVideoClosed.Subscribe([this] { OnRewardedVideoAdClosed(); }));
  rewardedSubscriptions_.push_back(sdk.RewardedVideoAvailabilityChanged.Subscribe(
      [this](bool available) { OnRewardedVideoAvailabilityChanged(available); }));
  rewardedSubscriptions_.push_back(sdk.RewardedVideoStarted.Subscribe([this] { OnRewardedVideoAdStarted(); }));
  rewardedSubscriptions_.push_back(sdk.RewardedVideoEnded.Subscribe([this] { OnRewardedVideoAdEnded(); }));
  rewardedSubscriptions_.push_back(
      sdk.RewardedVideoRewarded.Subscribe([this](const ads::Placement* p) { OnRewardedVideoAdRewarded(p); }));
  rewardedSubscriptions_.push_back(
      sdk.RewardedVideoShowFailed.Subscribe([this](const ads::AdError* e) { OnRewardedVideoAdShowFailed(e); }));
}

namespace {
// Releases the subscriptions in the order they were made.
void ReleaseInOrder(std::vector<rx::Subscription>& subscriptions) {
  for (auto& subscription : subscriptions) subscription.Dispose();
  subscriptions.clear();
}
}  // namespace

void AdController::UnsubscribeBanner() { ReleaseInOrder(bannerSubscriptions_); }
void AdController::UnsubscribeInterstitial() { ReleaseInOrder(interstitialSubscriptions_); }
void AdController::UnsubscribeRewarded() { ReleaseInOrder(rewardedSubscriptions_); }

void AdController::OnDestroy() {
  initializationSubscription_.Dispose();
  UnsubscribeBanner();
  UnsubscribeInterstitial();
  UnsubscribeRewarded();
}

void AdController::OnApplicationPause(bool paused) {
  if (!SdkInUse()) return;
  ads::Sdk().OnApplicationPause(paused);
}

void AdController::ShowBanner() {
  if (!SdkInUse()) return;
  ads::Sdk().DisplayBanner();
  bannerDisplayed = true;
}

void AdController::HideBanner() {
  if (!SdkInUse()) return;
  ads::Sdk().HideBanner();
  bannerDisplayed = false;
}

bool AdController::IsReadyInterstitial() {
  if (adsDisabled_) return false;
  return _isAvaibleInterstitial && ads::Sdk().IsInterstitialReady();
}

void AdController::LoadInterstitial() {
  if (!SdkInUse()) return;
  if (!IsReadyInterstitial()) ads::Sdk().LoadInterstitial();
}

void AdController::ShowInterstitial() {
  if (adsDisabled_) {
    // Without ads the interstitial passes at once, so that whatever waits
    // for it to close goes on.
    InterstitialClosed();
    return;
  }
  if (!setUp_) {
    // Before consent has settled no ad may be asked for; nothing will
    // close, so nothing should wait for it (the controller switches at once).
    engine::log::Info("Interstitial not shown: ads are not set up yet");
    return;
  }
  fullScreenAd_ = true;
  ads::Sdk().ShowInterstitial();
  engine::log::Info("Show Interstitial");
}

void AdController::RestartInterstitialInterval() { _isAvaibleInterstitial = false; }

bool AdController::IsReadyRewarded() {
  if (adsDisabled_) return false;
  return ads::Sdk().IsRewardedVideoAvailable();
}

void AdController::LoadRewarded() {
  if (!SdkInUse()) return;
  if (!IsReadyRewarded()) ads::Sdk().LoadRewardedVideo();
}

void AdController::ShowRewarded() {
  RewardedRequested();
  if (adsDisabled_) {
    RewardedClosed();
    return;
  }
  if (!setUp_) {
    // Before consent has settled no ad may be asked for; to whoever listens
    // this is a show that failed.
    engine::log::Warning("Rewarded is not shown: ads are not set up yet");
    RewardedShowFailed();
    return;
  }
  fullScreenAd_ = true;
  ads::Sdk().ShowRewardedVideo();
}

// Banner events.

void AdController::OnBannerLoaded(const ads::AdInfo* info) { engine::log::Info("Banner is loaded " + InfoText(info)); }

void AdController::OnBannerFailedToLoad(const ads::AdError* error) {
  engine::log::Warning("Banner is failed to load " + CodeAndDescription(error));
}

void AdController::OnBannerClicked(const ads::AdInfo* info) {
  engine::log::Info("Banner is being clicked " + InfoText(info));
}

void AdController::OnBannerScreenPresented(const ads::AdInfo* info) {
  engine::log::Info("banner screen presented " + InfoText(info));
}

void AdController::OnBannerScreenDismissed(const ads::AdInfo* info) {
  engine::log::Info("banner screen dismissed " + InfoText(info));
}

void AdController::OnBannerLeftApplication(const ads::AdInfo* info) {
  engine::log::Info("banner left app " + InfoText(info));
}

// Interstitial events.

void AdController::OnInterstitialReady() { engine::log::Info("Interstitial is ready"); }

void AdController::OnInterstitialFailedToLoad(const ads::AdError* error) {
  engine::log::Warning("Interstitial is failed to load " + CodeAndDescription(error));
  LoadInterstitial();
}

void AdController::OnInterstitialShown() { engine::log::Info("Interstitial is shown"); }

void AdController::OnInterstitialShowFailed(const ads::AdError* error) {
  engine::log::Warning("Interstitial is failed to show " + CodeAndDescription(error));
  fullScreenAd_ = false;
  LoadInterstitial();
  InterstitialShowFailed();
}

void AdController::OnInterstitialClicked() { engine::log::Info("Interstitial is being clicked"); }

void AdController::OnInterstitialOpened() {
  engine::log::Info("interstitial opened");
  InterstitialOpened();
}

void AdController::OnInterstitialClosed() {
  engine::log::Info("Interstitial is Closed");
  fullScreenAd_ = false;
  LoadInterstitial();
  InterstitialClosed();
}

// Rewarded-video events.

void AdController::OnRewardedVideoAdOpened() { engine::log::Info("Rewarded opened"); }

void AdController::OnRewardedVideoAdClicked(const ads::Placement* placement) {
  (void)placement;
  engine::log::Info("Rewarded clicked");
}

void AdController::OnRewardedVideoAdClosed() {
  engine::log::Info("Rewarded closed");
  fullScreenAd_ = false;
  RewardedClosed();
}

void AdController::OnRewardedVideoAvailabilityChanged(bool available) {
  // The controller asks for availability when it needs it; a change is
  // deliberately not acted upon.
  (void)available;
}

void AdController::OnRewardedVideoAdStarted() {
  engine::log::Info("Rewarded start");
  RewardedShown();
}

void AdController::OnRewardedVideoAdEnded() { engine::log::Info("Rewarded is ended"); }

void AdController::OnRewardedVideoAdRewarded(const ads::Placement* placement) {
  (void)placement;
  engine::log::Info("Rewarded is completed");
  RewardedCompleted();
}

void AdController::OnRewardedVideoAdShowFailed(const ads::AdError* error) {
  engine::log::Warning("Rewarded is failed to show because of " + (error ? error->text() : std::string()));
  fullScreenAd_ = false;
  RewardedShowFailed();
}

void AdController::Describe(engine::TypeBuilder<AdController>& type) {
  type.value("AdAppKey", &AdController::AdAppKey)
      .value("_secondsInterval", &AdController::_secondsInterval)
      .value("_isAvaibleInterstitial", &AdController::_isAvaibleInterstitial)
      .classValue("bannerDisplayed", &AdController::bannerDisplayed)
      .op("Initialize", &AdController::Initialize)
      .op("InitializeWithoutAds", &AdController::InitializeWithoutAds)
      .op("ShowBanner", &AdController::ShowBanner)
      .op("HideBanner", &AdController::HideBanner)
      .op("LoadInterstitial", &AdController::LoadInterstitial)
      .op("ShowInterstitial", &AdController::ShowInterstitial)
      .op("RestartInterstitialInterval", &AdController::RestartInterstitialInterval)
      .op("LoadRewarded", &AdController::LoadRewarded)
      .op("ShowRewarded", &AdController::ShowRewarded);
}
