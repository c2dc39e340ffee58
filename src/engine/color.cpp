#include "platform/engine/color.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Component(int byte) { return static_cast<float>(byte) / 255.0f; }

std::optional<Color> ParseHex(std::string_view digits) {
  const bool shortForm = digits.size() == 3 || digits.size() == 4;
  const bool longForm = digits.size() == 6 || digits.size() == 8;
  if (!shortForm && !longForm) return std::nullopt;

  std::array<int, 4> bytes{0, 0, 0, 255};
  const std::size_t width = shortForm ? 1 : 2;
  const std::size_t count = digits.size() / width;
  for (std::size_t i = 0; i < count; ++i) {
    int value = 0;
    for (std::size_t j = 0; j < width; ++j) {
      const int digit = HexDigit(digits[i * width + j]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // A short-form digit stands for itself twice: "f" is "ff".
    bytes[i] = shortForm ? value * 17 : value;
  }
  return Color{Component(bytes[0]), Component(bytes[1]), Component(bytes[2]), Component(bytes[3])};
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

constexpr std::array<NamedColor, 20> kNames{{
    {"black", 0x000000},   {"silver", 0xc0c0c0}, {"gray", 0x808080},   {"grey", 0x808080},
    {"white", 0xffffff},   {"maroon", 0x800000}, {"red", 0xff0000},    {"purple", 0x800080},
    {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff}, {"green", 0x008000}, {"lime", 0x00ff00},
    {"olive", 0x808000},   {"yellow", 0xffff00}, {"navy", 0x000080},   {"blue", 0x0000ff},
    {"teal", 0x008080},    {"aqua", 0x00ffff},   {"cyan", 0x00ffff},   {"orange", 0xffa500},
}};

std::optional<Color> ParseName(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedColor& named : kNames) {
    if (named.name == lower) {
      return Color{Component(static_cast<int>((named.rgb >> 16) & 0xff)),
                           Component(static_cast<int>((named.rgb >> 8) & 0xff)),
                           Component(static_cast<int>(named.rgb & 0xff)), 1.0f};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));
  return ParseName(text);
}

}  // namespace engine
