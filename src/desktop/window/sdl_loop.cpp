#include <SDL.h>

#include <memory>
#include <optional>
#include <ostream>

#include "desktop/render/cairo_handles.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/host/standins.h"
#include "desktop/render/host_overlays.h"
#include "desktop/window/first_frame.h"
#include "desktop/window/frame_loop.h"
#include "desktop/window/frame_pacer.h"
#include "desktop/window/input_mapper.h"
#include "desktop/window/problem_report.h"
#include "desktop/window/redraw_tracker.h"
#include "desktop/window/render_driver.h"
#include "desktop/window/viewport.h"
#include "desktop/window/window_session.h"

namespace window {

namespace {
struct TextureRelease {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// Wakes the loop (an SDL event of the window's own) each time the picture
// decoder has a picture done, for as long as the loop runs.
class DecodedPictureWakeUp {
 public:
  explicit DecodedPictureWakeUp(render::PictureCache& pictures)
      : pictures_(pictures), eventType_(SDL_RegisterEvents(1)) {
    if (eventType_ == static_cast<std::uint32_t>(-1)) return;
    pictures_.SetOnDecoded([type = eventType_] {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    });
  }
  ~DecodedPictureWakeUp() { pictures_.SetOnDecoded(nullptr); }
  DecodedPictureWakeUp(const DecodedPictureWakeUp&) = delete;
  DecodedPictureWakeUp& operator=(const DecodedPictureWakeUp&) = delete;

  bool Is(const SDL_Event& event) const { return event.type == eventType_; }

 private:
  render::PictureCache& pictures_;
  std::uint32_t eventType_;
};

// The drawing target: a streaming texture as large as the window's
// output, drawn into in place (Cairo's ARGB32 is SDL's ARGB8888 on the
// machine's byte order), so that a frame is neither kept twice nor copied
// on its way to the screen.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, int width, int height)
      : width_(width),
        height_(height),
        texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)),
        view_(FitCanvas(width, height)) {}

  bool ok() const { return texture_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  const Viewport& view() const { return view_; }

  // Whether it could be drawn; a locked texture holds no earlier picture,
  // so every frame is drawn whole.
  bool Draw(render::FrameRenderer& renderer, desktop::Host& host, const render::OverlayScene& overlays,
            const render::PressedState& pressed) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return false;
    render::SurfacePtr surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width_, height_, pitch));
    const bool drawn = cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
    if (drawn) DrawWindowFrame(surface.get(), view_, renderer, host, overlays, pressed);
    surface.reset();
    SDL_UnlockTexture(texture_.get());
    return drawn;
  }

  // Takes a picture of its size drawn elsewhere.
  void Upload(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    SDL_UpdateTexture(texture_.get(), nullptr, cairo_image_surface_get_data(picture),
                      cairo_image_surface_get_stride(picture));
  }

  void Present(SDL_Renderer* renderer) {
    // The texture covers the whole output: nothing to clear first.
    SDL_RenderCopy(renderer, texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }

 private:
  int width_;
  int height_;
  std::unique_ptr<SDL_Texture, TextureRelease> texture_;
  Viewport view_;
};

// Output pixels per window coordinate (above 1 on high-density screens).
double PixelRatio(SDL_Window* window, SDL_Renderer* renderer) {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  return windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1;
}
}  // namespace

std::uint32_t PresentedFrame::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const SDL_Rect one{x, y, 1, 1};
  std::uint32_t pixel = 0;
  if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) != 0) return 0;
  return pixel;
}

int RunWindowed(desktop::Host& host, WindowSession& session, const WindowOptions& options, std::ostream& messages,
                render::PictureCache& pictures, std::optional<FirstFrame> first) {
  SDL_Window* window = session.window();
  SDL_Renderer* sdlRenderer = session.renderer();
  SDL_ShowWindow(window);

  engine::Runtime& runtime = host.runtime();
  render::FrameRenderer renderer(pictures);
  const DecodedPictureWakeUp wakeUp(pictures);
  // Whether a frame is on the screen, and whether the last one drawn went
  // without pictures still being decoded (and was not shown).
  bool shownOnce = false;
  bool awaitingPictures = false;
  const render::OverlaySources sources = render::OverlaySourcesOf(host);
  InputMapper input(runtime, sources, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  // The app's own copies (a saved package's path) reach the same clipboard.
  host.standIns().clipboard().sink = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
  RedrawTracker redraw;
  FramePacer pacer;
  std::unique_ptr<Canvas> canvas;
  double pixelRatio = 1;
  ProblemReport problemReport;

  const auto now = ClockOf(options.hooks);
  std::int64_t start = 0;
  std::uint64_t frames = 0;
  if (first) {
    // The loop goes on from the frame run ahead; its picture waits to be
    // put on the screen.
    start = first->start;
    pacer = first->pacer;
    redraw = std::move(first->redraw);
    frames = 1;
    problemReport.WriteNew(first->problems, messages);
  } else {
    start = now();
  }
  // Whether the canvas holds a whole picture not yet on the screen.
  bool presentDrawn = false;
  bool open = true;

  auto toCanvas = [&](int x, int y) { return canvas->view().ToCanvas(x * pixelRatio, y * pixelRatio); };
  auto handle = [&](const SDL_Event& event) {
    // A decoded picture is no input: it asks for a drawing, not a frame.
    if (wakeUp.Is(event)) return;
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            canvas.reset();
            redraw.Invalidate();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            redraw.Invalidate();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input.PointerCancel();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            runtime.SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            runtime.SetPaused(false);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && canvas) input.PointerDown(toCanvas(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) && canvas) input.PointerMove(toCanvas(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && canvas) input.PointerUp(toCanvas(event.button.x, event.button.y));
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) input.BackKey();
        break;
      default:
        break;
    }
    pacer.Wake();
  };

  while (open && !runtime.quitRequested()) {
    if (!canvas) {
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
      width = width > 0 ? width : 1;
      height = height > 0 ? height : 1;
      canvas = std::make_unique<Canvas>(sdlRenderer, width, height);
      if (!canvas->ok()) {
        messages << "cannot draw in the window: " << SDL_GetError() << std::endl;
        return 1;
      }
      if (first && first->picture && first->width == width && first->height == height) {
        canvas->Upload(first->picture.get());
        presentDrawn = true;
      } else {
        redraw.Invalidate();
      }
      first.reset();
      pixelRatio = PixelRatio(window, sdlRenderer);
    }
    const std::int64_t at = now() - start;
    // A frame drawn ahead goes on the screen before the next one runs.
    if (!presentDrawn && pacer.Due(at)) {
      runtime.RunFrame(at);
      ++frames;
      pacer.Ran(at, HasPendingWork(host));
      if (options.hooks.maxFrames != 0 && frames >= options.hooks.maxFrames) break;
      if (runtime.quitRequested()) break;
    }
    const render::OverlayScene overlays = render::ComposeOverlays(sources);
    const render::PressedState pressed = input.pressed();
    const bool changed = redraw.NeedsDraw(runtime.screenVersion(), overlays, pressed);
    if (changed || (awaitingPictures && !pictures.decoding())) {
      // A frame that replaces one on the screen may wait for its pictures;
      // the first is drawn whole at once.
      pictures.BeginFrame(now() - start, shownOnce);
      if (!canvas->Draw(renderer, host, overlays, pressed)) {
        messages << "cannot draw in the window: " << SDL_GetError() << std::endl;
        return 1;
      }
      awaitingPictures = pictures.frameIncomplete();
      presentDrawn = !awaitingPictures;
    }
    if (presentDrawn) {
      presentDrawn = false;
      canvas->Present(sdlRenderer);
      shownOnce = true;
      problemReport.WriteNew(renderer.problems(), messages);
      if (options.hooks.afterPresent) {
        const PresentedFrame frame{host, window, sdlRenderer, canvas->width(), canvas->height()};
        if (!options.hooks.afterPresent(frame)) break;
      }
    }
    pictures.ReleaseUnshown(now() - start);
    // Sleep until the next frame is due or input arrives.
    const std::int64_t waitMicros = pacer.WaitMicros(now() - start);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>((waitMicros + 999) / 1000))) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
  }
  return 0;
}

}  // namespace window
