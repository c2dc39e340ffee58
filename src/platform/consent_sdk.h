// The consent SDK: consent-information update, the consent form when one
// is required, the can-request-ads test and the privacy-options form.
//
// Callbacks are delivered on the main thread, never before the call that
// started them has returned.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace consent {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct DebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
  DebugSettings debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
  // The SDK's text form of the error.
  std::string text() const { return "FormError(" + std::to_string(code) + "): " + message; }
};

// The code of the error of a form that cannot be shown because another
// form of the SDK is on screen.
inline constexpr int kFormAlreadyShown = 4;

// Called with the error, or null on success.
using Completion = std::function<void(const FormError* error)>;

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;
  virtual void Update(const RequestParameters& request, Completion onUpdated) = 0;
  // Loads and shows the form when one is required; the completion runs when
  // it has been dismissed, or at once (on a later frame) when none is.
  virtual void LoadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
  virtual bool CanRequestAds() = 0;
  // Whether the user must be offered a way to change their choice.
  virtual bool PrivacyOptionsRequired() = 0;
  virtual void ShowPrivacyOptionsForm(Completion onDismissed) = 0;
};

ConsentSdk& Sdk();
void InstallSdk(ConsentSdk* sdk);

}  // namespace consent
