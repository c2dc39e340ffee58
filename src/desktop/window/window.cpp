#include "desktop/window/window.h"

#include <future>
#include <iostream>
#include <sstream>

#include "desktop/render/picture_cache.h"
#include "desktop/render/world_painter.h"
#include "desktop/window/app_start.h"
#include "desktop/window/frame_loop.h"
#include "desktop/window/window_session.h"

namespace window {

int Run(const WindowOptions& options) {
  std::ostream& messages = options.hooks.messages ? *options.hooks.messages : std::cerr;
  // Checked at start, decoded as the screens draw them.
  render::PictureCache pictures(options.assetsDir);
  if (!DisplayNamed() || options.hooks.forceHeadless) {
    std::unique_ptr<desktop::Host> host = StartHost(options, messages, pictures);
    if (!host) return 1;
    return RunHeadless(*host, options.hooks, messages);
  }

  // The app starts (settings, scene checks, fonts, then the decoding of
  // its first screen's pictures) on a thread of its own while SDL opens
  // the window; nothing else touches the host or the pictures until then.
  std::ostringstream startMessages;
  std::future<std::unique_ptr<desktop::Host>> starting = std::async(std::launch::async, [&] {
    std::unique_ptr<desktop::Host> host = StartHost(options, startMessages, pictures);
    if (host) pictures.Prefetch(render::PicturesDrawnBy(host->runtime().roots()));
    return host;
  });
  std::ostringstream windowMessages;
  std::unique_ptr<WindowSession> session = OpenWindow(options, windowMessages);
  std::unique_ptr<desktop::Host> host = starting.get();
  messages << startMessages.str();
  if (!host) return 1;
  messages << windowMessages.str();
  if (session) return RunWindowed(*host, *session, options, messages, pictures);
  return RunHeadless(*host, options.hooks, messages);
}

}  // namespace window
