#include "automation/words.h"

#include "platform/engine/color.h"

namespace automation {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The length of a colour word (#RRGGBB or #RRGGBBAA) at `at`, or 0. A colour
// is a word of its own, not the start of a comment; the short forms #RGB and
// #RGBA are not, so that a comment such as "#bad case" stays a comment.
size_t ColourAt(std::string_view line, size_t at) {
  size_t end = at;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const size_t length = end - at;
  if (length != 7 && length != 9) return 0;
  return engine::ParseColor(line.substr(at, length)) ? length : 0;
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
