#include "desktop/standins/ad_standin.h"

#include <cmath>
#include <stdexcept>

#include "engine/runtime.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

namespace {

engine::Runtime& CurrentRuntime() {
  auto* runtime = engine::Runtime::Current();
  if (!runtime) throw std::logic_error("the stand-in ad SDK needs a running runtime");
  return *runtime;
}

std::string FormatName(ads::AdFormat format) {
  switch (format) {
    case ads::AdFormat::Interstitial: return "interstitial";
    case ads::AdFormat::Banner: return "banner";
    case ads::AdFormat::RewardedVideo: return "rewarded";
  }
  return "unknown";
}

std::string PlacementFor(const std::string& adUnit) {
  if (adUnit == "banner") return "DefaultBanner";
  if (adUnit == "interstitial") return "DefaultInterstitial";
  return "DefaultRewardedVideo";
}

ads::Placement RewardedPlacement() { return ads::Placement{"DefaultRewardedVideo", "Virtual Item", 1}; }

}  // namespace

const char* ToString(AdStandin::Shown shown) {
  switch (shown) {
    case AdStandin::Shown::None: return "none";
    case AdStandin::Shown::Interstitial: return "interstitial";
    case AdStandin::Shown::Rewarded: return "rewarded";
  }
  return "none";
}

AdStandin::AdStandin(AdStandinSettings settings)
    : settings_(std::move(settings)),
      reporter_(std::make_unique<ImpressionReporter>(
          [this](const ads::ImpressionData& data) { ImpressionDataReady.Raise(&data); })) {}

AdStandin::~AdStandin() {
  // Join the impression thread first: it raises an event of this object.
  reporter_.reset();
}

std::int64_t AdStandin::NowMicros() const { return CurrentRuntime().timeMicros(); }

void AdStandin::Later(double seconds, std::function<void()> work) {
  std::weak_ptr<int> alive = alive_;
  auto guarded = [alive, work = std::move(work)] {
    if (!alive.expired()) work();
  };
  auto& runtime = CurrentRuntime();
  const auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1e6));
  if (delay == 0) {
    runtime.Post(std::move(guarded));
  } else {
    runtime.PostAt(runtime.timeMicros() + delay, std::move(guarded));
  }
}

ads::AdInfo AdStandin::InfoFor(const std::string& adUnit) const {
  return ads::AdInfo{"{adUnit: " + adUnit + ", adNetwork: " + settings_.network +
                     ", instanceName: Standin " + adUnit + ", placement: " + PlacementFor(adUnit) + "}"};
}

ads::ImpressionData AdStandin::ImpressionFor(const std::string& adUnit) const {
  ads::ImpressionData data;
  data.adUnit = adUnit;
  data.placement = PlacementFor(adUnit);
  data.adNetwork = settings_.network;
  data.instanceName = "Standin " + adUnit;
  data.revenue = settings_.revenue;
  return data;
}

// Initialisation.

void AdStandin::Init(const std::string& appKey, const std::vector<ads::AdFormat>& formats) {
  std::string list;
  for (auto format : formats) {
    if (!list.empty()) list += ",";
    list += FormatName(format);
  }
  engine::trace::Emit("ads init " + appKey + " " + list);
  if (initializing_ || initialized_) return;  // the real SDK initialises once
  initializing_ = true;
  Later(settings_.initDelaySeconds, [this] { FinishInitialization(); });
}

void AdStandin::FinishInitialization() {
  initializing_ = false;
  initialized_ = true;
  InitializationCompleted.Raise();
  if (bannerWanted_) StartBannerLoad();
  if (interstitialWanted_) StartInterstitialLoad();
  StartRewardedLoad();
}

void AdStandin::ValidateIntegration() {
  engine::trace::Emit("ads validate");
  engine::log::Info(std::string("Ad SDK integration: stand-in SDK, network ") + settings_.network + ", " +
                    (initialized_ ? "initialized" : "not initialized yet") + " - VERIFIED");
}

// Banner.

void AdStandin::LoadBanner(ads::BannerSize, ads::BannerPosition) {
  engine::trace::Emit("ads load banner");
  if (!initialized_) {
    bannerWanted_ = true;
    return;
  }
  StartBannerLoad();
}

void AdStandin::StartBannerLoad() {
  bannerWanted_ = false;
  if (bannerLoading_) return;
  bannerLoading_ = true;
  Later(settings_.loadDelaySeconds, [this] {
    bannerLoading_ = false;
    if (!settings_.fillBanner) {
      const ads::AdError error{kNoFill, "No Fill"};
      BannerLoadFailed.Raise(&error);
      return;
    }
    bannerLoaded_ = true;
    const auto info = InfoFor("banner");
    BannerLoaded.Raise(&info);
    ShowBannerIfReady();
  });
}

void AdStandin::DisplayBanner() {
  engine::trace::Emit("ads banner display");
  bannerDisplay_ = true;
  // Shown on a later frame, with its impression, as a loaded banner's
  // first frame would come.
  Later(0, [this] { ShowBannerIfReady(); });
}

void AdStandin::ShowBannerIfReady() {
  if (!bannerDisplay_ || !bannerLoaded_ || bannerVisible_) return;
  bannerVisible_ = true;
  engine::detail::MarkScreenChanged();
  ReportServed("banner");
}

void AdStandin::HideBanner() {
  engine::trace::Emit("ads banner hide");
  bannerDisplay_ = false;
  if (bannerVisible_) {
    bannerVisible_ = false;
    engine::detail::MarkScreenChanged();
  }
}

bool AdStandin::TapBanner() {
  if (!bannerVisible_) return false;
  // No browser opens on the desktop: the landing page is presented, the
  // app is left and the page is dismissed again at once.
  Later(0, [this] {
    const auto info = InfoFor("banner");
    BannerClicked.Raise(&info);
    BannerScreenPresented.Raise(&info);
    BannerLeftApplication.Raise(&info);
    BannerScreenDismissed.Raise(&info);
  });
  return true;
}

// Interstitial.

void AdStandin::LoadInterstitial() {
  engine::trace::Emit("ads load interstitial");
  if (!initialized_) {
    interstitialWanted_ = true;
    return;
  }
  StartInterstitialLoad();
}

void AdStandin::StartInterstitialLoad() {
  interstitialWanted_ = false;
  if (interstitialLoading_) return;  // the load under way answers this one too
  interstitialLoading_ = true;
  Later(settings_.loadDelaySeconds, [this] {
    interstitialLoading_ = false;
    // A load while one is loaded keeps it and reports it ready again.
    if (!interstitialLoaded_ && !settings_.fillInterstitial) {
      const ads::AdError error{kNoFill, "No Fill"};
      InterstitialLoadFailed.Raise(&error);
      return;
    }
    interstitialLoaded_ = true;
    InterstitialReady.Raise();
  });
}

bool AdStandin::IsInterstitialReady() { return interstitialLoaded_; }

void AdStandin::ShowInterstitial() {
  engine::trace::Emit("ads show interstitial");
  std::optional<ads::AdError> failure;
  if (shown_ != Shown::None) {
    failure = ads::AdError{kAlreadyShowing, "Show Fail - An ad is already showing"};
  } else if (!interstitialLoaded_) {
    failure = ads::AdError{kNoAdToShow, "Show Fail - No ads to show"};
  } else if (settings_.showFailsInterstitial) {
    interstitialLoaded_ = false;  // a failed show uses the ad up
    failure = ads::AdError{kShowFailed, "Show Fail - Internal error"};
  }
  if (failure) {
    Later(0, [this, error = *failure] { InterstitialShowFailed.Raise(&error); });
    return;
  }
  interstitialLoaded_ = false;
  shown_ = Shown::Interstitial;
  const auto show = ++show_;
  countdownEndMicros_ = NowMicros() + static_cast<std::int64_t>(std::llround(settings_.interstitialSeconds * 1e6));
  engine::detail::MarkScreenChanged();
  Later(0, [this] {
    InterstitialOpened.Raise();
    InterstitialShowSucceeded.Raise();
    ReportServed("interstitial");
  });
  TickCountdown(show);
}

// Rewarded video.

void AdStandin::LoadRewardedVideo() {
  engine::trace::Emit("ads load rewarded");
  // Before initialisation the automatic load covers it.
  if (!initialized_ || rewardedAvailable_) return;
  StartRewardedLoad();
}

void AdStandin::StartRewardedLoad() {
  if (rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  Later(settings_.loadDelaySeconds, [this] {
    rewardedLoading_ = false;
    if (rewardedAvailable_) return;
    if (!settings_.fillRewarded) {
      // The real SDK keeps trying in the background.
      Later(settings_.rewardedRetrySeconds, [this] { StartRewardedLoad(); });
      return;
    }
    rewardedAvailable_ = true;
    RewardedVideoAvailabilityChanged.Raise(true);
  });
}

bool AdStandin::IsRewardedVideoAvailable() { return rewardedAvailable_; }

void AdStandin::ShowRewardedVideo() {
  engine::trace::Emit("ads show rewarded");
  std::optional<ads::AdError> failure;
  if (shown_ != Shown::None) {
    failure = ads::AdError{kAlreadyShowing, "Show Fail - An ad is already showing"};
  } else if (!rewardedAvailable_) {
    failure = ads::AdError{kNoAdToShow, "Show Fail - No ads to show"};
  } else if (settings_.showFailsRewarded) {
    failure = ads::AdError{kShowFailed, "Show Fail - Internal error"};
  }
  if (failure) {
    Later(0, [this, error = *failure] { RewardedVideoShowFailed.Raise(&error); });
    return;
  }
  rewardedAvailable_ = false;
  shown_ = Shown::Rewarded;
  rewardedEnded_ = false;
  const auto show = ++show_;
  const auto length = static_cast<std::int64_t>(std::llround(settings_.rewardedSeconds * 1e6));
  countdownEndMicros_ = NowMicros() + length;
  engine::detail::MarkScreenChanged();
  Later(0, [this] {
    RewardedVideoOpened.Raise();
    RewardedVideoAvailabilityChanged.Raise(false);
    RewardedVideoStarted.Raise();
    ReportServed("rewarded_video");
  });
  Later(settings_.rewardedSeconds, [this, show] { EndRewardedVideo(show); });
  TickCountdown(show);
}

void AdStandin::EndRewardedVideo(std::uint64_t show) {
  if (show != show_ || shown_ != Shown::Rewarded || rewardedEnded_) return;
  rewardedEnded_ = true;
  RewardedVideoEnded.Raise();
  const auto placement = RewardedPlacement();
  RewardedVideoRewarded.Raise(&placement);
  engine::detail::MarkScreenChanged();
}

// The full-screen ad on screen.

void AdStandin::TickCountdown(std::uint64_t show) {
  // The window redraws the countdown once a second while it runs.
  if (show != show_ || shown_ == Shown::None) return;
  engine::detail::MarkScreenChanged();
  if (countdownRemaining() > 0) Later(std::min(1.0, countdownRemaining()), [this, show] { TickCountdown(show); });
}

double AdStandin::countdownRemaining() const {
  if (shown_ == Shown::None) return 0;
  const auto left = countdownEndMicros_ - NowMicros();
  return left > 0 ? static_cast<double>(left) / 1e6 : 0;
}

bool AdStandin::closeAvailable() const {
  if (shown_ == Shown::Rewarded) return true;
  return shown_ == Shown::Interstitial && countdownRemaining() <= 0;
}

bool AdStandin::Close() {
  if (shown_ == Shown::None) return false;
  Leave(shown_, false);
  return true;
}

bool AdStandin::Watch() {
  if (shown_ == Shown::None) return false;
  Leave(shown_, true);
  return true;
}

bool AdStandin::TapClose() { return closeAvailable() && Close(); }

bool AdStandin::TapAd() {
  if (shown_ == Shown::Interstitial) {
    Later(0, [this] { InterstitialClicked.Raise(); });
    return true;
  }
  if (shown_ == Shown::Rewarded) {
    Later(0, [this] {
      const auto placement = RewardedPlacement();
      RewardedVideoClicked.Raise(&placement);
    });
    return true;
  }
  return false;
}

void AdStandin::Leave(Shown what, bool watched) {
  const bool earned = what == Shown::Rewarded && watched && !rewardedEnded_;
  shown_ = Shown::None;
  countdownEndMicros_ = 0;
  engine::detail::MarkScreenChanged();
  if (what == Shown::Interstitial) {
    Later(0, [this] { InterstitialClosed.Raise(); });
    return;
  }
  Later(0, [this, earned] {
    if (earned) {
      RewardedVideoEnded.Raise();
      const auto placement = RewardedPlacement();
      RewardedVideoRewarded.Raise(&placement);
    }
    RewardedVideoClosed.Raise();
    // The next video loads by itself after each show.
    StartRewardedLoad();
  });
}

// Impressions and the pause notification.

void AdStandin::ReportServed(const std::string& adUnit) { reporter_->Report(ImpressionFor(adUnit)); }

void AdStandin::ReportImpression(const ads::ImpressionData& data) { reporter_->Report(data); }

void AdStandin::OnApplicationPause(bool paused) {
  engine::trace::Emit(std::string("ads pause ") + (paused ? "true" : "false"));
  paused_ = paused;
}

}  // namespace standins
