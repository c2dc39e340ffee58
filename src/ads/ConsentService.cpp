#include "ads/ConsentService.h"

#include <string>
#include <utility>

namespace {

// The request settings and their defaults: consent is asked as for an
// adult, with the EEA debug geography for one listed test device.
const char* const kUnderAgeKey = "ConsentTagForUnderAgeOfConsent";
const char* const kGeographyKey = "ConsentDebugGeography";
const char* const kTestDeviceKey = "ConsentTestDeviceHashedId";
const char* const kDefaultTestDevice = "7D2A90C4E1F83B56A0C9D4E27F61B83A";

bool UnderAgeTag() {
  const std::string value = engine::Setting(kUnderAgeKey, "false");
  if (value == "true") return true;
  if (value != "false") {
    engine::log::Warning(std::string("Setting ") + kUnderAgeKey + " must be true or false, not \"" + value +
                         "\"; using false");
  }
  return false;
}

consent::DebugGeography Geography() {
  const std::string value = engine::Setting(kGeographyKey, "EEA");
  if (value == "EEA") return consent::DebugGeography::EEA;
  if (value == "NotEEA") return consent::DebugGeography::NotEEA;
  if (value == "Disabled") return consent::DebugGeography::Disabled;
  engine::log::Warning(std::string("Setting ") + kGeographyKey + " must be EEA, NotEEA or Disabled, not \"" + value +
                       "\"; using EEA");
  return consent::DebugGeography::EEA;
}

}  // namespace

void ConsentService::Awake() {
  if (Instance && Instance != this) {
    // The serving object outlived the scene its label belonged to; it shows
    // its progress on the label of the scene that is loaded now, so that it
    // never writes to a label that is gone.
    Instance->testText = testText;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::SurviveSceneLoads(gameObject());
}

void ConsentService::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ConsentService::InitializeGDPR() {
  if (requesting_) {
    engine::log::Info("Consent request under way; waiting for its answer");
    return;
  }
  requesting_ = true;
  consent::DebugSettings debugSettings;
  debugSettings.geography = Geography();
  const std::string testDevice = engine::Setting(kTestDeviceKey, kDefaultTestDevice);
  if (!testDevice.empty()) debugSettings.testDeviceHashedIds.push_back(testDevice);

  consent::RequestParameters request;
  request.tagForUnderAgeOfConsent = UnderAgeTag();
  request.debugSettings = debugSettings;

  // The answer may come after this object is gone (a scene load that
  // destroys it), so the callback holds it weakly.
  engine::Handle<ConsentService> self(this);
  consent::Sdk().Update(request, [self](const consent::FormError* error) {
    if (auto* service = self.get()) service->OnConsentInfoUpdated(error);
  });
}

void ConsentService::OnConsentInfoUpdated(const consent::FormError* error) {
  engine::log::Info("OnConsentInfoUpdated");
  SetLabel("OnConsentInfoUpdated");
  if (error) {
    engine::log::Info("Consent error");
    engine::log::Error(error->text());
    SetLabel("Consent error");
    SettledWithoutAds();
    return;
  }
  if (formUp_) {
    // The privacy options are on screen: the consent form comes after them.
    engine::log::Info("Consent form waits for the form on screen");
    consentFormWaits_ = true;
    return;
  }
  ShowConsentForm();
}

void ConsentService::ShowConsentForm() {
  formUp_ = true;
  engine::Handle<ConsentService> self(this);
  consent::Sdk().LoadAndShowConsentFormIfRequired([self](const consent::FormError* formError) {
    if (auto* service = self.get()) service->OnFormDismissed(formError);
  });
}

engine::Routine ConsentService::ShowConsentFormLater() {
  co_await engine::WaitSeconds{1.0f};
  if (formUp_) {
    consentFormWaits_ = true;
  } else {
    ShowConsentForm();
  }
}

void ConsentService::OnFormDismissed(const consent::FormError* error) {
  formUp_ = false;
  engine::log::Info("Load and show consent form");
  if (error && error->code == consent::kFormAlreadyShown) {
    // Another form is on screen, one that did not come through here: that
    // is no consent error; the form is asked for again a moment later.
    engine::log::Info("Consent form waits for the form on screen");
    StartCoroutine(ShowConsentFormLater());
    return;
  }
  if (error) {
    engine::log::Info("Form error");
    engine::log::Error(error->text());
    SettledWithoutAds();
  } else if (consent::Sdk().CanRequestAds()) {
    engine::log::Info("TriggerConsentInitialized");
    TriggerConsentInitialized();
  } else {
    SettledWithoutAds();
  }
  ShowWaitingForm();
}

bool ConsentService::ShowPrivacyOptions() {
  auto& sdk = consent::Sdk();
  if (!sdk.PrivacyOptionsRequired()) return false;
  if (formUp_) {
    privacyOptionsWait_ = true;
    return true;
  }
  formUp_ = true;
  engine::Handle<ConsentService> self(this);
  sdk.ShowPrivacyOptionsForm([self](const consent::FormError* error) {
    if (auto* service = self.get()) service->OnPrivacyOptionsDismissed(error);
  });
  return true;
}

void ConsentService::OnPrivacyOptionsDismissed(const consent::FormError* error) {
  formUp_ = false;
  if (error) {
    engine::log::Warning("Privacy options form: " + error->text());
  } else if (settledWithoutAds_ && !requesting_ && consent::Sdk().CanRequestAds()) {
    // Consent settled without ads (a failed form, say); the user's answer
    // now allows them, and the app need not be started again for them.
    settledWithoutAds_ = false;
    engine::log::Info("TriggerConsentInitialized");
    OnAdsAllowedLater.OnNext();
  }
  ShowWaitingForm();
}

void ConsentService::ShowWaitingForm() {
  if (formUp_) return;
  if (std::exchange(consentFormWaits_, false)) {
    ShowConsentForm();
  } else if (std::exchange(privacyOptionsWait_, false)) {
    ShowPrivacyOptions();
  }
}

void ConsentService::SettledWithoutAds() {
  // Settled before the signal goes out, so that a subscriber may ask again.
  requesting_ = false;
  settledWithoutAds_ = true;
  OnSettledWithoutAds.OnNext();
}

void ConsentService::TriggerConsentInitialized() {
  requesting_ = false;
  settledWithoutAds_ = false;
  OnInitialized.OnNext();
}

void ConsentService::SetLabel(const char* text) {
  if (testText) testText->SetText(text);
}

void ConsentService::Describe(engine::TypeBuilder<ConsentService>& type) {
  type.ref("testText", &ConsentService::testText, "Text")
      .op("InitializeGDPR", &ConsentService::InitializeGDPR)
      .op("TriggerConsentInitialized", &ConsentService::TriggerConsentInitialized);
}
