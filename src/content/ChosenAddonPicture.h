// Shows the chosen add-on's large picture, each time its object is shown:
// it hides all four and then shows the chosen one.
#pragma once

#include "platform/engine.h"

class ChosenAddonPicture : public engine::Component {
 public:
  engine::Image* a1024 = nullptr;
  engine::Image* b1024 = nullptr;
  engine::Image* c1024 = nullptr;
  engine::Image* d1024 = nullptr;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenAddonPicture>& type);
};
