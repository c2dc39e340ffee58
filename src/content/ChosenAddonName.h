// Shows the chosen add-on's name each time its object is shown; with no
// add-on chosen the label keeps its text.
#pragma once

#include "platform/engine.h"

class ChosenAddonName : public engine::Component {
 public:
  engine::Text* Name = nullptr;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenAddonName>& type);
};
