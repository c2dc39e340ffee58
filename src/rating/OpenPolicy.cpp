#include "rating/OpenPolicy.h"

#include <string>

#include "ads/ConsentService.h"
#include "platform/consent_sdk.h"

void OpenPolicy::Click() {
  // The consent service keeps its forms one at a time; the privacy options
  // go through it whenever there is one.
  if (ConsentService* service = ConsentService::Instance) {
    if (service->ShowPrivacyOptions()) return;
    OpenPolicyAddress();
    return;
  }
  auto& sdk = consent::Sdk();
  if (sdk.PrivacyOptionsRequired()) {
    // The completion needs nothing of this component, so it may safely
    // arrive after the button is gone.
    sdk.ShowPrivacyOptionsForm([](const consent::FormError* error) {
      if (error) engine::log::Warning("Privacy options form: " + error->text());
    });
    return;
  }
  OpenPolicyAddress();
}

void OpenPolicy::OpenPolicyAddress() {
  const std::string policy = engine::Setting("PrivacyPolicyUrl", "");
  if (!policy.empty()) engine::OpenURL(policy);
}

void OpenPolicy::Describe(engine::TypeBuilder<OpenPolicy>& type) { type.op("Click", &OpenPolicy::Click); }
