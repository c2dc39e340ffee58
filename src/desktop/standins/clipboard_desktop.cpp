#include "desktop/standins/clipboard_desktop.h"

#include "engine/trace.h"

namespace standins {

bool DesktopClipboard::SetText(const std::string& text) {
  engine::trace::Emit("clipboard " + text);
  if (sink && !sink(text)) return false;
  text_ = text;
  return true;
}

}  // namespace standins
