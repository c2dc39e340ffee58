#include "startup/Splash1.h"

namespace {
constexpr float kStandSeconds = 5.0f;
constexpr int kNextScene = 2;
}  // namespace

void Splash1::Start() {
  if (SceneNumber1 != 1) return;
  StartCoroutine(Splash2());
}

engine::Routine Splash1::Splash2() {
  co_await engine::WaitSeconds{kStandSeconds};
  // Written before the load, so that this splash advances only once.
  SceneNumber1 = kNextScene;
  engine::LoadScene(kNextScene);
}

void Splash1::Describe(engine::TypeBuilder<Splash1>& type) {
  type.classValue("SceneNumber1", &Splash1::SceneNumber1).op("Splash2", &Splash1::StartSplash2Routine);
}
