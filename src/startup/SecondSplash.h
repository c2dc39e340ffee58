// The second splash scene's component: lets the scene stand for five
// seconds and then loads the main scene (2), once per process. Showing the
// scene again later leaves it standing.
#pragma once

#include "platform/engine.h"

class SecondSplash : public engine::Component {
 public:
  // 1 from the start of the process, 2 once the second splash has moved on.
  static inline int SceneNumber1 = 1;

  void Start() override;

  static void Describe(engine::TypeBuilder<SecondSplash>& type);

 private:
  engine::Routine Splash2();
  void StartSplash2Routine() { StartCoroutine(Splash2()); }
};
