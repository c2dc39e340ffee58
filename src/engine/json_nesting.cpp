#include "engine/json_nesting.h"

namespace engine::detail {

std::optional<std::string> JsonNestingProblem(std::string_view text, int maxDepth) {
  int depth = 0;
  int line = 1;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) {
          return "line " + std::to_string(line) + ": lists and objects nested deeper than " +
                 std::to_string(maxDepth) + " levels";
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace engine::detail
