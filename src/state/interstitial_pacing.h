// The interstitial alternation: panel switches of the main controller and
// direct skin saves share one count, so that an interstitial stands in front
// of every second action of either kind. The main controller is the
// component that carries the flag; the skin exporter reaches it through its
// reference to the controller, without knowing the controller itself.
#pragma once

#include "platform/engine.h"

class InterstitialPacing : public engine::Component {
 public:
  // When true, the next action shows an interstitial first.
  bool ads = false;
};
