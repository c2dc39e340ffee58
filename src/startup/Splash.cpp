#include "startup/Splash.h"

#include "startup/splash_stand.h"

namespace {
startup::SplashStand Stand() { return {Splash::SceneNumber, 0, 1}; }
}  // namespace

void Splash::Start() { Stand().StartOnce(*this); }

engine::Routine Splash::Splash1() { return Stand().Run(); }

void Splash::Describe(engine::TypeBuilder<Splash>& type) {
  type.classValue("SceneNumber", &Splash::SceneNumber).op("Splash1", &Splash::StartSplash1Routine);
}
