#include "desktop/window/render_driver.h"

#include <SDL.h>

#include <filesystem>

namespace window {

bool MachineHasGpu(const std::string& driFolder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(driFolder, error)) {
    // renderD128 and up: a device that can render, whether or not it also
    // drives a display.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

std::uint32_t PrepareRenderer(bool hasGpu) {
  if (hasGpu) return 0;
  // At normal priority: a value in the environment still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? 0 : SDL_RENDERER_SOFTWARE;
}

}  // namespace window
