// The close and store buttons of the rate popup that is shown alone:
// closing hides the popup, opening the store leaves it shown.
#pragma once

#include "platform/engine.h"

class RatePopupButtons : public engine::Component {
 public:
  engine::Image* rat = nullptr;

  // Hides the popup.
  void CloseRate();
  // Opens the app's store page; the popup stays on screen.
  void Open();

  static void Describe(engine::TypeBuilder<RatePopupButtons>& type);
};
