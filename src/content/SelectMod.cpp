#include "content/SelectMod.h"

#include "state/selection.h"

void SelectMod::Start() { MOD = 1; }

void SelectMod::mod1() { MOD = 1; }
void SelectMod::mod2() { MOD = 2; }
void SelectMod::mod3() { MOD = 3; }
void SelectMod::mod4() { MOD = 4; }

void SelectMod::skin1() {
  SKIN = 1;
  PendingSkins::isSkin1 = true;
}
void SelectMod::skin2() {
  SKIN = 2;
  PendingSkins::isSkin2 = true;
}
void SelectMod::skin3() {
  SKIN = 3;
  PendingSkins::isSkin3 = true;
}
void SelectMod::skin4() {
  SKIN = 4;
  PendingSkins::isSkin4 = true;
}
void SelectMod::skin5() {
  SKIN = 5;
  PendingSkins::isSkin5 = true;
}

void SelectMod::Describe(engine::TypeBuilder<SelectMod>& type) {
  type.classValue("MOD", &SelectMod::MOD)
      .classValue("SKIN", &SelectMod::SKIN)
      .op("mod1", &SelectMod::mod1)
      .op("mod2", &SelectMod::mod2)
      .op("mod3", &SelectMod::mod3)
      .op("mod4", &SelectMod::mod4)
      .op("skin1", &SelectMod::skin1)
      .op("skin2", &SelectMod::skin2)
      .op("skin3", &SelectMod::skin3)
      .op("skin4", &SelectMod::skin4)
      .op("skin5", &SelectMod::skin5);
}
