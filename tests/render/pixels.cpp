#include "render/pixels.h"

#include <cstdlib>
#include <stdexcept>

namespace render_test {

Rgba PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the picture");
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  Rgba c;
  c.a = static_cast<int>(pixel >> 24);
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) c.a = 255;
  auto channel = [&](int shift) {
    const int value = static_cast<int>((pixel >> shift) & 0xff);
    return c.a == 0 ? 0 : (value * 255 + c.a / 2) / c.a;
  };
  c.r = channel(16);
  c.g = channel(8);
  c.b = channel(0);
  return c;
}

bool Near(const Rgba& a, const Rgba& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

Rgba FromHex(std::uint32_t rgb) {
  return {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff),
          255};
}

render::SurfacePtr NewSurface(int width, int height) {
  return render::SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

void WritePicture(const std::string& path, int width, int height, const std::function<void(cairo_t*)>& paint) {
  render::SurfacePtr surface = NewSurface(width, height);
  render::ContextPtr cr(cairo_create(surface.get()));
  paint(cr.get());
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

int CountNear(cairo_surface_t* surface, int x, int y, int w, int h, const Rgba& colour, int tolerance) {
  int count = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (Near(PixelAt(surface, i, j), colour, tolerance)) ++count;
    }
  }
  return count;
}

}  // namespace render_test
