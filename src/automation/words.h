// Splits one line of a scenario script into its words: blanks separate
// words, `#` starts a comment, and a word with blanks or `#` is written in
// double quotes with \" and \\ as its only escapes. A colour written as a
// word of its own (#RRGGBB or #RRGGBBAA) is a word, not a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct Word {
  std::string text;
  bool quoted = false;
  friend bool operator==(const Word&, const Word&) = default;
};

// A line that cannot be split; what() says why.
class SyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of the line, without its comment. Throws SyntaxError.
std::vector<Word> SplitWords(std::string_view line);

// The word as a script would write it: quoted when it has to be.
std::string Quote(std::string_view text);

}  // namespace automation
