// Lets the user drag a tall picture up and down: every drag event moves the
// picture 7 units and an accompanying image 20 units in the drag's vertical
// direction, while the picture stays within its bounds (tested before the
// move, so the last step may pass a bound by up to 7 units).
#pragma once

#include "platform/engine.h"

class ScrollImage : public engine::Component, public engine::DragHandler {
 public:
  engine::RawImage* image = nullptr;
  engine::Image* text = nullptr;

  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;

  static void Describe(engine::TypeBuilder<ScrollImage>& type);
};
