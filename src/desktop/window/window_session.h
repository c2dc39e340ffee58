// SDL opened for the player: the video subsystem, the window (made hidden,
// shown once the app has started, so that an app that cannot start never
// flashes a window) and the renderer that puts the frames on it
// (render_driver.h). Opening it is the slow part of SDL's start, so the
// window does it while the app starts on a thread of its own.
#pragma once

#include <SDL.h>

#include <iosfwd>
#include <memory>

#include "desktop/window/window.h"

namespace window {

class WindowSession {
 public:
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  friend std::unique_ptr<WindowSession> OpenWindow(const WindowOptions& options, std::ostream& messages);
  WindowSession() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The window's size in pixels at `scale` pixels per canvas unit.
struct WindowSize {
  int width;
  int height;
};
WindowSize WindowSizeAt(double scale);

// Initialises SDL's video and makes the window, hidden, at the options'
// scale (or as large as fits the screen), with its renderer. Null, with
// the reason written to `messages`, when there is no window to be had
// (the app then runs headless).
std::unique_ptr<WindowSession> OpenWindow(const WindowOptions& options, std::ostream& messages);

}  // namespace window
