// The main scene's fourteen panels, s1 to s14, as the main controller and
// the back key both reference them. One is visible at a time: a switch
// hides all fourteen in order and then shows its target.
#pragma once

#include "platform/engine.h"

struct MainPanels {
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

  // Hides s1 to s14 in order, then shows `panel` (none when null). Shown
  // last, so that the target ends visible also when it is one of the
  // fourteen.
  void ShowOnly(engine::GameObject* panel) const {
    for (engine::GameObject* each : {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14}) {
      if (each) each->SetActive(false);
    }
    if (panel) panel->SetActive(true);
  }

  // Registers the fourteen references of a component that carries them.
  template <class T>
  static void DescribePanels(engine::TypeBuilder<T>& type) {
    type.ref("s1", &T::s1)
        .ref("s2", &T::s2)
        .ref("s3", &T::s3)
        .ref("s4", &T::s4)
        .ref("s5", &T::s5)
        .ref("s6", &T::s6)
        .ref("s7", &T::s7)
        .ref("s8", &T::s8)
        .ref("s9", &T::s9)
        .ref("s10", &T::s10)
        .ref("s11", &T::s11)
        .ref("s12", &T::s12)
        .ref("s13", &T::s13)
        .ref("s14", &T::s14);
  }
};
