// The pictures the screens show, read from PNG files in the assets folder
// the first time they are drawn and kept for the rest of the run. Tinted
// copies (a picture multiplied by an image's colour) are kept as well,
// since the same tint is drawn again on every redraw.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <tuple>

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
  // The picture multiplied by `tint` (colour and alpha); null as for Get.
  cairo_surface_t* Tinted(const std::string& name, engine::Color tint);
  // Why the picture cannot be loaded ("pictures/x.png: no such file ..."),
  // or empty when it loads.
  std::string Problem(const std::string& name);

 private:
  struct Entry {
    SurfacePtr surface;
    std::string problem;
  };
  Entry& Load(const std::string& name);

  std::string assetsDir_;
  std::map<std::string, Entry> pictures_;
  std::map<std::tuple<std::string, float, float, float, float>, SurfacePtr> tinted_;
};

// A copy of an ARGB32 or RGB24 surface with every pixel multiplied by the
// colour and its alpha.
SurfacePtr TintedCopy(cairo_surface_t* source, engine::Color tint);

}  // namespace render
