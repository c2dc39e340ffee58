#include "fake_ad_sdk.h"

#include <algorithm>

#include "engine/trace.h"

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

void FakeAdSdk::Record(std::string call) {
  if (traceCalls) engine::trace::Emit("fake-ads " + call);
  calls_.push_back(std::move(call));
}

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
  Record("Init " + appKey + " " + list);
}

void FakeAdSdk::ValidateIntegration() { Record("ValidateIntegration"); }

void FakeAdSdk::LoadBanner(ads::BannerSize size, ads::BannerPosition position) {
  (void)size;
  Record(std::string("LoadBanner Standard ") + (position == ads::BannerPosition::Top ? "Top" : "Bottom"));
}

void FakeAdSdk::DisplayBanner() { Record("DisplayBanner"); }
void FakeAdSdk::HideBanner() { Record("HideBanner"); }
void FakeAdSdk::LoadInterstitial() { Record("LoadInterstitial"); }

bool FakeAdSdk::IsInterstitialReady() {
  Record("IsInterstitialReady");
  return interstitialReady;
}

void FakeAdSdk::ShowInterstitial() { Record("ShowInterstitial"); }
void FakeAdSdk::LoadRewardedVideo() { Record("LoadRewardedVideo"); }

bool FakeAdSdk::IsRewardedVideoAvailable() {
  Record("IsRewardedVideoAvailable");
  return rewardedAvailable;
}

void FakeAdSdk::ShowRewardedVideo() { Record("ShowRewardedVideo"); }

void FakeAdSdk::OnApplicationPause(bool paused) {
  Record(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
}

}  // namespace fakes
