#include "desktop/window/window.h"

#include <iostream>

#include "desktop/window/app_start.h"
#include "desktop/window/frame_loop.h"

namespace window {

int Run(const WindowOptions& options) {
  std::ostream& messages = options.hooks.messages ? *options.hooks.messages : std::cerr;
  std::unique_ptr<desktop::Host> host = StartHost(options, messages);
  if (!host) return 1;
  if (auto code = RunWindowed(*host, options, messages)) return *code;
  return RunHeadless(*host, options.hooks, messages);
}

}  // namespace window
