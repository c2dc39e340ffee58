// The back key: on Android (and in the editor on Windows) the back button,
// which arrives as the Escape key, shows one fixed panel. It switches the
// panels as the main controller's NotAd does, without an ad and without
// touching the controller's flags.
#pragma once

#include "platform/engine.h"

class backAndroid1 : public engine::Component {
 public:
  // The panel the back key shows.
  engine::GameObject* NumberScene = nullptr;
  engine::GameObject* s1 = nullptr;
  engine::GameObject* s2 = nullptr;
  engine::GameObject* s3 = nullptr;
  engine::GameObject* s4 = nullptr;
  engine::GameObject* s5 = nullptr;
  engine::GameObject* s6 = nullptr;
  engine::GameObject* s7 = nullptr;
  engine::GameObject* s8 = nullptr;
  engine::GameObject* s9 = nullptr;
  engine::GameObject* s10 = nullptr;
  engine::GameObject* s11 = nullptr;
  engine::GameObject* s12 = nullptr;
  engine::GameObject* s13 = nullptr;
  engine::GameObject* s14 = nullptr;

  void Update() override;
  void NotAd(engine::GameObject* panel);

  static void Describe(engine::TypeBuilder<backAndroid1>& type);
};
