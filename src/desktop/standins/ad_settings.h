// How the stand-in ad SDK behaves: delays, fill, show failures, the length
// of the full-screen ads and the revenue it reports. The host fills it from
// the settings file and the scenario commands change it while the app runs;
// a change applies to the next request.
#pragma once

#include <string>

namespace standins {

struct AdStandinSettings {
  // From Init to the initialisation-completed event.
  double initDelaySeconds = 1;
  // From a load request (or the end of initialisation, for requests made
  // before it) to the loaded or failed event.
  double loadDelaySeconds = 0.5;
  bool fillBanner = true;
  bool fillInterstitial = true;
  bool fillRewarded = true;
  bool showFailsInterstitial = false;
  bool showFailsRewarded = false;
  // The revenue reported with each served impression.
  double revenue = 0.0025;

  // The countdown of an interstitial, after which its close button shows.
  double interstitialSeconds = 5;
  // The length of a rewarded video; watched to its end it earns the reward.
  double rewardedSeconds = 15;
  // A rewarded video that found no fill is asked for again after this long.
  double rewardedRetrySeconds = 5;
  // The ad network named in the ad info and the impression data.
  std::string network = "StandinNet";
};

}  // namespace standins
