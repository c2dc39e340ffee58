#include "startup/BackKeyHandler.h"

namespace {
bool HasBackKey(engine::PlatformKind platform) {
  return platform == engine::PlatformKind::Android || platform == engine::PlatformKind::EditorWindows;
}
}  // namespace

void BackKeyHandler::Update() {
  // Only the frame in which the key went down counts, not the frames in
  // which it is held.
  if (!HasBackKey(engine::Platform()) || !engine::input::GetKeyDown(engine::input::Key::Escape)) return;
  if (CloseOverlay()) return;
  NotAd(NumberScene);
}

bool BackKeyHandler::CloseOverlay() {
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    engine::GameObject* overlay = *it;
    if (overlay && overlay->activeInHierarchy()) {
      overlay->SetActive(false);
      return true;
    }
  }
  return false;
}

void BackKeyHandler::NotAd(engine::GameObject* panel) { ShowOnly(panel); }

void BackKeyHandler::Describe(engine::TypeBuilder<BackKeyHandler>& type) {
  type.ref("NumberScene", &BackKeyHandler::NumberScene);
  DescribePanels(type);
  type.refList("overlays", &BackKeyHandler::overlays).op("NotAd", &BackKeyHandler::NotAd);
}
