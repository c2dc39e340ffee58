#include "desktop/render/picture_cache.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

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

// A screen shows a handful of large pictures; more threads would only
// compete with the drawing.
constexpr std::size_t kDecodingThreads = 4;

std::int64_t Fixed(double value) { return std::llround(value * 65536.0); }

std::uint8_t Scale(std::uint8_t channel, double factor) {
  const double value = channel * factor + 0.5;
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}
}  // namespace

PictureCache::PictureCache(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), scaledBudget_(kDefaultScaledBudget), decoder_(kDecodingThreads) {}

std::string PictureCache::PathOf(const std::string& name) const { return engine::files::Combine(assetsDir_, name); }

PictureCache::Entry& PictureCache::EntryOf(const std::string& name) { return pictures_[name]; }

const PngFacts& PictureCache::Facts(const std::string& name) {
  Entry& entry = EntryOf(name);
  if (entry.facts) return *entry.facts;
  PngFacts facts;
  const std::string path = PathOf(name);
  std::error_code error;
  if (name.empty()) {
    facts.problem = "a picture with an empty name";
  } else if (!fs::exists(path, error)) {
    facts.problem = name + ": no such file (" + path + ")";
  } else if (!fs::is_regular_file(path, error)) {
    facts.problem = name + ": not a file (" + path + ")";
  } else {
    facts = ReadPngFacts(path);
    if (!facts.whole()) facts.problem = name + ": cannot be read as a PNG picture (" + path + "): " + facts.problem;
  }
  entry.facts = std::move(facts);
  return *entry.facts;
}

std::string PictureCache::Problem(const std::string& name) {
  const PngFacts& facts = Facts(name);
  return facts.whole() ? EntryOf(name).decodeProblem : facts.problem;
}

void PictureCache::Adopt(const std::string& name, DecodedPicture decoded) {
  Entry& entry = EntryOf(name);
  entry.pending = false;
  entry.surface = std::move(decoded.surface);
  entry.decodeProblem = std::move(decoded.problem);
}

void PictureCache::AdoptDone() {
  for (auto& [name, decoded] : decoder_.TakeDone()) Adopt(name, std::move(decoded));
}

cairo_surface_t* PictureCache::Get(const std::string& name) {
  Entry& entry = EntryOf(name);
  entry.used = Now();
  if (entry.surface) return entry.surface.get();
  if (!entry.decodeProblem.empty() || !Facts(name).whole()) return nullptr;
  if (mayWait_) {
    AdoptDone();
    if (entry.surface) return entry.surface.get();
    if (!entry.decodeProblem.empty()) return nullptr;
    decoder_.Queue(name, PathOf(name));
    entry.pending = true;
    incomplete_ = true;
    return nullptr;
  }
  // At once: the decoder's result when it has the picture under way, else
  // decoded here.
  std::optional<DecodedPicture> decoded = decoder_.Take(name);
  Adopt(name, decoded ? std::move(*decoded) : DecodePngFile(name, PathOf(name)));
  return entry.surface.get();
}

void PictureCache::Prefetch(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const Entry& entry = EntryOf(name);
    if (entry.surface || !entry.decodeProblem.empty() || !Facts(name).whole()) continue;
    decoder_.Queue(name, PathOf(name));
  }
}

bool PictureCache::Pending(const std::string& name) const {
  auto found = pictures_.find(name);
  return found != pictures_.end() && found->second.pending;
}

void PictureCache::BeginFrame(std::int64_t nowMicros, bool mayWait) {
  ++frame_;
  frameAt_ = nowMicros;
  mayWait_ = mayWait;
  incomplete_ = false;
  AdoptDone();
}

std::size_t PictureCache::ReleaseUnshown(std::int64_t nowMicros) {
  std::size_t released = 0;
  for (auto& [name, entry] : pictures_) {
    if (entry.surface && Unshown(entry.used, nowMicros)) {
      entry.surface.reset();
      ++released;
    }
  }
  released += std::erase_if(tinted_, [&](const auto& item) { return Unshown(item.second.used, nowMicros); });
  released += std::erase_if(scaled_, [&](const auto& item) {
    if (!Unshown(item.second.used, nowMicros)) return false;
    scaledBytes_ -= item.second.bytes;
    return true;
  });
#ifdef __GLIBC__
  // Decoded pictures are large blocks that the allocator may keep for
  // later; an idle window gives them back.
  if (released > 0) malloc_trim(0);
#endif
  return released;
}

std::size_t PictureCache::decodedCount() const {
  return static_cast<std::size_t>(std::count_if(pictures_.begin(), pictures_.end(),
                                                [](const auto& item) { return item.second.surface != nullptr; }));
}

cairo_surface_t* PictureCache::Tinted(const std::string& name, engine::Color tint) {
  if (tint == engine::Color{}) return Get(name);
  auto key = std::make_tuple(name, tint.r, tint.g, tint.b, tint.a);
  auto found = tinted_.find(key);
  if (found != tinted_.end()) {
    found->second.used = Now();
    return found->second.surface.get();
  }
  cairo_surface_t* picture = Get(name);
  if (!picture) return nullptr;
  if (tinted_.size() >= kMaxTintedCopies) tinted_.clear();
  return tinted_.emplace(key, TintedEntry{TintedCopy(picture, tint), Now()}).first->second.surface.get();
}

cairo_surface_t* PictureCache::Scaled(const std::string& name, engine::Color tint, const Placement& placement) {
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
    found->second.used = Now();
    return found->second.surface.get();
  }
  cairo_surface_t* picture = Tinted(name, tint);
  if (!picture) return nullptr;
  SurfacePtr copy = ScaledCopy(picture, placement);
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(copy.get())) *
                            static_cast<std::size_t>(cairo_image_surface_get_height(copy.get()));
  MakeRoom(bytes);
  ScaledEntry entry{std::move(copy), bytes, ++uses_, Now()};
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
