#include "rating/CloseRat.h"

#include "rating/store_address.h"

void CloseRat::CloseRate() {
  if (rat) rat->gameObject()->SetActive(false);
  if (grey) grey->gameObject()->SetActive(false);
}

void CloseRat::Update() {
  // The back button arrives as the Escape key where there is one: on
  // Android and in the editor on Windows.
  const engine::PlatformKind platform = engine::Platform();
  const bool hasBackKey =
      platform == engine::PlatformKind::Android || platform == engine::PlatformKind::EditorWindows;
  if (hasBackKey && engine::input::GetKeyDown(engine::input::Key::Escape)) CloseRate();
}

void CloseRat::Open() { engine::OpenURL(rating::StoreAddress()); }

void CloseRat::Describe(engine::TypeBuilder<CloseRat>& type) {
  type.ref("rat", &CloseRat::rat, "Image")
      .ref("grey", &CloseRat::grey, "Image")
      .op("CloseRate", &CloseRat::CloseRate)
      .op("Open", &CloseRat::Open);
}
