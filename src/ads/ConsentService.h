// The consent service: settles data-protection consent through the consent
// SDK at start and raises OnInitialized once ads may be requested. One
// service object serves the whole run; a duplicate destroys itself.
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

  void Awake() override;
  void OnDestroy() override;

  void InitializeGDPR();
  void OnConsentInfoUpdated(const consent::FormError* error);
  void TriggerConsentInitialized();

  // Whether this object is the one serving (false for a duplicate).
  bool serving() const { return Instance == this; }

  static void Describe(engine::TypeBuilder<ConsentService>& type);

 private:
  // From InitializeGDPR until its outcome is raised. One request runs at a
  // time: a second InitializeGDPR meanwhile (the main scene entered again
  // while the form is up) starts nothing and takes the first one's outcome,
  // which is raised to every subscriber.
  bool requesting_ = false;

  void OnFormDismissed(const consent::FormError* error);
  void SettledWithoutAds();
  void SetLabel(const char* text);
};
