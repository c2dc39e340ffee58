// How the stand-in consent SDK behaves. The host fills it from the settings
// file and the scenario commands change it while the app runs; a change
// applies to the next request.
#pragma once

#include <string>

namespace standins {

struct ConsentStandinSettings {
  // Whether a device without a remembered answer must see the form, as in
  // a consent region; on by default, so that a first start shows it.
  bool formRequired = true;
  // Empty: the update succeeds; otherwise it fails with this message.
  std::string updateError;
  // How long the update takes to answer, as on a slow network; 0 answers
  // on the next frame.
  double updateDelaySeconds = 0;
  // Empty: a form that has to be shown loads and shows; otherwise loading
  // it fails with this message (no form, no error when none is required).
  std::string formError;
  // Whether the consent state allows ads at all once consent is settled.
  bool adsAllowed = true;
  // The file in the persistent data folder that remembers the answer.
  std::string storeFileName = "consent.json";
};

}  // namespace standins
