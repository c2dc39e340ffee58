#include "content/ChosenAddonScreenshots.h"

#include <array>

#include "content/SelectMod.h"
#include "content/visibility.h"

void ChosenAddonScreenshots::OnEnable() {
  using content::SetShown;
  const std::array<engine::Image*, 8> hideOrder{one, two, one1, two1, one2, two2, one3, two3};
  for (engine::Image* picture : hideOrder) SetShown(picture, false);

  const int mod = SelectMod::MOD;
  if (mod < 1 || mod > 4) return;
  // hideOrder holds each add-on's pair side by side.
  SetShown(hideOrder[2 * (mod - 1)], true);
  SetShown(hideOrder[2 * (mod - 1) + 1], true);
}

void ChosenAddonScreenshots::Describe(engine::TypeBuilder<ChosenAddonScreenshots>& type) {
  type.ref("one", &ChosenAddonScreenshots::one, "Image")
      .ref("one1", &ChosenAddonScreenshots::one1, "Image")
      .ref("one2", &ChosenAddonScreenshots::one2, "Image")
      .ref("one3", &ChosenAddonScreenshots::one3, "Image")
      .ref("two", &ChosenAddonScreenshots::two, "Image")
      .ref("two1", &ChosenAddonScreenshots::two1, "Image")
      .ref("two2", &ChosenAddonScreenshots::two2, "Image")
      .ref("two3", &ChosenAddonScreenshots::two3, "Image");
}
