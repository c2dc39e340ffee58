#include "desktop/render/picture_cache.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace render {

namespace fs = std::filesystem;

namespace {
// Tinted copies are few (a handful of colours per picture); the limit only
// guards against a screen that animates its tint.
constexpr std::size_t kMaxTintedCopies = 256;

std::uint8_t Scale(std::uint8_t channel, double factor) {
  const double value = channel * factor + 0.5;
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}
}  // namespace

PictureCache::PictureCache(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::string PictureCache::PathOf(const std::string& name) const { return (fs::path(assetsDir_) / name).string(); }

PictureCache::Entry& PictureCache::Load(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  Entry entry;
  const std::string path = PathOf(name);
  std::error_code error;
  if (name.empty()) {
    entry.problem = "a picture with an empty name";
  } else if (!fs::exists(path, error)) {
    entry.problem = name + ": no such file (" + path + ")";
  } else if (!fs::is_regular_file(path, error)) {
    entry.problem = name + ": not a file (" + path + ")";
  } else {
    SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      entry.problem = name + ": cannot be read as a PNG picture (" + path + "): " + cairo_status_to_string(status);
    } else {
      entry.surface = std::move(surface);
    }
  }
  return pictures_.emplace(name, std::move(entry)).first->second;
}

cairo_surface_t* PictureCache::Get(const std::string& name) { return Load(name).surface.get(); }

std::string PictureCache::Problem(const std::string& name) { return Load(name).problem; }

cairo_surface_t* PictureCache::Tinted(const std::string& name, engine::Color tint) {
  cairo_surface_t* picture = Get(name);
  if (!picture) return nullptr;
  if (tint == engine::Color{}) return picture;
  auto key = std::make_tuple(name, tint.r, tint.g, tint.b, tint.a);
  auto found = tinted_.find(key);
  if (found != tinted_.end()) return found->second.get();
  if (tinted_.size() >= kMaxTintedCopies) tinted_.clear();
  return tinted_.emplace(key, TintedCopy(picture, tint)).first->second.get();
}

SurfacePtr TintedCopy(cairo_surface_t* source, engine::Color tint) {
  cairo_surface_flush(source);
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  const bool opaque = cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24;
  SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const int fromStride = cairo_image_surface_get_stride(source);
  const int toStride = cairo_image_surface_get_stride(copy.get());
  const unsigned char* from = cairo_image_surface_get_data(source);
  unsigned char* to = cairo_image_surface_get_data(copy.get());
  const double alpha = std::clamp(static_cast<double>(tint.a), 0.0, 1.0);
  // Premultiplied pixels: each colour channel takes the tint and the
  // alpha factor, the alpha channel only the alpha factor.
  const double red = std::clamp(static_cast<double>(tint.r), 0.0, 1.0) * alpha;
  const double green = std::clamp(static_cast<double>(tint.g), 0.0, 1.0) * alpha;
  const double blue = std::clamp(static_cast<double>(tint.b), 0.0, 1.0) * alpha;
  for (int y = 0; y < height; ++y) {
    auto* in = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
    auto* out = reinterpret_cast<std::uint32_t*>(to + y * toStride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = in[x];
      const auto a = opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(pixel >> 24);
      const auto r = static_cast<std::uint8_t>(pixel >> 16);
      const auto g = static_cast<std::uint8_t>(pixel >> 8);
      const auto b = static_cast<std::uint8_t>(pixel);
      out[x] = (std::uint32_t{Scale(a, alpha)} << 24) | (std::uint32_t{Scale(r, red)} << 16) |
               (std::uint32_t{Scale(g, green)} << 8) | std::uint32_t{Scale(b, blue)};
    }
  }
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

}  // namespace render
