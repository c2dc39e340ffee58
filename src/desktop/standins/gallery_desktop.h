// The desktop's gallery plugin: a picture saved to album A under file name
// F lands in <pictures folder>/A/F, written whole or not at all (an earlier
// picture of the same name is replaced), off the main thread; the outcome
// is told in the frame after the write. The permission can be refused by a
// setting, as a user refuses it on a phone.
//
// Album and file names are single names: an empty name, ".", "..", or one
// with a path separator would leave the pictures folder, and is refused as
// Failed with an error log line. Every save is a trace line:
// "gallery save ALBUM/FILE BYTES", or "gallery refused ALBUM/FILE" when the
// permission is refused.
//
// Before its first save into an album in a run, the gallery removes what
// saves killed part-way left there (temporary files no writer holds); it
// never looks into albums it does not write.
#pragma once

#include <set>
#include <string>

#include "platform/gallery.h"

namespace standins {

struct GallerySettings {
  // Empty: the desktop's pictures folder (DefaultPicturesFolder).
  std::string picturesFolder;
  bool permissionGranted = true;
};

class DesktopGallery : public gallery::Gallery {
 public:
  explicit DesktopGallery(GallerySettings settings = {});

  // Changes apply to the next save (the scenario command
  // "gallery permission on|off" sets permissionGranted).
  GallerySettings& settings() { return settings_; }
  // The folder the albums are made in.
  const std::string& picturesFolder() const { return settings_.picturesFolder; }

  void SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                 gallery::SaveCompletion done) override;

 private:
  GallerySettings settings_;
  std::set<std::string> cleanedAlbums_;
};

}  // namespace standins
