// Shows the chosen add-on's badge and its description in the device's
// language, each time its object is shown. With no add-on chosen it
// changes nothing.
#pragma once

#include "platform/engine.h"

class ChosenAddonDescription : public engine::Component {
 public:
  engine::Text* AboutMode = nullptr;
  engine::Image* a1 = nullptr;
  engine::Image* a2 = nullptr;
  engine::Image* a3 = nullptr;
  engine::Image* a4 = nullptr;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenAddonDescription>& type);
};
