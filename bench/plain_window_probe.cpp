// The baseline of the window's start: a plain SDL window of the same size
// with SDL's default renderer, cleared and presented once. Reports
// "first_frame_ms" (from the start stamped by the driver, as window_probe
// does) and "rss_mib", its resident memory after that frame.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "probe_common.h"

int main() {
  const char* stamp = std::getenv("ADDONS_PROBE_SPAWN_NS");
  const std::int64_t spawned = stamp ? std::stoll(stamp) : bench_probe::MonotonicNanos();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "plain_window_probe: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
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
