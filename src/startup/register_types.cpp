// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"
#include "startup/Bootstrapper.h"
#include "startup/Controller.h"
#include "startup/Splash.h"
#include "startup/Splash1.h"
#include "startup/backAndroid1.h"
#include "startup/load_notad.h"

namespace startup {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<Controller>("Controller");
  registry.Add<Bootstrapper>("Bootstrapper");
  registry.Add<Splash>("Splash");
  registry.Add<Splash1>("Splash1");
  registry.Add<load_notad>("load_notad");
  registry.Add<backAndroid1>("backAndroid1");
}

}  // namespace startup
