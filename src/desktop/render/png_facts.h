// What a PNG file says about itself without its pixels being decoded: that
// it is a whole PNG (its signature, a valid IHDR first, every chunk inside
// the file with a matching checksum, image data, and IEND), and the size
// of the picture. The start check reads every picture of the scenes this
// way, so that a missing, cut or damaged file stops the start at once,
// while decoding waits until a screen draws the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace render {

struct PngFacts {
  int width = 0;
  int height = 0;
  // Why the file is no whole PNG ("cut off: chunk IDAT runs past the end
  // of the file"); empty when it is one.
  std::string problem;

  bool whole() const { return problem.empty(); }
};

// The largest width and height Cairo can draw.
inline constexpr int kMaxPictureSide = 32767;

// Reads the file's chunks. A file that cannot be opened has the reason as
// its problem.
PngFacts ReadPngFacts(const std::string& path);

// The same for bytes in memory.
PngFacts PngFactsOf(const std::string& bytes);

// The CRC-32 a PNG chunk carries over its type and data.
std::uint32_t PngCrc(const unsigned char* data, std::size_t size);

}  // namespace render
