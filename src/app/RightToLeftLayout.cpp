#include "app/RightToLeftLayout.h"

#include "content/language.h"

namespace {
// `value` with `a` and `b` exchanged; any other value stays.
template <class Enum>
Enum Swapped(Enum value, Enum a, Enum b) {
  if (value == a) return b;
  if (value == b) return a;
  return value;
}
}  // namespace

void RightToLeftLayout::Awake() { FollowDeviceLanguage(); }

// The language may change while the screen is up; the layout follows on
// the next frame, as the texts do when they are next shown.
void RightToLeftLayout::Update() { FollowDeviceLanguage(); }

void RightToLeftLayout::FollowDeviceLanguage() {
  const bool rightToLeft = content::IsRightToLeft(content::DeviceLanguage());
  if (rightToLeft == mirrored_) return;
  MirrorBelow(*gameObject());
  mirrored_ = rightToLeft;
}

void RightToLeftLayout::MirrorBelow(engine::GameObject& parent) {
  for (const auto& child : parent.children()) {
    // Positions are relative to the parent's centre, so turning each one
    // about its parent's vertical axis mirrors the whole subtree.
    engine::Vector3 position = child->localPosition();
    position.x = -position.x;
    child->SetLocalPosition(position);
    if (auto* text = child->GetComponent<engine::Text>()) {
      text->alignment = Swapped(text->alignment, engine::Text::Alignment::Left, engine::Text::Alignment::Right);
    }
    if (auto* image = child->GetComponent<engine::Image>()) {
      image->fillOrigin = Swapped(image->fillOrigin, engine::Image::FillOrigin::Left, engine::Image::FillOrigin::Right);
    }
    MirrorBelow(*child);
  }
}

void RightToLeftLayout::Describe(engine::TypeBuilder<RightToLeftLayout>& type) { (void)type; }
