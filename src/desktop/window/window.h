// The player in a window: the app on a canvas of phone proportions (540 x
// 960 units, scaled to fit the screen), the mouse as the finger and Escape
// as the back key, the stand-ins' ads, consent form and share sheet drawn
// over it. Frames run on the real clock; the screen is drawn again only when
// something on it changed, and an idle app sleeps until the next frame that
// has work or the next input event. Without a display the app runs headless
// until interrupted.
//
// Before anything is shown the fonts and every picture of the scenes are
// checked: a missing one is a clear error on standard error and a non-zero
// exit, never a blank screen.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
namespace desktop {
class Host;
}

namespace window {

// A frame the window has just presented: the host that runs the app, the
// SDL window it is shown in with its renderer, and the size of the picture
// drawn into it, overlays included. Everything is valid only during the
// call.
struct PresentedFrame {
  desktop::Host& host;
  SDL_Window* window;
  SDL_Renderer* renderer;
  int width;
  int height;

  // The pixel at (x, y) of the presented picture as 0xAARRGGBB, read back
  // from the renderer (SDL's software renderer keeps the picture it
  // presented; an accelerated one need not); 0 outside it or when it
  // cannot be read.
  std::uint32_t PixelAt(int x, int y) const;
};

// Hooks that tests use to run the loop without a display and without real
// waiting; the defaults are the real clock and the real display.
struct LoopHooks {
  // Microseconds on a monotonic clock.
  std::function<std::int64_t()> nowMicros;
  // Waits this long (or until interrupted) in the headless loop.
  std::function<void(std::int64_t micros)> waitMicros;
  // Ends the loop after this many frames; 0: run until quit or interrupted.
  std::uint64_t maxFrames = 0;
  // Runs headless even when a display is there.
  bool forceHeadless = false;
  // Where messages go; standard error when null.
  std::ostream* messages = nullptr;
  // Called after each frame the window presents (never headless), so that
  // a test can look at what was drawn; returning false ends the loop as
  // closing the window does.
  std::function<bool(const PresentedFrame&)> afterPresent;
};

struct WindowOptions {
  std::string assetsDir;
  std::string scenesDir;   // the folder that holds scenes.json
  std::string configFile;  // empty: the default settings file, if any
  // The device language; empty: the environment's locale.
  std::string language;
  std::string dataDir;              // empty: from the settings
  std::string gameDir;              // the game's data folder; empty: from the settings, else looked for
  std::string platform = "android";  // android, editor-windows or desktop
  // Pixels per canvas unit; 0: as large as fits the screen.
  double scale = 0;
  LoopHooks hooks;
};

// Runs the app until the window is closed, the app quits or (headless) the
// process is interrupted. Returns the process's exit code: 0 after a normal
// end, 1 when the app cannot start (bad settings, a missing font or
// picture, a bad scene).
int Run(const WindowOptions& options);

}  // namespace window
