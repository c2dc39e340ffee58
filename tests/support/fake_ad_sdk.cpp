#include "fake_ad_sdk.h"

#include <algorithm>

namespace fakes {

std::string FormatName(ads::AdFormat format) {
  switch (format) {
    case ads::AdFormat::Interstitial: return "interstitial";
    case ads::AdFormat::Banner: return "banner";
    case ads::AdFormat::RewardedVideo: return "rewarded";
  }
  return "unknown";
}

FakeAdSdk::FakeAdSdk() { ads::InstallSdk(this); }
FakeAdSdk::~FakeAdSdk() { ads::InstallSdk(nullptr); }

std::vector<std::string> FakeAdSdk::requests() const {
  std::vector<std::string> out;
  for (auto& call : calls_) {
    if (call != "IsInterstitialReady" && call != "IsRewardedVideoAvailable") out.push_back(call);
  }
  return out;
}

int FakeAdSdk::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::size_t FakeAdSdk::totalHandlerCount() const {
  return InitializationCompleted.handlerCount() + BannerLoaded.handlerCount() + BannerLoadFailed.handlerCount() +
         BannerClicked.handlerCount() + BannerScreenPresented.handlerCount() +
         BannerScreenDismissed.handlerCount() + BannerLeftApplication.handlerCount() +
         InterstitialReady.handlerCount() + InterstitialLoadFailed.handlerCount() +
         InterstitialShowSucceeded.handlerCount() + InterstitialShowFailed.handlerCount() +
         InterstitialClicked.handlerCount() + InterstitialOpened.handlerCount() +
         InterstitialClosed.handlerCount() + RewardedVideoOpened.handlerCount() +
         RewardedVideoClicked.handlerCount() + RewardedVideoClosed.handlerCount() +
         RewardedVideoAvailabilityChanged.handlerCount() + RewardedVideoStarted.handlerCount() +
         RewardedVideoEnded.handlerCount() + RewardedVideoRewarded.handlerCount() +
         RewardedVideoShowFailed.handlerCount() + ImpressionDataReady.handlerCount();
}

void FakeAdSdk::Init(const std::string& appKey, const std::vector<ads::AdFormat>& formats) {
  std::string list;
  for (auto format : formats) {
    if (!list.empty()) list += ",";
    list += FormatName(format);
  }
  calls_.push_back("Init " + appKey + " " + list);
}

void FakeAdSdk::ValidateIntegration() { calls_.push_back("ValidateIntegration"); }

void FakeAdSdk::LoadBanner(ads::BannerSize size, ads::BannerPosition position) {
  (void)size;
  calls_.push_back(std::string("LoadBanner Standard ") + (position == ads::BannerPosition::Top ? "Top" : "Bottom"));
}

void FakeAdSdk::DisplayBanner() { calls_.push_back("DisplayBanner"); }
void FakeAdSdk::HideBanner() { calls_.push_back("HideBanner"); }
void FakeAdSdk::LoadInterstitial() { calls_.push_back("LoadInterstitial"); }

bool FakeAdSdk::IsInterstitialReady() {
  calls_.push_back("IsInterstitialReady");
  return interstitialReady;
}

void FakeAdSdk::ShowInterstitial() { calls_.push_back("ShowInterstitial"); }
void FakeAdSdk::LoadRewardedVideo() { calls_.push_back("LoadRewardedVideo"); }

bool FakeAdSdk::IsRewardedVideoAvailable() {
  calls_.push_back("IsRewardedVideoAvailable");
  return rewardedAvailable;
}

void FakeAdSdk::ShowRewardedVideo() { calls_.push_back("ShowRewardedVideo"); }

void FakeAdSdk::OnApplicationPause(bool paused) {
  calls_.push_back(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
}

}  // namespace fakes
