#include "desktop/game/world_pictures.h"

#include <png.h>
#include <stdio.h>
#include <stdlib.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <setjmp.h>

#include <cstdint>
#include <vector>

namespace game {

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  jmp_buf escape;
};

void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1); }
void OnJpegMessage(j_common_ptr) {}  // warnings of a damaged file say nothing on the terminal

// The picture's RGB rows, or false. Nothing with a destructor lives
// between the setjmp and the decoder's errors: the rows are sized by the
// caller's vector, which outlives the jump.
bool DecodeJpeg(FILE* file, int maxWidth, std::vector<std::uint8_t>& rgb, int& width, int& height) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = OnJpegMessage;
  if (setjmp(error.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = 1;
  while (info.scale_denom < 8 && static_cast<int>(info.image_width / info.scale_denom) > maxWidth) {
    info.scale_denom *= 2;
  }
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  if (width <= 0 || height <= 0 || info.output_components != 3 || width > 8192 || height > 8192) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool JpegToPng(const std::string& jpegPath, const std::string& pngPath, int maxWidth) {
  FILE* file = ::fopen(jpegPath.c_str(), "rb");
  if (!file) return false;
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  const bool decoded = DecodeJpeg(file, maxWidth, rgb, width, height);
  ::fclose(file);
  if (!decoded) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_file(&image, pngPath.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return false;
  }
  FILE* file = ::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = OnJpegMessage;
  if (setjmp(error.escape)) {
    jpeg_destroy_compress(&info);
    ::fclose(file);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) *
                                                         static_cast<std::size_t>(width) * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return ::fclose(file) == 0;
}

std::string WorldPictures::PngOf(const std::string& jpegPath) {
  return files_.Kept(jpegPath, "", [&](const std::string& png) { return JpegToPng(jpegPath, png, kMaxWidth); });
}

}  // namespace game
