#include "desktop/render/picture_cache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <thread>

#include "desktop/render/shapes.h"
#include "platform/engine/files.h"

namespace render {

namespace fs = std::filesystem;

namespace {
// Tinted copies are few (a handful of colours per picture); the limit only
// guards against a screen that animates its tint.
constexpr std::size_t kMaxTintedCopies = 256;

// Enough for every picture of a few screens at a large window size.
constexpr std::size_t kDefaultScaledBudget = std::size_t{96} << 20;

std::int64_t Fixed(double value) { return std::llround(value * 65536.0); }

std::uint8_t Scale(std::uint8_t channel, double factor) {
  const double value = channel * factor + 0.5;
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}
}  // namespace

PictureCache::PictureCache(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), scaledBudget_(kDefaultScaledBudget) {}

std::string PictureCache::PathOf(const std::string& name) const { return engine::files::Combine(assetsDir_, name); }

PictureCache::Entry& PictureCache::Load(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  return pictures_.emplace(name, Decode(name)).first->second;
}

void PictureCache::LoadAll(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    if (!pictures_.count(name) && std::find(missing.begin(), missing.end(), name) == missing.end())
      missing.push_back(name);
  }
  std::vector<Entry> decoded(missing.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < missing.size(); i = next++) decoded[i] = Decode(missing[i]);
  };
  const std::size_t threads =
      std::min<std::size_t>({missing.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (auto& helper : helpers) helper.join();
  for (std::size_t i = 0; i < missing.size(); ++i) pictures_.emplace(missing[i], std::move(decoded[i]));
}

PictureCache::Entry PictureCache::Decode(const std::string& name) const {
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
  return entry;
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

cairo_surface_t* PictureCache::Scaled(const std::string& name, engine::Color tint, const Placement& placement) {
  cairo_surface_t* picture = Tinted(name, tint);
  if (!picture) return nullptr;
  const ScaledKey key{name,
                      tint.r,
                      tint.g,
                      tint.b,
                      tint.a,
                      Fixed(placement.width),
                      Fixed(placement.height),
                      Fixed(placement.phaseX),
                      Fixed(placement.phaseY)};
  auto found = scaled_.find(key);
  if (found != scaled_.end()) {
    found->second.lastUse = ++uses_;
    return found->second.surface.get();
  }
  SurfacePtr copy = ScaledCopy(picture, placement);
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(copy.get())) *
                            static_cast<std::size_t>(cairo_image_surface_get_height(copy.get()));
  MakeRoom(bytes);
  ScaledEntry entry{std::move(copy), bytes, ++uses_};
  scaledBytes_ += bytes;
  return scaled_.insert_or_assign(key, std::move(entry)).first->second.surface.get();
}

void PictureCache::SetScaledBudget(std::size_t bytes) {
  scaledBudget_ = bytes;
  MakeRoom(0);
}

void PictureCache::MakeRoom(std::size_t bytes) {
  // The copy about to be added always stays, even when it alone is over
  // the budget: it is drawn at once.
  while (!scaled_.empty() && scaledBytes_ + bytes > scaledBudget_) {
    auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    scaledBytes_ -= oldest->second.bytes;
    scaled_.erase(oldest);
  }
}

SurfacePtr ScaledCopy(cairo_surface_t* picture, const PictureCache::Placement& placement) {
  const int width = std::max(1, static_cast<int>(std::ceil(placement.phaseX + placement.width)));
  const int height = std::max(1, static_cast<int>(std::ceil(placement.phaseY + placement.height)));
  SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  ContextPtr context(cairo_create(copy.get()));
  // The same steps as painting straight onto the screen, in device pixels.
  PaintPicture(context.get(), picture, Box{placement.phaseX, placement.phaseY, placement.width, placement.height});
  context.reset();
  cairo_surface_flush(copy.get());
  return copy;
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
