// The system's clipboard: the app puts a text on it for the user to paste
// elsewhere, such as where a package that no app took was saved.
#pragma once

#include <string>

namespace clipboard {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be put on the clipboard.
  virtual bool SetText(const std::string& text) = 0;
};

Clipboard& Instance();
void Install(Clipboard* clipboard);

}  // namespace clipboard
