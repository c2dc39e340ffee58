#include "startup/backAndroid1.h"

namespace {
bool HasBackKey(engine::PlatformKind platform) {
  return platform == engine::PlatformKind::Android || platform == engine::PlatformKind::EditorWindows;
}
}  // namespace

void backAndroid1::Update() {
  // Only the frame in which the key went down counts, not the frames in
  // which it is held.
  if (!HasBackKey(engine::Platform()) || !engine::input::GetKeyDown(engine::input::Key::Escape)) return;
  if (CloseOverlay()) return;
  NotAd(NumberScene);
}

bool backAndroid1::CloseOverlay() {
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    engine::GameObject* overlay = *it;
    if (overlay && overlay->activeInHierarchy()) {
      overlay->SetActive(false);
      return true;
    }
  }
  return false;
}

void backAndroid1::NotAd(engine::GameObject* panel) { ShowOnly(panel); }

void backAndroid1::Describe(engine::TypeBuilder<backAndroid1>& type) {
  type.ref("NumberScene", &backAndroid1::NumberScene);
  DescribePanels(type);
  type.refList("overlays", &backAndroid1::overlays)
      .op("NotAd", &backAndroid1::NotAd);
}
