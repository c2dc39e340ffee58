// Draws the runtime's world of screen objects: every active object in draw
// order (see draw_order.h), each of its graphics in component order. An
// Image is a plain or rounded rectangle in its colour or a picture tinted
// by it, filled part-way from the left or the bottom when it has a fill
// method, stretched or, with preserveAspect, fitted whole. A RawImage is
// its texture as it is, or the character its skin file describes. A Text
// is set by text_painter.h. The button under the finger is drawn darker.
//
// A picture that cannot be loaded is drawn as a marked box, never left out
// silently, and named in problems() so the host can report it.
#pragma once

#include <cairo.h>

#include <set>
#include <string>
#include <vector>

#include "desktop/render/layout.h"
#include "desktop/render/picture_cache.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace render {

class WorldPainter {
 public:
  explicit WorldPainter(PictureCache& pictures) : pictures_(pictures) {}

  // `pressed` is the object whose button is held down, or null.
  void Draw(cairo_t* cr, const std::vector<engine::GameObject*>& roots, const engine::GameObject* pressed);

  // Every picture that could not be drawn so far, with the reason.
  const std::set<std::string>& problems() const { return problems_; }

 private:
  void DrawImage(cairo_t* cr, const engine::Image& image, const Box& box, bool pressed);
  void DrawRawImage(cairo_t* cr, const engine::RawImage& image, const Box& box, bool pressed);
  void DrawText(cairo_t* cr, const engine::Text& text, const Box& box, bool pressed);
  // Paints a picture into `box` (clipped to the current clip).
  void DrawPicture(cairo_t* cr, const std::string& name, engine::Color tint, const Box& box, bool preserveAspect);
  void DrawUnavailable(cairo_t* cr, const std::string& name, const Box& box);
  void DrawMissing(cairo_t* cr, const std::string& name, const Box& box);

  PictureCache& pictures_;
  std::set<std::string> problems_;
};

// The pictures a frame of these roots draws (the sprites of Images and the
// textures of RawImages of every active object), in draw order without
// repeats, so that they can be decoded before the frame is drawn.
std::vector<std::string> PicturesDrawnBy(const std::vector<engine::GameObject*>& roots);

// The part of `box` an image with this fill shows: from the left (or the
// right, by its origin) for a horizontal fill, from the bottom (or the top)
// for a vertical one.
Box FilledPart(const Box& box, engine::Image::FillMethod method, engine::Image::FillOrigin origin, float amount);

// The box a picture of this size takes in `box` when fitted whole.
Box FittedBox(const Box& box, double pictureWidth, double pictureHeight);

}  // namespace render
