#include "startup/SecondSplash.h"

#include "startup/splash_stand.h"

namespace {
startup::SplashStand Stand() { return {SecondSplash::SceneNumber1, 1, 2}; }
}  // namespace

void SecondSplash::Start() { Stand().StartOnce(*this); }

engine::Routine SecondSplash::Splash2() { return Stand().Run(); }

void SecondSplash::Describe(engine::TypeBuilder<SecondSplash>& type) {
  type.classValue("SceneNumber1", &SecondSplash::SceneNumber1).op("Splash2", &SecondSplash::StartSplash2Routine);
}
