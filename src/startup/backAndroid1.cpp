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

void backAndroid1::NotAd(engine::GameObject* panel) {
  for (engine::GameObject* each : {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14}) {
    if (each) each->SetActive(false);
  }
  if (panel) panel->SetActive(true);
}

void backAndroid1::Describe(engine::TypeBuilder<backAndroid1>& type) {
  type.ref("NumberScene", &backAndroid1::NumberScene)
      .ref("s1", &backAndroid1::s1)
      .ref("s2", &backAndroid1::s2)
      .ref("s3", &backAndroid1::s3)
      .ref("s4", &backAndroid1::s4)
      .ref("s5", &backAndroid1::s5)
      .ref("s6", &backAndroid1::s6)
      .ref("s7", &backAndroid1::s7)
      .ref("s8", &backAndroid1::s8)
      .ref("s9", &backAndroid1::s9)
      .ref("s10", &backAndroid1::s10)
      .ref("s11", &backAndroid1::s11)
      .ref("s12", &backAndroid1::s12)
      .ref("s13", &backAndroid1::s13)
      .ref("s14", &backAndroid1::s14)
      .refList("overlays", &backAndroid1::overlays)
      .op("NotAd", &backAndroid1::NotAd);
}
