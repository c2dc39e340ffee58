#include "startup/SceneLoadButton.h"

void SceneLoadButton::LoadScene(int level) { engine::LoadScene(level); }

void SceneLoadButton::Exit() { engine::Quit(); }

void SceneLoadButton::Describe(engine::TypeBuilder<SceneLoadButton>& type) {
  type.op("LoadScene", &SceneLoadButton::LoadScene).op("Exit", &SceneLoadButton::Exit);
}
