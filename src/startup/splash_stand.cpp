#include "startup/splash_stand.h"

namespace startup {

namespace {
constexpr float kStandSeconds = 5.0f;

engine::Routine StandThenLoad(int& sceneNumber, int nextScene) {
  co_await engine::WaitSeconds{kStandSeconds};
  // Written before the load, so that the splash advances only once.
  sceneNumber = nextScene;
  engine::LoadScene(nextScene);
}
}  // namespace

void SplashStand::StartOnce(engine::Component& splash) const {
  if (sceneNumber != notMovedOn) return;
  splash.StartCoroutine(Run());
}

// The run copies what it needs: a SplashStand is made for the call only.
engine::Routine SplashStand::Run() const { return StandThenLoad(sceneNumber, nextScene); }

}  // namespace startup
