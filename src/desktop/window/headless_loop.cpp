#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "desktop/window/frame_loop.h"
#include "desktop/window/frame_pacer.h"
#include "desktop/window/stop_signals.h"

namespace window {

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::function<std::int64_t()> ClockOf(const LoopHooks& hooks) {
  if (hooks.nowMicros) return hooks.nowMicros;
  return [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

bool HasPendingWork(desktop::Host& host) { return host.runtime().hasPendingWork(); }

namespace {
// Sleeps in short steps so that a stop signal ends the wait soon.
void RealWait(std::int64_t micros) {
  constexpr std::int64_t kStep = 50'000;
  while (micros > 0 && !StopSignals::requested()) {
    const std::int64_t step = micros < kStep ? micros : kStep;
    std::this_thread::sleep_for(std::chrono::microseconds(step));
    micros -= step;
  }
}
}  // namespace

int RunHeadless(desktop::Host& host, const LoopHooks& hooks, std::ostream& messages) {
  messages << kHeadlessMessage << std::endl;
  StopSignals signals;
  const auto now = ClockOf(hooks);
  const auto wait = hooks.waitMicros ? hooks.waitMicros : RealWait;
  const std::int64_t start = now();
  FramePacer pacer;
  std::uint64_t frames = 0;
  engine::Runtime& runtime = host.runtime();
  while (!StopSignals::requested() && !runtime.quitRequested()) {
    const std::int64_t at = now() - start;
    if (pacer.Due(at)) {
      runtime.RunFrame(at);
      ++frames;
      pacer.Ran(at, HasPendingWork(host));
      if (hooks.maxFrames != 0 && frames >= hooks.maxFrames) break;
      continue;
    }
    wait(pacer.WaitMicros(at));
  }
  if (StopSignals::requested()) messages << "interrupted: the app ends" << std::endl;
  return 0;
}

}  // namespace window
