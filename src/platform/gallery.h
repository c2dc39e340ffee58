// The gallery plugin: saves picture bytes into a named album of the
// device's photo gallery under a file name.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace gallery {

enum class SaveResult {
  Saved,
  PermissionDenied,  // the user or the system refused access to the gallery
  Failed,            // permission was granted but the picture was not stored
};

// What became of a save; called on the main thread.
using SaveCompletion = std::function<void(SaveResult)>;

class Gallery {
 public:
  virtual ~Gallery() = default;
  // Stores a copy of the bytes; the picture is written off the main thread
  // and `done` told in a later frame, or at once (before SaveImage returns)
  // when the save is refused before anything is written.
  virtual void SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                         SaveCompletion done) = 0;
};

Gallery& Instance();
void Install(Gallery* gallery);

}  // namespace gallery
