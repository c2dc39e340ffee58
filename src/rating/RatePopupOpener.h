// The rate popup's carrier: half a second after its screen object starts,
// it shows the popup. This happens once per start; activating the object
// again later does not show it again. A popup the user has opened by then
// (with the Rate button) has been seen: it does not come back by itself
// after the user closed it.
#pragma once

#include "platform/engine.h"

class RatePopupOpener : public engine::Component {
 public:
  engine::Image* rat = nullptr;

  void Start() override;
  void Update() override;
  // Shows the popup.
  void startRate();

  static void Describe(engine::TypeBuilder<RatePopupOpener>& type);

 private:
  engine::Routine showAfterDelay();
  bool seen_ = false;
};
