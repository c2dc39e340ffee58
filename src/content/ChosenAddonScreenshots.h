// Shows the chosen add-on's pair of screenshots, each time its object is
// shown: it hides all eight and then shows the two of the chosen add-on.
#pragma once

#include "platform/engine.h"

class ChosenAddonScreenshots : public engine::Component {
 public:
  // one/two belong to add-on 1, one1/two1 to add-on 2, and so on.
  engine::Image* one = nullptr;
  engine::Image* one1 = nullptr;
  engine::Image* one2 = nullptr;
  engine::Image* one3 = nullptr;
  engine::Image* two = nullptr;
  engine::Image* two1 = nullptr;
  engine::Image* two2 = nullptr;
  engine::Image* two3 = nullptr;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenAddonScreenshots>& type);
};
