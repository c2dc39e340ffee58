// Hands an address the app asked to open (a store page, the privacy
// policy) to the desktop's opener, `xdg-open` unless told otherwise. The
// program is started directly, without a shell, with the address as its
// one argument, so nothing in the address can change what runs.
#pragma once

#include <string>
#include <vector>

namespace window {

class UrlOpener {
 public:
  explicit UrlOpener(std::vector<std::string> command = {"xdg-open"});

  // Starts the opener for `url` and returns at once; the finished program
  // is reaped in the background. Returns an empty text when it started,
  // otherwise what went wrong (also when the address is refused).
  std::string Open(const std::string& url) const;

  // Starts the opener and waits for it to end: its exit status, or -1 when
  // it could not start (`problem` says why).
  int OpenAndWait(const std::string& url, std::string* problem) const;

 private:
  std::vector<std::string> command_;
};

}  // namespace window
