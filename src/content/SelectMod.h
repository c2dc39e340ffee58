// The buttons that set the user's current choice: the add-on (MOD) and the
// skin (SKIN), shared by the whole process. Choosing skin N also marks it
// pending for a rewarded video (SaveSkin::isSkinN).
#pragma once

#include "platform/engine.h"
#include "state/selection.h"

class SelectMod : public engine::Component, public Selection {
 public:
  void Start() override;

  void mod1();
  void mod2();
  void mod3();
  void mod4();
  void skin1();
  void skin2();
  void skin3();
  void skin4();
  void skin5();

  static void Describe(engine::TypeBuilder<SelectMod>& type);
};
