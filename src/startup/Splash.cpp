#include "startup/Splash.h"

namespace {
constexpr float kStandSeconds = 5.0f;
constexpr int kNextScene = 1;
}  // namespace

void Splash::Start() {
  if (SceneNumber != 0) return;
  StartCoroutine(Splash1());
}

engine::Routine Splash::Splash1() {
  co_await engine::WaitSeconds{kStandSeconds};
  // Written before the load, so that this splash advances only once.
  SceneNumber = kNextScene;
  engine::LoadScene(kNextScene);
}

void Splash::Describe(engine::TypeBuilder<Splash>& type) {
  type.classValue("SceneNumber", &Splash::SceneNumber).op("Splash1", &Splash::StartSplash1Routine);
}
