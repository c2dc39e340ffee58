// Decoding a picture the app is about to hand on, to know that it is one:
// a file cut short or damaged on the way decodes to nothing, and the
// reason says why.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::pictures {

struct PictureSize {
  int width = 0;
  int height = 0;
};

struct DecodedPicture {
  std::optional<PictureSize> size;  // empty: the bytes are not a whole picture
  std::string problem;              // why, when size is empty
};

// Decodes PNG bytes completely (every row, every checksum), the way the
// gallery will when it shows them.
DecodedPicture DecodePng(std::span<const std::uint8_t> bytes);

}  // namespace engine::pictures
