#include "desktop/window/window.h"

#include <future>
#include <iostream>
#include <optional>
#include <sstream>

#include "desktop/render/picture_cache.h"
#include "desktop/render/world_painter.h"
#include "desktop/window/app_start.h"
#include "desktop/window/first_frame.h"
#include "desktop/window/frame_loop.h"
#include "desktop/window/url_opener.h"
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

  // The app starts (settings, scene checks, fonts) on a thread of its own
  // while SDL opens the window; when the window's size is known before SDL
  // is there, that thread also runs the app's first frame and draws it.
  // Nothing else touches the host or the pictures until it is done; the
  // window's thread writes nothing to `messages` meanwhile.
  const UrlOpener opener;
  std::ostringstream startMessages;
  std::optional<FirstFrame> first;
  std::future<std::unique_ptr<desktop::Host>> starting = std::async(std::launch::async, [&] {
    std::unique_ptr<desktop::Host> host = StartHost(options, startMessages, pictures);
    if (!host) return host;
    host->runtime().onOpenUrl = [&opener, &messages](const std::string& url) {
      if (std::string problem = opener.Open(DesktopAddress(url)); !problem.empty()) {
        messages << "cannot open " << url << ": " << problem << std::endl;
      }
    };
    pictures.Prefetch(render::PicturesDrawnBy(host->runtime().roots()));
    // A frame limit counts the loop's frames on the window's thread.
    if (options.scale > 0 && options.hooks.maxFrames == 0) {
      const WindowSize size = WindowSizeAt(options.scale);
      first = RunFirstFrame(*host, options.hooks, pictures, size.width, size.height);
    }
    return host;
  });
  std::ostringstream windowMessages;
  std::unique_ptr<WindowSession> session = OpenWindow(options, windowMessages);
  std::unique_ptr<desktop::Host> host = starting.get();
  messages << startMessages.str();
  if (!host) return 1;
  messages << windowMessages.str();
  if (session) {
    const int code = RunWindowed(*host, *session, options, messages, pictures, std::move(first));
    host->runtime().onOpenUrl = nullptr;
    return code;
  }
  // Headless, the app's addresses are not opened.
  host->runtime().onOpenUrl = nullptr;
  return RunHeadless(*host, options.hooks, messages);
}

}  // namespace window
