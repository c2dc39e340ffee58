#include "startup/Bootstrapper.h"

#include <string>

#include "ads/ConsentService.h"
#include "startup/Controller.h"

ConsentService* Bootstrapper::consentService() const {
  if (ConsentService::Instance) return ConsentService::Instance;
  return _consentService;
}

void Bootstrapper::Start() {
  ConsentService* service = consentService();
  if (!service || !_controller) {
    engine::log::Error(std::string("Bootstrapper: ") + (service ? "_controller" : "_gdprService") +
                       " is not set; the app cannot start");
    return;
  }
  service->InitializeGDPR();
  // The consent answer never comes inside InitializeGDPR, so subscribing
  // after it misses nothing.
  SubscribeSecondaryServices();
  SubscribeGameLoadTriggers();
  SubscribeSettledWithoutAds();
}

void Bootstrapper::OnDestroy() { _disposables.Dispose(); }

void Bootstrapper::InitializeController() {
  if (_controller) _controller->Initialize();
}

void Bootstrapper::StartLoadingBar() {
  if (_controller) _controller->StartLoading();
}

void Bootstrapper::SubscribeSecondaryServices() {
  ConsentService* service = consentService();
  if (!service) return;
  _disposables.Add(service->OnInitialized.Subscribe([this] { InitializeController(); }));
}

void Bootstrapper::SubscribeGameLoadTriggers() {
  ConsentService* service = consentService();
  if (!service || !_controller) return;
  rx::Zip both(_controller->OnInitialized, service->OnInitialized);
  _disposables.Add(both.Subscribe([this] { StartLoadingBar(); }));
}

void Bootstrapper::SubscribeSettledWithoutAds() {
  ConsentService* service = consentService();
  if (!service) return;
  _disposables.Add(service->OnSettledWithoutAds.Subscribe([this] { StartWithoutAds(); }));
  // A later answer that allows ads turns them on in the running app.
  _disposables.Add(service->OnAdsAllowedLater.Subscribe([this] {
    if (_controller) _controller->TurnAdsOn();
  }));
}

void Bootstrapper::StartWithoutAds() {
  if (!_controller) return;
  _controller->InitializeWithoutAds();
  _controller->StartLoading();
}

void Bootstrapper::Describe(engine::TypeBuilder<Bootstrapper>& type) {
  type.ref("_controller", &Bootstrapper::_controller, "Controller")
      .ref("_gdprService", &Bootstrapper::_consentService, "GDPRService")
      .op("InitializeController", &Bootstrapper::InitializeController)
      .op("StartLoadingBar", &Bootstrapper::StartLoadingBar)
      .op("SubscribeSecondaryServices", &Bootstrapper::SubscribeSecondaryServices)
      .op("SubscribeGameLoadTriggers", &Bootstrapper::SubscribeGameLoadTriggers)
      .op("StartWithoutAds", &Bootstrapper::StartWithoutAds);
}
