// The colour texts of the catalogue, the scene files and the scripts: which
// forms parse, to what, and which do not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace engine_test {
namespace {

struct ColorCase {
  const char* text;
  int r, g, b, a;
};

const std::vector<ColorCase> kParsed = {
    {"#00317a", 0, 49, 122, 255},
    {"#fa8116", 250, 129, 22, 255},
    {"#f5f9ff", 245, 249, 255, 255},
    {"#F5F9FF", 245, 249, 255, 255},
    {"#00317a80", 0, 49, 122, 128},
    {"#FF8000", 255, 128, 0, 255},
    {"#11223380", 17, 34, 51, 128},
    {"#000000", 0, 0, 0, 255},
    {"#fff", 255, 255, 255, 255},
    {"#f80", 255, 136, 0, 255},
    {"#f808", 255, 136, 0, 136},
    {"red", 255, 0, 0, 255},
    {"Navy", 0, 0, 128, 255},
    {"ORANGE", 255, 165, 0, 255},
    {"grey", 128, 128, 128, 255},
};

TEST(ParseColor, ReadsEachFormToBytesOver255) {
  for (const ColorCase& c : kParsed) {
    const auto color = engine::ParseColor(c.text);
    ASSERT_TRUE(color.has_value()) << c.text;
    EXPECT_EQ(*color, (engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f})) << c.text;
  }
}

TEST(ParseColor, RefusesTextsThatAreNotColours) {
  const std::vector<std::string> refused = {
      "",          "#",         "00317a",    "#00317",   "#00317a8",  "#00317a800", "#0031 7a", " #00317a",
      "#00317a ",  "#00317g",   "##00317a",  "#-0317a",  "#+0317a",   "0x00317a",   "rgb(0,49,122)",
      "darkblue",  "re d",      "redd",      "#ff",      "#fffff",    "#GG0000",   "#12345",    std::string("#0031\0a", 7),
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(engine::ParseColor(text).has_value()) << "\"" << text << "\"";
  }
}

}  // namespace
}  // namespace engine_test
