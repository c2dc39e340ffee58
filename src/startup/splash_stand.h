// What both splash scenes do: the scene stands for five seconds, then the
// next scene loads, once per process. Each splash keeps a class-wide scene
// number of its own that says whether it has moved on; the number is
// written before the load, so that a splash shown again later in the
// process leaves its scene standing.
#pragma once

#include "platform/engine.h"

namespace startup {

struct SplashStand {
  int& sceneNumber;  // the splash's class-wide number
  int notMovedOn;    // its value until the splash has moved on
  int nextScene;

  // Starts the stand on `splash` unless this splash has moved on already.
  void StartOnce(engine::Component& splash) const;
  // The stand itself, also what the splash's step-function operation runs.
  engine::Routine Run() const;
};

}  // namespace startup
