#include "rating/DimmedRatePopupButtons.h"

#include "rating/store_address.h"

void DimmedRatePopupButtons::CloseRate() {
  if (rat) rat->gameObject()->SetActive(false);
  if (grey) grey->gameObject()->SetActive(false);
}

void DimmedRatePopupButtons::Update() {
  // The back button arrives as the Escape key where there is one: on
  // Android and in the editor on Windows.
  const engine::PlatformKind platform = engine::Platform();
  const bool hasBackKey =
      platform == engine::PlatformKind::Android || platform == engine::PlatformKind::EditorWindows;
  if (hasBackKey && engine::input::GetKeyDown(engine::input::Key::Escape)) CloseRate();
}

void DimmedRatePopupButtons::Open() { engine::OpenURL(rating::StoreAddress()); }

void DimmedRatePopupButtons::Describe(engine::TypeBuilder<DimmedRatePopupButtons>& type) {
  type.ref("rat", &DimmedRatePopupButtons::rat, "Image")
      .ref("grey", &DimmedRatePopupButtons::grey, "Image")
      .op("CloseRate", &DimmedRatePopupButtons::CloseRate)
      .op("Open", &DimmedRatePopupButtons::Open);
}
