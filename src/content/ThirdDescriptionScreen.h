// A description screen whose text the scene gives: the component only
// names the text, so that the screen can be wired like the others; it
// changes nothing when its object is shown.
#pragma once

#include "platform/engine.h"

class ThirdDescriptionScreen : public engine::Component {
 public:
  engine::Text* AboutMode = nullptr;

  static void Describe(engine::TypeBuilder<ThirdDescriptionScreen>& type);
};
