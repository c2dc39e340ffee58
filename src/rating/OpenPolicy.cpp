#include "rating/OpenPolicy.h"

#include <string>

#include "platform/consent_sdk.h"

void OpenPolicy::Click() {
  auto& sdk = consent::Sdk();
  if (sdk.PrivacyOptionsRequired()) {
    // The completion needs nothing of this component, so it may safely
    // arrive after the button is gone.
    sdk.ShowPrivacyOptionsForm([](const consent::FormError* error) {
      if (error) engine::log::Warning("Privacy options form: " + error->text());
    });
    return;
  }
  const std::string policy = engine::Setting("PrivacyPolicyUrl", "");
  if (!policy.empty()) engine::OpenURL(policy);
}

void OpenPolicy::Describe(engine::TypeBuilder<OpenPolicy>& type) { type.op("Click", &OpenPolicy::Click); }
