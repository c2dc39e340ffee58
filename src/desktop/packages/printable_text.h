// Text that came from outside (a package's names and texts, an entry's
// name, a file name given on the command line) made safe to print on a
// terminal or draw on screen: control characters (C0, DEL, C1), the
// characters that reorder or hide text (bidirectional overrides and
// isolates, zero-width marks) and every byte that is not part of valid
// UTF-8 become U+FFFD, so that no escape sequence reaches a terminal and
// no line can pass for another.
#pragma once

#include <string>
#include <string_view>

namespace packages {

std::string Printable(std::string_view text);

}  // namespace packages
