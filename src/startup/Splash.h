// The first splash scene's component: lets the scene stand for five
// seconds and then loads scene 1, once per process. Showing the scene
// again later leaves it standing.
#pragma once

#include "platform/engine.h"

class Splash : public engine::Component {
 public:
  // 0 until the first splash has moved on; never reset while the process lives.
  static inline int SceneNumber = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<Splash>& type);

 private:
  engine::Routine Splash1();
  void StartSplash1Routine() { StartCoroutine(Splash1()); }
};
