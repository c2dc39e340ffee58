// The pictures the screens show, read from PNG files in the assets folder.
// A picture's file is first read only for its facts (a whole PNG, and its
// size; png_facts.h): the start check and the layout need no more. It is
// decoded when a screen first draws it, and kept while screens show it.
// Tinted copies (a picture multiplied by an image's colour) are kept as
// well, since the same tint is drawn again on every redraw.
//
// Scaling a large picture with a smoothing filter is the dearest part of a
// frame, and a screen draws the same pictures at the same places frame
// after frame. So the picture as it lands on the device, tinted and scaled
// to its size and sub-pixel place, is kept too (Scaled), up to a memory
// budget of its own; the least recently drawn go first. A screen drawn
// again from its scaled copies needs neither the picture nor its tint.
//
// The window tells the cache where its frames begin (BeginFrame). In a
// frame that may wait (one that replaces a frame already shown), a picture
// that is not decoded yet is queued for the decoder's threads and the
// frame goes without it: frameIncomplete() says so, and the window keeps
// its last frame on the screen until the decodes are done. Pictures and
// copies that the latest frame did not draw are let go once they have not
// been drawn for kKeepMicros (ReleaseUnshown). Without frames (screenshots,
// tests) every picture is decoded when it is drawn and kept.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/render/cairo_handles.h"
#include "desktop/render/picture_decoder.h"
#include "desktop/render/png_facts.h"
#include "platform/engine/core.h"

namespace render {

class PictureCache {
 public:
  // How long a picture no screen shows is kept, on the window's clock.
  static constexpr std::int64_t kKeepMicros = 10'000'000;

  explicit PictureCache(std::string assetsDir);

  const std::string& assetsDir() const { return assetsDir_; }
  // The file a picture name stands for.
  std::string PathOf(const std::string& name) const;

  // The picture's facts, read from its file once; not decoded. The
  // problem names the picture: "pictures/x.png: no such file (...)".
  const PngFacts& Facts(const std::string& name);
  // Why the picture cannot be drawn (its facts, or a decode that failed),
  // or empty.
  std::string Problem(const std::string& name);

  // The picture, decoded; null when it cannot be, or when the frame goes
  // without it (Pending).
  cairo_surface_t* Get(const std::string& name);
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

  // Starts decoding these pictures on the decoder's threads, unless they
  // are decoded, under way, or no whole PNG.
  void Prefetch(const std::vector<std::string>& names);
  // Called on a decoding thread each time a decode is done.
  void SetOnDecoded(std::function<void()> onDecoded) { decoder_.SetOnDone(std::move(onDecoded)); }
  // Whether decodes are queued or under way.
  bool decoding() const { return decoder_.busy(); }
  // Whether the frame under way went without this picture (it is being
  // decoded).
  bool Pending(const std::string& name) const;

  // A frame of the window begins at `nowMicros` (its clock). With
  // `mayWait`, pictures it needs that are not decoded are left to the
  // decoder; otherwise (the first frame) they are decoded at once, side by
  // side with the ones the decoder has under way.
  void BeginFrame(std::int64_t nowMicros, bool mayWait);
  // Whether the frame under way went without a picture.
  bool frameIncomplete() const { return incomplete_; }
  // Lets go of the pictures, tinted and scaled copies that the latest
  // frame did not draw and that no frame has drawn for kKeepMicros.
  // Returns how many it let go.
  std::size_t ReleaseUnshown(std::int64_t nowMicros);
  // How many pictures are decoded and held.
  std::size_t decodedCount() const;

 private:
  // When a picture or copy was last drawn: the frame and its time.
  struct LastUse {
    std::uint64_t frame = 0;
    std::int64_t at = 0;
  };
  struct Entry {
    std::optional<PngFacts> facts;
    SurfacePtr surface;
    std::string decodeProblem;
    bool pending = false;
    LastUse used;
  };
  Entry& EntryOf(const std::string& name);
  void Adopt(const std::string& name, DecodedPicture decoded);
  void AdoptDone();
  LastUse Now() const { return {frame_, frameAt_}; }
  bool Unshown(const LastUse& used, std::int64_t nowMicros) const {
    return used.frame != frame_ && nowMicros - used.at >= kKeepMicros;
  }

  std::string assetsDir_;
  std::map<std::string, Entry> pictures_;
  struct TintedEntry {
    SurfacePtr surface;
    LastUse used;
  };
  std::map<std::tuple<std::string, float, float, float, float>, TintedEntry> tinted_;

  // Placements are compared in 65536ths of a pixel, the precision the
  // drawing itself resolves, so that equal places reached by different
  // arithmetic meet.
  using ScaledKey = std::tuple<std::string, float, float, float, float, std::int64_t, std::int64_t, std::int64_t,
                               std::int64_t>;
  struct ScaledEntry {
    SurfacePtr surface;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    LastUse used;
  };
  void MakeRoom(std::size_t bytes);
  std::map<ScaledKey, ScaledEntry> scaled_;
  std::size_t scaledBytes_ = 0;
  std::size_t scaledBudget_;
  std::uint64_t uses_ = 0;

  std::uint64_t frame_ = 0;
  std::int64_t frameAt_ = 0;
  bool mayWait_ = false;
  bool incomplete_ = false;
  // Last: its threads end before the pictures they hand in go.
  PictureDecoder decoder_;
};

// The tinted picture painted into `placement` as the screen would paint it
// directly, on a new surface (see PictureCache::Scaled).
SurfacePtr ScaledCopy(cairo_surface_t* picture, const PictureCache::Placement& placement);

// A copy of an ARGB32 or RGB24 surface with every pixel multiplied by the
// colour and its alpha.
SurfacePtr TintedCopy(cairo_surface_t* source, engine::Color tint);

}  // namespace render
