// The close and store buttons of the rate popup that is shown over a
// dimming image: closing hides both, opening the store leaves them shown.
#pragma once

#include "platform/engine.h"

class CloseRat : public engine::Component {
 public:
  engine::Image* rat = nullptr;
  engine::Image* grey = nullptr;

  // Hides the popup, then the dimming image.
  void CloseRate();
  // Opens the app's store page; the popup stays on screen.
  void Open();

  static void Describe(engine::TypeBuilder<CloseRat>& type);
};
