// How deeply a TOML text nests its tables, checked before it is parsed.
// The TOML library limits nested inline values but not dotted keys, and
// a key of thousands of parts ("a.a.a...") builds tables thousands deep
// that overflow the stack; such a text is refused instead, with the line
// where it goes too deep.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The settings go three levels deep ("ads.fill.banner").
constexpr int kMaxTomlNesting = 32;

// "LINE: keys and values nested deeper than N levels", or nothing. A key's
// depth is its parts plus the inline tables and arrays around it. Text
// that is not TOML is left to the parser to report.
std::optional<std::string> TomlNestingProblem(std::string_view text, int maxDepth = kMaxTomlNesting);

}  // namespace desktop
