#include "startup/Bootstrapper.h"

#include <string>

#include "ads/GDPRService.h"
#include "startup/Controller.h"

GDPRService* Bootstrapper::consentService() const {
  if (GDPRService::Instance) return GDPRService::Instance;
  return _gdprService;
}

void Bootstrapper::Start() {
  GDPRService* service = consentService();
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
  GDPRService* service = consentService();
  if (!service) return;
  _disposables.Add(service->OnInitialized.Subscribe([this] { InitializeController(); }));
}

void Bootstrapper::SubscribeGameLoadTriggers() {
  GDPRService* service = consentService();
  if (!service || !_controller) return;
  rx::Zip both(_controller->OnInitialized, service->OnInitialized);
  _disposables.Add(both.Subscribe([this] { StartLoadingBar(); }));
}

void Bootstrapper::SubscribeSettledWithoutAds() {
  GDPRService* service = consentService();
  if (!service) return;
  _disposables.Add(service->OnSettledWithoutAds.Subscribe([this] { StartWithoutAds(); }));
}

void Bootstrapper::StartWithoutAds() {
  if (!_controller) return;
  _controller->InitializeWithoutAds();
  _controller->StartLoading();
}

void Bootstrapper::Describe(engine::TypeBuilder<Bootstrapper>& type) {
  type.ref("_controller", &Bootstrapper::_controller, "Controller")
      .ref("_gdprService", &Bootstrapper::_gdprService, "GDPRService")
      .op("InitializeController", &Bootstrapper::InitializeController)
      .op("StartLoadingBar", &Bootstrapper::StartLoadingBar)
      .op("SubscribeSecondaryServices", &Bootstrapper::SubscribeSecondaryServices)
      .op("SubscribeGameLoadTriggers", &Bootstrapper::SubscribeGameLoadTriggers)
      .op("StartWithoutAds", &Bootstrapper::StartWithoutAds);
}
