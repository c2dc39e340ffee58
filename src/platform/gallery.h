// The gallery plugin: saves picture bytes into a named album of the
// device's photo gallery under a file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gallery {

enum class SaveResult {
  Saved,
  PermissionDenied,  // the user or the system refused access to the gallery
  Failed,            // permission was granted but the picture was not stored
};

class Gallery {
 public:
  virtual ~Gallery() = default;
  virtual SaveResult SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                               const std::string& fileName) = 0;
};

Gallery& Instance();
void Install(Gallery* gallery);

}  // namespace gallery
