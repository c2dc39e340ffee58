// The content-opener plugin: has the system open a file of the app's
// storage with the app registered for its type (Minecraft for .mcpack and
// .mcaddon). Nothing comes back: the app does not learn whether it opened.
//
// A path that is empty or names no file writes the error line
// "File does not exist at path or permission denied: " followed by the path,
// and opens nothing.
#pragma once

#include <string>

namespace content_opener {

class ContentOpener {
 public:
  virtual ~ContentOpener() = default;
  virtual void Open(const std::string& path) = 0;
};

ContentOpener& Instance();
void Install(ContentOpener* opener);

}  // namespace content_opener
