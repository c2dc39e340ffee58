// The consent service: settles data-protection consent through the consent
// SDK at start and raises OnInitialized once ads may be requested. One
// service object serves the whole run; a duplicate destroys itself.
//
// Every consent form goes through it, the privacy options included, so
// that one form is on screen at a time: a form asked for while another is
// up comes once that one has gone.
#pragma once

#include "platform/consent_sdk.h"
#include "platform/engine.h"
#include "platform/rx.h"

class ConsentService : public engine::Component {
 public:
  // The single live service object; null until the first is created.
  static inline ConsentService* Instance = nullptr;

  engine::Text* testText = nullptr;
  rx::Subject OnInitialized;
  // Raised instead when consent settled but ads may not be requested (the
  // update failed, the form failed, or the SDK says no), so that the app
  // still starts, without ads.
  rx::Subject OnSettledWithoutAds;
  // Raised when consent had settled without ads and a later answer of the
  // user (on the privacy options) allows them after all.
  rx::Subject OnAdsAllowedLater;

  void Awake() override;
  void OnDestroy() override;

  void InitializeGDPR();
  void OnConsentInfoUpdated(const consent::FormError* error);
  void TriggerConsentInitialized();
  // Shows the privacy-options form, once the form on screen (if any) has
  // gone. False, and nothing shown, when the user need not be offered it.
  bool ShowPrivacyOptions();

  // Whether this object is the one serving (false for a duplicate).
  bool serving() const { return Instance == this; }

  static void Describe(engine::TypeBuilder<ConsentService>& type);

 private:
  // From InitializeGDPR until its outcome is raised. One request runs at a
  // time: a second InitializeGDPR meanwhile (the main scene entered again
  // while the form is up) starts nothing and takes the first one's outcome,
  // which is raised to every subscriber.
  bool requesting_ = false;
  // A form of the SDK is on screen, from the request to show it until it
  // has been dismissed; what else is asked for meanwhile waits.
  bool formUp_ = false;
  bool consentFormWaits_ = false;
  bool privacyOptionsWait_ = false;
  // Consent last settled without ads; a later answer may allow them.
  bool settledWithoutAds_ = false;

  void ShowConsentForm();
  engine::Routine ShowConsentFormLater();
  void OnFormDismissed(const consent::FormError* error);
  void OnPrivacyOptionsDismissed(const consent::FormError* error);
  // Shows what waited for the form that has just gone.
  void ShowWaitingForm();
  void SettledWithoutAds();
  void SetLabel(const char* text);
};
