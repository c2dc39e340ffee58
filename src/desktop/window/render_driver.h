// Which of SDL's renderers shows the window's frames. The frames are drawn
// by Cairo into memory; the renderer only puts the finished picture on the
// screen. SDL's accelerated renderer is the right one on a machine with a
// GPU. Where there is none, SDL would load a software GL driver (Mesa's
// llvmpipe) to stand in for one, both for its accelerated renderer and,
// on X11, behind the window surface of its software renderer: tens of MiB
// of memory and tens of milliseconds at start for nothing here. So on a
// machine without a GPU the window asks for the software renderer on a
// plain window surface.
#pragma once

#include <cstdint>
#include <string>

namespace window {

// Whether the kernel offers a GPU to draw with: a render node of the
// direct rendering manager under `driFolder`.
bool MachineHasGpu(const std::string& driFolder = "/dev/dri");

// Sets SDL up for the machine, before the window is made, and returns the
// flags for SDL_CreateRenderer. With a GPU SDL chooses; without, the
// software renderer, unless the user named a driver (SDL_RENDER_DRIVER) or
// asked for framebuffer acceleration (SDL_FRAMEBUFFER_ACCELERATION), whose
// choices the environment keeps.
std::uint32_t PrepareRenderer(bool hasGpu);

}  // namespace window
