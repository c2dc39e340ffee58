#include "content/ScrollImage.h"

namespace {

constexpr float kPictureStep = 7.0f;
constexpr float kImageStep = 20.0f;
constexpr float kUpperBound = 300.0f;
constexpr float kLowerBound = -250.0f;

void MoveUp(engine::Component* element, float step) {
  if (!element || !element->gameObject()) return;
  engine::Vector3 position = element->gameObject()->localPosition();
  position.y += step;
  element->gameObject()->SetLocalPosition(position);
}

}  // namespace

void ScrollImage::OnBeginDrag(const engine::PointerEventData& /*event*/) {
  // Accepting the drag is all: the moves happen on the drag events.
}

void ScrollImage::OnDrag(const engine::PointerEventData& event) {
  if (!image || !image->gameObject()) return;
  const float y = image->gameObject()->localPosition().y;
  if (event.delta.y > 0) {
    if (y < kUpperBound) {
      MoveUp(image, kPictureStep);
      MoveUp(text, kImageStep);
    }
  } else if (y > kLowerBound) {
    // A purely horizontal drag counts as a downward one.
    MoveUp(image, -kPictureStep);
    MoveUp(text, -kImageStep);
  }
}

void ScrollImage::Describe(engine::TypeBuilder<ScrollImage>& type) {
  type.ref("image", &ScrollImage::image, "RawImage").ref("text", &ScrollImage::text, "Image");
}
