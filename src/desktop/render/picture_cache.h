// The pictures the screens show, read from PNG files in the assets folder
// the first time they are drawn and kept for the rest of the run. Tinted
// copies (a picture multiplied by an image's colour) are kept as well,
// since the same tint is drawn again on every redraw.
//
// Scaling a large picture with a smoothing filter is the dearest part of a
// frame, and a screen draws the same pictures at the same places frame
// after frame. So the picture as it lands on the device, tinted and scaled
// to its size and sub-pixel place, is kept too (Scaled), up to a memory
// budget of its own; the least recently drawn go first.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/render/cairo_handles.h"
#include "platform/engine/core.h"

namespace render {

class PictureCache {
 public:
  explicit PictureCache(std::string assetsDir);

  const std::string& assetsDir() const { return assetsDir_; }
  // The file a picture name stands for.
  std::string PathOf(const std::string& name) const;

  // The picture, or null when it cannot be loaded; Problem() says why.
  cairo_surface_t* Get(const std::string& name);
  // Loads every one of these pictures that is not loaded yet, several at
  // a time on threads of their own (decoding is the slow part of a start).
  void LoadAll(const std::vector<std::string>& names);
  // The picture multiplied by `tint` (colour and alpha); null as for Get.
  cairo_surface_t* Tinted(const std::string& name, engine::Color tint);

  // A picture drawn into a rectangle of the device, in device pixels: its
  // size, and where its top-left corner falls inside the first pixel
  // (0 <= phase < 1). Together with the picture and its tint this decides
  // every pixel the picture gives.
  struct Placement {
    double width = 0;
    double height = 0;
    double phaseX = 0;
    double phaseY = 0;
  };
  // The tinted picture scaled into `placement` on a surface of its own,
  // whose pixel (0, 0) is the device pixel the rectangle starts in; what
  // lies outside the rectangle is transparent. Null as for Get.
  cairo_surface_t* Scaled(const std::string& name, engine::Color tint, const Placement& placement);
  // The memory the scaled copies may take; older ones make room.
  void SetScaledBudget(std::size_t bytes);
  std::size_t scaledBytes() const { return scaledBytes_; }
  std::size_t scaledCount() const { return scaled_.size(); }

  // Why the picture cannot be loaded ("pictures/x.png: no such file ..."),
  // or empty when it loads.
  std::string Problem(const std::string& name);

 private:
  struct Entry {
    SurfacePtr surface;
    std::string problem;
  };
  Entry& Load(const std::string& name);
  // Reads and decodes one picture; safe on any thread.
  Entry Decode(const std::string& name) const;

  std::string assetsDir_;
  std::map<std::string, Entry> pictures_;
  std::map<std::tuple<std::string, float, float, float, float>, SurfacePtr> tinted_;

  // Placements are compared in 65536ths of a pixel, the precision the
  // drawing itself resolves, so that equal places reached by different
  // arithmetic meet.
  using ScaledKey = std::tuple<std::string, float, float, float, float, std::int64_t, std::int64_t, std::int64_t,
                               std::int64_t>;
  struct ScaledEntry {
    SurfacePtr surface;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
  };
  void MakeRoom(std::size_t bytes);
  std::map<ScaledKey, ScaledEntry> scaled_;
  std::size_t scaledBytes_ = 0;
  std::size_t scaledBudget_;
  std::uint64_t uses_ = 0;
};

// The tinted picture painted into `placement` as the screen would paint it
// directly, on a new surface (see PictureCache::Scaled).
SurfacePtr ScaledCopy(cairo_surface_t* picture, const PictureCache::Placement& placement);

// A copy of an ARGB32 or RGB24 surface with every pixel multiplied by the
// colour and its alpha.
SurfacePtr TintedCopy(cairo_surface_t* source, engine::Color tint);

}  // namespace render
