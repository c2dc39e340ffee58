#include "content/SetScreen.h"

#include <array>

#include "content/SelectMod.h"
#include "content/visibility.h"

void SetScreen::OnEnable() {
  using content::SetShown;
  const std::array<engine::Image*, 8> hideOrder{one, two, one1, two1, one2, two2, one3, two3};
  for (engine::Image* picture : hideOrder) SetShown(picture, false);

  const int mod = SelectMod::MOD;
  if (mod < 1 || mod > 4) return;
  // hideOrder holds each add-on's pair side by side.
  SetShown(hideOrder[2 * (mod - 1)], true);
  SetShown(hideOrder[2 * (mod - 1) + 1], true);
}

void SetScreen::Describe(engine::TypeBuilder<SetScreen>& type) {
  type.ref("one", &SetScreen::one, "Image")
      .ref("one1", &SetScreen::one1, "Image")
      .ref("one2", &SetScreen::one2, "Image")
      .ref("one3", &SetScreen::one3, "Image")
      .ref("two", &SetScreen::two, "Image")
      .ref("two1", &SetScreen::two1, "Image")
      .ref("two2", &SetScreen::two2, "Image")
      .ref("two3", &SetScreen::two3, "Image");
}
