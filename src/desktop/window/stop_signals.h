// SIGINT and SIGTERM as a request to stop the headless loop: while a
// StopSignals lives, either signal sets a flag instead of ending the
// process, so the app is taken down in order. The previous handlers come
// back when it goes.
#pragma once

#include <csignal>

namespace window {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  static bool requested();
  // For tests: as if a signal had arrived.
  static void Request();

 private:
  struct sigaction previousInt_;
  struct sigaction previousTerm_;
};

}  // namespace window
