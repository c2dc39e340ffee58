#include "desktop/window/window_session.h"

#include <ostream>

#include "desktop/render/frame_renderer.h"
#include "desktop/window/render_driver.h"

namespace window {

namespace {
// Pixels per canvas unit: the requested scale, or as large as fits 90 % of
// the screen's usable height and width.
double ChooseScale(double requested) {
  if (requested > 0) return requested;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0.75;
  const double byHeight = usable.h * 0.9 / render::kCanvasHeight;
  const double byWidth = usable.w * 0.9 / render::kCanvasWidth;
  const double scale = byHeight < byWidth ? byHeight : byWidth;
  return scale > 0.25 ? scale : 0.25;
}
}  // namespace

WindowSize WindowSizeAt(double scale) {
  return {static_cast<int>(render::kCanvasWidth * scale + 0.5), static_cast<int>(render::kCanvasHeight * scale + 0.5)};
}

WindowSession::~WindowSession() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::unique_ptr<WindowSession> OpenWindow(const WindowOptions& options, std::ostream& messages) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    messages << "cannot open a window: " << SDL_GetError() << std::endl;
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<WindowSession> session(new WindowSession());
  const WindowSize size = WindowSizeAt(ChooseScale(options.scale));
  const std::uint32_t rendererFlags = PrepareRenderer(MachineHasGpu());
  session->window_ =
      SDL_CreateWindow("Java Edition Add-ons", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!session->window_) {
    messages << "cannot open a window: " << SDL_GetError() << std::endl;
    return nullptr;
  }
  session->renderer_ = SDL_CreateRenderer(session->window_, -1, rendererFlags);
  if (!session->renderer_) session->renderer_ = SDL_CreateRenderer(session->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!session->renderer_) {
    messages << "cannot draw in the window: " << SDL_GetError() << std::endl;
    return nullptr;
  }
  return session;
}

}  // namespace window
