// A picture's facts come from its file's chunks alone: its size when it is
// a whole PNG, and otherwise the fault, for every way a file is found cut
// or damaged.
#include "desktop/render/png_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render/pixels.h"

namespace {

namespace fs = std::filesystem;

struct Chunk {
  std::string type;
  std::string data;
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<unsigned char>(bytes[at + 3]);
}

std::string BigEndianBytes(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

std::vector<Chunk> ChunksOf(const std::string& png) {
  std::vector<Chunk> chunks;
  for (std::size_t at = kSignature.size(); at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

// A file of these chunks, each with its right checksum.
std::string PngOf(const std::vector<Chunk>& chunks) {
  std::string out = kSignature;
  for (const Chunk& chunk : chunks) {
    const std::string typeAndData = chunk.type + chunk.data;
    out +=
        BigEndianBytes(static_cast<std::uint32_t>(chunk.data.size())) + typeAndData +
        BigEndianBytes(render::PngCrc(reinterpret_cast<const unsigned char*>(typeAndData.data()), typeAndData.size()));
  }
  return out;
}

class PngFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path file = fs::temp_directory_path() / ("png_facts_test_" + std::to_string(::getpid()) + ".png");
    render_test::WritePicture(file.string(), 40, 20, [](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0.2, 0.6, 0.9);
      cairo_paint(cr);
    });
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(file);
    chunks = ChunksOf(whole);
    ASSERT_EQ(chunks.front().type, "IHDR");
    ASSERT_EQ(chunks.back().type, "IEND");
  }

  // The file with its header changed by `change` (and its checksum made
  // right again).
  std::string WithHeader(const std::function<void(std::string&)>& change) const {
    std::vector<Chunk> changed = chunks;
    change(changed.front().data);
    return PngOf(changed);
  }

  std::string whole;
  std::vector<Chunk> chunks;
};

TEST_F(PngFactsTest, AWholePictureGivesItsSize) {
  const render::PngFacts facts = render::PngFactsOf(whole);
  EXPECT_TRUE(facts.whole()) << facts.problem;
  EXPECT_EQ(facts.width, 40);
  EXPECT_EQ(facts.height, 20);
}

TEST_F(PngFactsTest, EveryCutOrDamageIsNamed) {
  auto idatAt = [this] { return whole.find("IDAT"); };
  struct Case {
    const char* label;
    std::function<std::string()> bytes;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"empty", [] { return std::string(); }, "no PNG signature"},
      {"another format", [this] { return "GIF89a" + whole.substr(6); }, "no PNG signature"},
      {"cut inside the image data", [&] { return whole.substr(0, idatAt() + 10); },
       "cut off: chunk IDAT runs past the end of the file"},
      {"cut inside a chunk's length", [this] { return whole.substr(0, kSignature.size() + 3); },
       "cut off: a chunk runs past the end of the file"},
      {"cut before IEND", [this] { return whole.substr(0, whole.size() - 12); },
       "cut off: the file ends before its IEND chunk"},
      {"a damaged byte",
       [&] {
         std::string bytes = whole;
         bytes[idatAt() + 6] ^= 0x40;
         return bytes;
       },
       "chunk IDAT has a wrong checksum (the file is damaged)"},
      {"no header first", [this] { return PngOf({chunks.back()}); }, "the first chunk is IEND, not IHDR"},
      {"no image data",
       [this] {
         return PngOf({chunks.front(), chunks.back()});
       },
       "no image data (IDAT) before IEND"},
      {"no width", [this] { return WithHeader([](std::string& h) { h.replace(0, 4, BigEndianBytes(0)); }); },
       "the picture is 0 x 20"},
      {"too wide to draw",
       [this] { return WithHeader([](std::string& h) { h.replace(0, 4, BigEndianBytes(40000)); }); },
       "the picture is 40000 x 20, more than 32767 pixels on a side can be drawn"},
      {"an unknown colour type", [this] { return WithHeader([](std::string& h) { h[9] = 7; }); },
       "colour type 7 with 8-bit samples is no PNG format"},
      {"an unknown interlace method", [this] { return WithHeader([](std::string& h) { h[12] = 2; }); },
       "unknown interlace method 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const render::PngFacts facts = render::PngFactsOf(c.bytes());
    EXPECT_EQ(facts.problem, c.problem);
    EXPECT_EQ(facts.width, 0);
    EXPECT_EQ(facts.height, 0);
  }
}

TEST_F(PngFactsTest, AFileThatCannotBeOpenedSaysSo) {
  EXPECT_EQ(render::ReadPngFacts((fs::temp_directory_path() / "png_facts_test_no_such.png").string()).problem,
            "cannot be opened");
}

}  // namespace
