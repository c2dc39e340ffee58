// The privacy button. When the consent SDK says the user must be offered a
// way to change their consent, it shows the SDK's privacy-options form
// (through the consent service, which keeps one form on screen at a time);
// otherwise, when the configuration names a privacy-policy address
// ("PrivacyPolicyUrl"), it opens that address; otherwise it does nothing.
#pragma once

#include "platform/engine.h"

class OpenPolicy : public engine::Component {
 public:
  void Click();

  static void Describe(engine::TypeBuilder<OpenPolicy>& type);

 private:
  void OpenPolicyAddress();
};
