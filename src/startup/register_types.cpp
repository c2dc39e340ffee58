// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"
#include "startup/BackKeyHandler.h"
#include "startup/Bootstrapper.h"
#include "startup/Controller.h"
#include "startup/SceneLoadButton.h"
#include "startup/SecondSplash.h"
#include "startup/Splash.h"

namespace startup {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<Controller>("Controller");
  registry.Add<Bootstrapper>("Bootstrapper");
  registry.Add<Splash>("Splash");
  registry.Add<SecondSplash>("Splash1");
  registry.Add<SceneLoadButton>("load_notad");
  registry.Add<BackKeyHandler>("backAndroid1");
}

}  // namespace startup
