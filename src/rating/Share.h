// The share button: opens the system's share sheet with a plain-text
// message that holds the app's store address, through the Android bridge.
// Each press builds a new intent; nothing is kept between presses.
#pragma once

#include "platform/engine.h"

class Share : public engine::Component {
 public:
  // Any error of the bridge ends the operation at that step (the engine
  // logs it) and the sheet does not open.
  void OnShareClicked();

  static void Describe(engine::TypeBuilder<Share>& type);
};
