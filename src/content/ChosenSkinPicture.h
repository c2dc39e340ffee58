// Shows the chosen skin's picture, each time its object is shown: it hides
// all five and then shows the chosen one, and writes the chosen add-on's
// number to the debug log.
#pragma once

#include "platform/engine.h"

class ChosenSkinPicture : public engine::Component {
 public:
  engine::Image* one = nullptr;
  engine::Image* one1 = nullptr;
  engine::Image* one2 = nullptr;
  engine::Image* one3 = nullptr;
  engine::Image* one4 = nullptr;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenSkinPicture>& type);
};
