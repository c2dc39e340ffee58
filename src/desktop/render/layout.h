// Where screen objects sit on the canvas. A scene places each object
// relative to its parent's centre with y pointing up; drawing and hit
// testing both need absolute rectangles with the origin at the canvas's top
// left and y pointing down, so both take them from here and always agree.
#pragma once

#include "platform/engine/object.h"

namespace render {

// The canvas every scene is laid out on, in canvas units.
inline constexpr double kCanvasWidth = 540;
inline constexpr double kCanvasHeight = 960;

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// An absolute rectangle on the canvas: top-left corner and size.
struct Box {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool Contains(Point point) const { return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h; }
  Point Centre() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const Box&, const Box&) = default;
};

Box CanvasBox();

// The box of an object with `rect` inside a parent whose box is `parent`:
// a stretched object fills the parent; otherwise its centre is offset from
// the parent's centre (y up) and it keeps its own size (negative sizes
// count as zero).
Box ChildBox(const Box& parent, const engine::RectTransform& rect);

// The box of an object, from the canvas down through its parents.
Box LayoutOf(const engine::GameObject& object);

}  // namespace render
