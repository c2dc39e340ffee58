#include "fake_consent_sdk.h"

#include <stdexcept>
#include <utility>

namespace fakes {

std::string GeographyName(consent::DebugGeography geography) {
  switch (geography) {
    case consent::DebugGeography::Disabled: return "Disabled";
    case consent::DebugGeography::EEA: return "EEA";
    case consent::DebugGeography::NotEEA: return "NotEEA";
  }
  return "unknown";
}

FakeConsentSdk::FakeConsentSdk() { consent::InstallSdk(this); }
FakeConsentSdk::~FakeConsentSdk() { consent::InstallSdk(nullptr); }

int FakeConsentSdk::Count(const std::string& prefix) const {
  int count = 0;
  for (auto& call : calls_) {
    if (call.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

void FakeConsentSdk::Fire(consent::Completion& slot, const std::optional<consent::FormError>& error,
                          const char* what) {
  if (!slot) throw std::logic_error(std::string("no pending ") + what + " to fire");
  // Taken out first: the completion may start the next request, which
  // stores a new completion in the same slot.
  auto completion = std::exchange(slot, nullptr);
  completion(error ? &*error : nullptr);
}

void FakeConsentSdk::CompleteUpdate(std::optional<consent::FormError> error) { Fire(onUpdated_, error, "update"); }
void FakeConsentSdk::DismissForm(std::optional<consent::FormError> error) { Fire(onDismissed_, error, "form"); }
void FakeConsentSdk::DismissPrivacyForm(std::optional<consent::FormError> error) {
  Fire(onPrivacyDismissed_, error, "privacy-options form");
}

void FakeConsentSdk::Update(const consent::RequestParameters& request, consent::Completion onUpdated) {
  std::string ids;
  for (auto& id : request.debugSettings.testDeviceHashedIds) {
    if (!ids.empty()) ids += ",";
    ids += id;
  }
  calls_.push_back(std::string("Update tagForUnderAgeOfConsent=") +
                   (request.tagForUnderAgeOfConsent ? "true" : "false") +
                   " geography=" + GeographyName(request.debugSettings.geography) + " testDevices=" + ids);
  lastRequest_ = request;
  onUpdated_ = std::move(onUpdated);
}

void FakeConsentSdk::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  calls_.push_back("LoadAndShowConsentFormIfRequired");
  onDismissed_ = std::move(onDismissed);
}

bool FakeConsentSdk::CanRequestAds() {
  calls_.push_back("CanRequestAds");
  return canRequestAds;
}

bool FakeConsentSdk::PrivacyOptionsRequired() {
  calls_.push_back("PrivacyOptionsRequired");
  return privacyOptionsRequired;
}

void FakeConsentSdk::ShowPrivacyOptionsForm(consent::Completion onDismissed) {
  calls_.push_back("ShowPrivacyOptionsForm");
  onPrivacyDismissed_ = std::move(onDismissed);
}

}  // namespace fakes
