// The stand-in ad and consent SDKs on a virtual clock, composed into the
// overlays as the window composes them, for the overlay tests.
#pragma once

#include <memory>

#include "desktop/render/overlays.h"
#include "desktop/standins/ad_standin.h"
#include "desktop/standins/consent_standin.h"
#include "support/runtime_fixture.h"

namespace render_test {

class OverlayFixture : public EngineFixture {
 protected:
  OverlayFixture() {
    consentSettings.storeFileName = (dataDir() / "consent.json").string();
    consent = std::make_unique<standins::ConsentStandin>(consentSettings);
    sources.ads = &ads;
    sources.consent = consent.get();
  }

  render::OverlayScene Scene() const { return render::ComposeOverlays(sources); }

  // The consent form required and on screen, on a device in the EEA.
  void ShowConsentForm() {
    consent->settings().formRequired = true;
    consent::RequestParameters request;
    request.debugSettings.geography = consent::DebugGeography::EEA;
    consent->Update(request, [](const consent::FormError*) {});
    advance(0.05);
    consent->LoadAndShowConsentFormIfRequired([](const consent::FormError*) {});
    advance(0.05);
    ASSERT_EQ(Scene().consent, render::ConsentForm::Consent);
  }

  standins::AdStandin ads;
  standins::ConsentStandinSettings consentSettings;
  std::unique_ptr<standins::ConsentStandin> consent;
  render::OverlaySources sources;
};

}  // namespace render_test
