// The desktop's clipboard: the window hands each text to SDL's clipboard
// through `sink`; without a window (scenarios, tests) the text is only
// recorded. Either way the trace line "clipboard TEXT".
#pragma once

#include <functional>
#include <string>

#include "platform/clipboard.h"

namespace standins {

class DesktopClipboard : public clipboard::Clipboard {
 public:
  // Puts the text on the system's clipboard; empty: there is none.
  std::function<bool(const std::string&)> sink;

  bool SetText(const std::string& text) override;

  // The last text put on it; empty before the first.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace standins
