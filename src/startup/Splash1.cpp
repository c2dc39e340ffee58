#include "startup/Splash1.h"

#include "startup/splash_stand.h"

namespace {
startup::SplashStand Stand() { return {Splash1::SceneNumber1, 1, 2}; }
}  // namespace

void Splash1::Start() { Stand().StartOnce(*this); }

engine::Routine Splash1::Splash2() { return Stand().Run(); }

void Splash1::Describe(engine::TypeBuilder<Splash1>& type) {
  type.classValue("SceneNumber1", &Splash1::SceneNumber1).op("Splash2", &Splash1::StartSplash2Routine);
}
