// The calls of platform/engine/app.h, answered by the running Runtime.
#include "engine/runtime_state.h"
#include "engine/trace.h"
#include "platform/engine/app.h"
#include "platform/engine/log.h"

namespace engine {

double Time() { return static_cast<double>(detail::FrameTimeMicros()) / 1e6; }

PlatformKind Platform() { return detail::RequireState("Platform").platform; }

std::string SystemLanguage() { return detail::RequireState("SystemLanguage").language; }

std::string PackageIdentifier() { return detail::RequireState("PackageIdentifier").options.packageIdentifier; }

std::string Setting(const std::string& key, const std::string& fallback) {
  auto& settings = detail::RequireState("Setting").options.settings;
  auto it = settings.find(key);
  return it == settings.end() ? fallback : it->second;
}

void OpenURL(const std::string& url) {
  auto& state = detail::RequireState("OpenURL");
  trace::Emit("open url " + url);
  if (state.owner->onOpenUrl) state.owner->onOpenUrl(url);
}

void Quit() {
  auto& state = detail::RequireState("Quit");
  trace::Emit("quit");
  state.quitRequested = true;
}

void LoadScene(int number) {
  auto& state = detail::RequireState("LoadScene");
  // The last request of a frame wins, as each replaces the scene anyway.
  state.pendingScene = number;
}

int LoadedScene() { return detail::RequireState("LoadedScene").loadedScene; }

void Destroy(GameObject* object) {
  if (!object) return;
  auto& state = detail::RequireState("Destroy");
  state.world.RequestDestroy(object);
}

void SurviveSceneLoads(GameObject* object) {
  if (!object) return;
  auto& state = detail::RequireState("SurviveSceneLoads");
  state.world.SurviveLoads(object);
}

namespace input {
bool GetKeyDown(Key key) {
  auto* state = detail::CurrentState();
  if (!state) return false;
  std::lock_guard lock(state->inputMutex);
  return state->keysDown.count(key) > 0;
}
}  // namespace input

}  // namespace engine
