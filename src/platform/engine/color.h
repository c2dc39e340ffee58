// The one reader of colour texts, for the catalogue's theme colours, the
// colour fields of scene files and the colours of scenario scripts.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/core.h"

namespace engine {

// HTML colours: "#RRGGBB" and "#RRGGBBAA", the short forms "#RGB" and
// "#RGBA", and the basic colour names ("red", "navy", ..., in any case).
// Without an alpha the colour is opaque; each component is its byte divided
// by 255. Anything else, surrounding blanks included, gives no colour.
std::optional<Color> ParseColor(std::string_view text);

// What ParseColor reads, for messages about a text it refused.
inline constexpr std::string_view kColorForms = "\"#RRGGBB\", \"#RRGGBBAA\", \"#RGB\", \"#RGBA\" or a colour name";

}  // namespace engine
