#include "desktop/render/png_facts.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace render {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

bool ValidDepth(int colourType, int depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// The header's problem, or empty; fills in the size.
std::string ReadHeader(const unsigned char* body, std::uint32_t length, PngFacts& facts) {
  if (length != 13) return "the IHDR chunk has " + std::to_string(length) + " bytes, not 13";
  const std::uint32_t width = BigEndian(body);
  const std::uint32_t height = BigEndian(body + 4);
  const int depth = body[8];
  const int colourType = body[9];
  if (width == 0 || height == 0) return "the picture is " + std::to_string(width) + " x " + std::to_string(height);
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
           std::to_string(kMaxPictureSide) + " pixels on a side can be drawn";
  }
  if (!ValidDepth(colourType, depth)) {
    return "colour type " + std::to_string(colourType) + " with " + std::to_string(depth) +
           "-bit samples is no PNG format";
  }
  if (body[10] != 0 || body[11] != 0) return "unknown compression or filter method";
  if (body[12] > 1) return "unknown interlace method " + std::to_string(body[12]);
  facts.width = static_cast<int>(width);
  facts.height = static_cast<int>(height);
  return {};
}

}  // namespace

std::uint32_t PngCrc(const unsigned char* data, std::size_t size) {
  // zlib's CRC-32 is PNG's, and several times as fast as a table a byte at
  // a time: the start reads every picture of the scenes.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    const auto part = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    crc = crc32(crc, data, part);
    data += part;
    size -= part;
  }
  return static_cast<std::uint32_t>(crc);
}

PngFacts PngFactsOf(const std::string& text) {
  PngFacts facts;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  auto fail = [&facts](std::string problem) {
    facts = PngFacts{};
    facts.problem = std::move(problem);
    return facts;
  };
  if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes)) {
    return fail("no PNG signature");
  }
  std::size_t at = kSignature.size();
  bool sawData = false;
  bool first = true;
  while (true) {
    if (at == size) return fail("cut off: the file ends before its IEND chunk");
    if (size - at < 12) return fail("cut off: a chunk runs past the end of the file");
    const std::uint32_t length = BigEndian(bytes + at);
    const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
    if (length > 0x7FFFFFFFu || length > size - at - 12) {
      return fail("cut off: chunk " + type + " runs past the end of the file");
    }
    const unsigned char* body = bytes + at + 8;
    if (PngCrc(bytes + at + 4, length + 4) != BigEndian(body + length)) {
      return fail("chunk " + type + " has a wrong checksum (the file is damaged)");
    }
    if (first) {
      if (type != "IHDR") return fail("the first chunk is " + type + ", not IHDR");
      if (std::string problem = ReadHeader(body, length, facts); !problem.empty()) return fail(std::move(problem));
      first = false;
    } else if (type == "IDAT") {
      sawData = true;
    } else if (type == "IEND") {
      if (!sawData) return fail("no image data (IDAT) before IEND");
      return facts;
    }
    at += 12 + std::size_t{length};
  }
}

PngFacts ReadPngFacts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PngFacts facts;
    facts.problem = "cannot be opened";
    return facts;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size < 0 || !in.read(bytes.data(), size)) {
    PngFacts facts;
    facts.problem = "cannot be read";
    return facts;
  }
  return PngFactsOf(bytes);
}

}  // namespace render
