// The loops that drive a started host on the real clock: headless (frames
// only, until quit, SIGINT or SIGTERM) and in an SDL window (frames, input,
// drawing when something changed).
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>

#include "desktop/host/host.h"
#include "desktop/render/picture_cache.h"
#include "desktop/window/first_frame.h"
#include "desktop/window/window.h"

namespace window {

class WindowSession;

// The message a start without a display prints.
inline constexpr const char* kHeadlessMessage =
    "no display: running headless; the app runs without a window until interrupted";

// Whether the environment names a display to open a window on.
bool DisplayNamed();

// The clock and the waiting of `hooks`, or the real ones.
std::function<std::int64_t()> ClockOf(const LoopHooks& hooks);

int RunHeadless(desktop::Host& host, const LoopHooks& hooks, std::ostream& messages);

// Runs the app in the opened window (window_session.h), drawing with
// `pictures` (whose facts the start checked), going on from `first` when
// the loop's first frame was run ahead (first_frame.h); returns the exit
// code. The app's addresses are opened by whoever set the runtime's
// onOpenUrl.
int RunWindowed(desktop::Host& host, WindowSession& session, const WindowOptions& options, std::ostream& messages,
                render::PictureCache& pictures, std::optional<FirstFrame> first);

// Whether the app has work that needs frames soon.
bool HasPendingWork(desktop::Host& host);

}  // namespace window
