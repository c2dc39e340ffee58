// The baseline of the window's start: a plain SDL window of the same size
// as the app's (540 x 960, scale 1), shown through the renderer the app
// chooses on this machine (render_driver.h), cleared and presented once. Reports
// "first_frame_ms" (from the start stamped by the driver, as window_probe
// does) and "rss_mib", its resident memory after that frame.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "desktop/window/render_driver.h"
#include "probe_common.h"

int main() {
  const char* stamp = std::getenv("ADDONS_PROBE_SPAWN_NS");
  const std::int64_t spawned = stamp ? std::stoll(stamp) : bench_probe::MonotonicNanos();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "plain_window_probe: " << SDL_GetError() << "\n";
    return 1;
  }
  const std::uint32_t flags = window::PrepareRenderer(window::MachineHasGpu());
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
  if (!renderer) {
    std::cerr << "plain_window_probe: " << SDL_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::cout << "first_frame_ms " << (bench_probe::MonotonicNanos() - spawned) / 1e6 << "\n";
  std::cout << "rss_mib " << bench_probe::StatusMiB("VmRSS") << "\n";
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
