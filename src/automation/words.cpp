#include "automation/words.h"

namespace automation {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of a colour word (#RRGGBB or #RRGGBBAA) at `at`, or 0. A colour
// is a word of its own, not the start of a comment.
size_t ColourAt(std::string_view line, size_t at) {
  for (size_t length : {9u, 7u}) {
    if (at + length > line.size()) continue;
    bool hex = true;
    for (size_t i = at + 1; i < at + length; ++i) hex = hex && IsHex(line[i]);
    if (hex && (at + length == line.size() || IsBlank(line[at + length]))) return length;
  }
  return 0;
}
}  // namespace

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') {
      size_t colour = ColourAt(line, i);
      if (colour == 0) break;
      words.push_back({std::string(line.substr(i, colour)), false});
      i += colour;
      continue;
    }
    Word word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size()) break;
          char escaped = line[i++];
          if (escaped != '"' && escaped != '\\') {
            throw SyntaxError(std::string("unknown escape \\") + escaped +
                              " in a quoted argument (only \\\" and \\\\ are escapes)");
          }
          word.text += escaped;
          continue;
        }
        word.text += c;
      }
      if (!closed) throw SyntaxError("a quoted argument is not closed");
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        throw SyntaxError("a blank must follow the closing quote of an argument");
      }
    } else {
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') throw SyntaxError("a quote may only start an argument: " + word.text + "\"");
        word.text += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string Quote(std::string_view text) {
  bool needsQuotes = text.empty();
  for (char c : text) needsQuotes = needsQuotes || IsBlank(c) || c == '#' || c == '"';
  if (!needsQuotes) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace automation
