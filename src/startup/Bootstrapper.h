// The start-up sequence of the main scene: asks the consent service to
// settle consent, initialises the main controller once consent allows ads,
// and starts the loading animation once both the controller and the consent
// service are ready. When consent settles without ads, it starts the app
// all the same, with the ad controller serving without the ad SDK.
#pragma once

#include "platform/engine.h"
#include "platform/rx.h"

class Controller;
class ConsentService;

class Bootstrapper : public engine::Component {
 public:
  Controller* _controller = nullptr;
  ConsentService* _consentService = nullptr;

  void Start() override;
  void OnDestroy() override;

  void InitializeController();
  void StartLoadingBar();
  void SubscribeSecondaryServices();
  void SubscribeGameLoadTriggers();
  // Consent settled but ads may not be requested.
  void StartWithoutAds();

  // The consent service this sequence works with: the one that serves the
  // run (a duplicate in a re-entered main scene has destroyed itself).
  ConsentService* consentService() const;

  static void Describe(engine::TypeBuilder<Bootstrapper>& type);

 private:
  // Released when the sequence is destroyed: the consent service outlives
  // the main scene and must not call into a gone sequence.
  rx::CompositeSubscription _disposables;
  void SubscribeSettledWithoutAds();
};
