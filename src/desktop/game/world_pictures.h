// The worlds' pictures for the screens: the game keeps a world's picture
// as world_icon.jpeg, and the screens draw PNG pictures, so each is
// decoded (libjpeg, at a fraction of its size when it is large) and kept
// as a PNG file (kept_files.h). One that cannot be decoded gives none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/packages/kept_files.h"

namespace game {

class WorldPictures {
 public:
  // A PNG file of the JPEG picture at `jpegPath`; empty when there is none
  // or it cannot be decoded.
  std::string PngOf(const std::string& jpegPath);

  // Pictures wider than this are decoded at a half, a quarter or an
  // eighth of their size.
  static constexpr int kMaxWidth = 480;

 private:
  packages::KeptFiles files_{"worlds"};
};

// Decodes the JPEG file and writes it as a PNG file; false when the file is
// not a whole JPEG picture or the PNG cannot be written.
bool JpegToPng(const std::string& jpegPath, const std::string& pngPath, int maxWidth);

// Writes RGB rows (width x height x 3 bytes) as a JPEG file, as the game
// writes a world's picture: for the runner and the tests, which make worlds
// the way the game leaves them. False when it cannot be written.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace game
