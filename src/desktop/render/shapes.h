// Small drawing helpers shared by the screen and the overlays.
#pragma once

#include <cairo.h>

#include "desktop/render/layout.h"
#include "platform/engine/core.h"

namespace render {

// Adds a rectangle with rounded corners (radius clamped to half the
// shorter side) to the current path.
void RoundedRectPath(cairo_t* cr, const Box& box, double radius);

void FillRoundedRect(cairo_t* cr, const Box& box, double radius, engine::Color color);

// The colour of a pressed button: its tint darkened the way a phone's
// button darkens under the finger.
engine::Color Pressed(engine::Color color);

// Paints the picture scaled into the box, smoothed, its edge pixels padded
// outwards. The picture cache makes its scaled copies with this too, so
// that a cached picture looks exactly like one painted straight.
void PaintPicture(cairo_t* cr, cairo_surface_t* picture, const Box& box);

// A colour written 0xRRGGBB, for the colours the player itself uses.
engine::Color Rgb(unsigned rgb, float alpha = 1);

}  // namespace render
