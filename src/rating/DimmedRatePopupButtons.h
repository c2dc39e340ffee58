// The close and store buttons of the rate popup that is shown over a
// dimming image: closing hides both, opening the store leaves them shown.
// Placed on the popup itself, it also lets the back key close the popup
// while it is on screen, so that the user is never held in it.
#pragma once

#include "platform/engine.h"

class DimmedRatePopupButtons : public engine::Component {
 public:
  engine::Image* rat = nullptr;
  engine::Image* grey = nullptr;

  // Hides the popup, then the dimming image.
  void CloseRate();
  // Opens the app's store page; the popup stays on screen.
  void Open();

  // The back key closes the popup, as its close control does. Runs only
  // while the object carrying this component is shown.
  void Update() override;

  static void Describe(engine::TypeBuilder<DimmedRatePopupButtons>& type);
};
