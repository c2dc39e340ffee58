#include "platform/engine/picture.h"

#include <png.h>

#include <vector>

namespace engine::pictures {

DecodedPicture DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {std::nullopt, "the file is empty"};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  auto failed = [&image]() {
    DecodedPicture out{std::nullopt, image.message[0] ? image.message : "not a PNG picture"};
    png_image_free(&image);
    return out;
  };
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return failed();
  const PictureSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
  // The whole picture is decoded, so that a file cut off after its header
  // is caught as well as one with a damaged header.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return failed();
  png_image_free(&image);
  return {size, {}};
}

}  // namespace engine::pictures
