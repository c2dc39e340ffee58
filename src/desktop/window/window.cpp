#include "desktop/window/window.h"

#include <iostream>

#include "desktop/render/picture_cache.h"
#include "desktop/window/app_start.h"
#include "desktop/window/frame_loop.h"

namespace window {

int Run(const WindowOptions& options) {
  std::ostream& messages = options.hooks.messages ? *options.hooks.messages : std::cerr;
  // Decoded once by the start check and kept for the drawing.
  render::PictureCache pictures(options.assetsDir);
  std::unique_ptr<desktop::Host> host = StartHost(options, messages, pictures);
  if (!host) return 1;
  if (auto code = RunWindowed(*host, options, messages, pictures)) return *code;
  return RunHeadless(*host, options.hooks, messages);
}

}  // namespace window
