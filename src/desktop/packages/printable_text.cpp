#include "desktop/packages/printable_text.h"

#include <cstdint>

namespace packages {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at `at` and its code point, or 0
// when the bytes there are not one (overlong forms and surrogates included).
size_t SequenceAt(std::string_view text, size_t at, char32_t& point) {
  const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  size_t length;
  char32_t min;
  if (lead < 0x80) {
    point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, point = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, point = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, point = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(i) & 0x3F);
  }
  if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

bool Hides(char32_t point) {
  return point < 0x20 || point == 0x7F || (point >= 0x80 && point <= 0x9F) ||  // control characters
         (point >= 0x200B && point <= 0x200F) ||                               // zero-width marks
         (point >= 0x2028 && point <= 0x202E) ||  // line breaks and embedding overrides
         (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    char32_t point = 0;
    const size_t length = SequenceAt(text, at, point);
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    if (Hides(point)) out += kReplacement;
    else out.append(text, at, length);
    at += length;
  }
  return out;
}

}  // namespace packages
