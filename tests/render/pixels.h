// Pixels of rendered pictures for the drawing tests: reading one back as
// plain colour channels, comparing colours within a tolerance, and writing
// small PNG pictures for tests to draw.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "desktop/render/cairo_handles.h"

namespace render_test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
  }
};

// The colour at a pixel, un-premultiplied.
Rgba PixelAt(cairo_surface_t* surface, int x, int y);

// Whether every channel is within `tolerance` of the other colour's.
bool Near(const Rgba& a, const Rgba& b, int tolerance = 3);

Rgba FromHex(std::uint32_t rgb);

// A transparent ARGB32 surface of this size.
render::SurfacePtr NewSurface(int width, int height);

// Draws with `paint` onto a new surface and writes it as a PNG file.
void WritePicture(const std::string& path, int width, int height, const std::function<void(cairo_t*)>& paint);

// The number of pixels of `surface` inside the box whose colour is near
// `colour`.
int CountNear(cairo_surface_t* surface, int x, int y, int w, int h, const Rgba& colour, int tolerance = 3);

}  // namespace render_test
