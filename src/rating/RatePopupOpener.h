// The rate popup's carrier: half a second after its screen object starts,
// it shows the popup. This happens once per start; activating the object
// again later does not show it again.
#pragma once

#include "platform/engine.h"

class RatePopupOpener : public engine::Component {
 public:
  engine::Image* rat = nullptr;

  void Start() override;
  // Shows the popup.
  void startRate();

  static void Describe(engine::TypeBuilder<RatePopupOpener>& type);

 private:
  engine::Routine showAfterDelay();
};
