// A button component that loads a scene by its number, or quits the app.
#pragma once

#include "platform/engine.h"

class SceneLoadButton : public engine::Component {
 public:
  void LoadScene(int level);
  void Exit();

  static void Describe(engine::TypeBuilder<SceneLoadButton>& type);
};
