// Reads the colour texts of the catalogue: HTML colours such as "#00317a".
// The readers parse the text each time they apply it, and leave their
// objects as they are when it does not parse.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine.h"

namespace content {

// "#RRGGBB" and "#RRGGBBAA", the short forms "#RGB" and "#RGBA", and the
// basic HTML colour names ("red", "navy", ..., in any case). Without an
// alpha the colour is opaque; each component is its byte divided by 255.
// Anything else, surrounding blanks included, gives no colour.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace content
