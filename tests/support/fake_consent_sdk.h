// A fake consent SDK for unit tests. It records every call in order
// ("Update tagForUnderAgeOfConsent=false geography=EEA
// testDevices=7D2A...", "LoadAndShowConsentFormIfRequired",
// "CanRequestAds"), answers the two tests with values the test sets, and
// keeps every completion it was given so that the test fires it by hand,
// when and with what it wants.
//
// Constructing a FakeConsentSdk installs it as the process's consent SDK;
// destroying it uninstalls it again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/consent_sdk.h"

namespace fakes {

class FakeConsentSdk : public consent::ConsentSdk {
 public:
  FakeConsentSdk();
  ~FakeConsentSdk() override;
  FakeConsentSdk(const FakeConsentSdk&) = delete;
  FakeConsentSdk& operator=(const FakeConsentSdk&) = delete;

  bool canRequestAds = true;
  bool privacyOptionsRequired = false;

  const std::vector<std::string>& calls() const { return calls_; }
  int Count(const std::string& prefix) const;
  void ClearCalls() { calls_.clear(); }

  // The request of the last Update, if any.
  const std::optional<consent::RequestParameters>& lastRequest() const { return lastRequest_; }

  // Whether a completion of that kind waits to be fired.
  bool updatePending() const { return static_cast<bool>(onUpdated_); }
  bool formPending() const { return static_cast<bool>(onDismissed_); }
  bool privacyFormPending() const { return static_cast<bool>(onPrivacyDismissed_); }

  // Fire the stored completion once, with an error or none (nullopt).
  // Firing one that is not pending is a test error and throws.
  void CompleteUpdate(std::optional<consent::FormError> error = std::nullopt);
  void DismissForm(std::optional<consent::FormError> error = std::nullopt);
  void DismissPrivacyForm(std::optional<consent::FormError> error = std::nullopt);

  void Update(const consent::RequestParameters& request, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  bool CanRequestAds() override;
  bool PrivacyOptionsRequired() override;
  void ShowPrivacyOptionsForm(consent::Completion onDismissed) override;

 private:
  static void Fire(consent::Completion& slot, const std::optional<consent::FormError>& error, const char* what);

  std::vector<std::string> calls_;
  std::optional<consent::RequestParameters> lastRequest_;
  consent::Completion onUpdated_;
  consent::Completion onDismissed_;
  consent::Completion onPrivacyDismissed_;
};

std::string GeographyName(consent::DebugGeography geography);

}  // namespace fakes
