#include "desktop/host/toml_nesting.h"

#include <vector>

namespace desktop {

namespace {

// Skips the string that starts at `i` (basic or literal, single- or
// multi-line); returns the index just past it, counting its newlines.
std::size_t SkipString(std::string_view text, std::size_t i, int& line) {
  const char quote = text[i];
  const bool multiline = text.substr(i, 3) == std::string(3, quote);
  const bool escapes = quote == '"';
  i += multiline ? 3 : 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      if (!multiline) return i;  // the parser reports the unclosed string
    }
    if (escapes && c == '\\') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++line;
      i += 2;
      continue;
    }
    if (c == quote && (!multiline || text.substr(i, 3) == std::string(3, quote))) {
      i += multiline ? 3 : 1;
      // A multi-line string may end in up to two more quotes of its own.
      while (multiline && i < text.size() && text[i] == quote) ++i;
      return i;
    }
    ++i;
  }
  return i;
}

}  // namespace

std::optional<std::string> TomlNestingProblem(std::string_view text, int maxDepth) {
  std::vector<char> open;  // the inline tables and arrays around the cursor
  bool inKey = true;       // reading a key (or a table header), not a value
  int keyParts = 1;
  int line = 1;
  auto tooDeep = [&]() -> std::optional<std::string> {
    return std::to_string(line) + ": keys and values nested deeper than " + std::to_string(maxDepth) + " levels";
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      if (open.empty()) {
        inKey = true;
        keyParts = 1;
      }
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      i = SkipString(text, i, line);
      continue;
    }
    if (inKey) {
      if (c == '.') {
        ++keyParts;
        if (static_cast<int>(open.size()) + keyParts > maxDepth) return tooDeep();
      } else if (c == '=') {
        inKey = false;
      }
      // A table header's brackets and the key's own characters need no
      // more than the dots between its parts.
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      open.push_back(c);
      if (static_cast<int>(open.size()) > maxDepth) return tooDeep();
      if (c == '{') {
        inKey = true;
        keyParts = 1;
      }
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',' && !open.empty() && open.back() == '{') {
      inKey = true;
      keyParts = 1;
    }
    ++i;
  }
  return std::nullopt;
}

}  // namespace desktop
