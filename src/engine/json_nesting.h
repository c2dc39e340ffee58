// How deeply a JSON text nests its lists and objects, checked before it is
// parsed. The readers of scene files and of the other JSON files the
// player reads walk what they read recursively, so a file nested thousands
// of levels deep would overflow the stack; such a file is refused instead,
// with the line where it goes too deep.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// Far deeper than any scene needs (an object in a "children" list takes two
// levels), far shallower than what would endanger the stack.
constexpr int kMaxJsonNesting = 100;

// "line L: lists and objects nested deeper than N levels", or nothing when
// the text stays within `maxDepth`. Text that is not JSON is left to the
// parser to report.
std::optional<std::string> JsonNestingProblem(std::string_view text, int maxDepth = kMaxJsonNesting);

}  // namespace engine::detail
