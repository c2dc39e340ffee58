// Starts the player in its real window, as `addons` does, and reports on
// standard output ("name value" lines):
//   first_frame_ms  from the process's start (stamped by the driver in the
//                   ADDONS_PROBE_SPAWN_NS environment variable, on the
//                   monotonic clock) to the first frame presented
//   home_rss_mib    resident memory once the home screen is drawn (only
//                   with --home, which runs the app's clock 25 times faster
//                   so that the splashes and the loading pass quickly)
//
//   window_probe ASSETS SCENES SETTINGS_FILE [--home]
#include <cstdlib>
#include <iostream>
#include <string>

#include "desktop/host/host.h"
#include "desktop/host/standins.h"
#include "desktop/window/window.h"
#include "probe_common.h"

namespace {

bool AtHome(desktop::Host& host) {
  engine::Runtime& runtime = host.runtime();
  const auto* home = runtime.FindByPath("Canvas/s2");
  const auto* loading = runtime.FindByPath("Canvas/s1");
  return runtime.loadedScene() == 2 && home && home->activeInHierarchy() && loading &&
         !loading->activeInHierarchy() && host.standIns().ads().bannerVisible();
}

std::int64_t SpawnNanos() {
  const char* stamp = std::getenv("ADDONS_PROBE_SPAWN_NS");
  return stamp ? std::stoll(stamp) : bench_probe::MonotonicNanos();
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t spawned = SpawnNanos();
  if (argc < 4) {
    std::cerr << "usage: window_probe ASSETS SCENES SETTINGS_FILE [--home]\n";
    return 2;
  }
  const bool home = argc > 4 && std::string(argv[4]) == "--home";
  window::WindowOptions options;
  options.assetsDir = argv[1];
  options.scenesDir = argv[2];
  options.configFile = argv[3];
  options.language = "en";
  options.scale = 1;
  if (home) {
    const std::int64_t start = bench_probe::MonotonicNanos();
    options.hooks.nowMicros = [start] { return (bench_probe::MonotonicNanos() - start) / 1000 * 25; };
  }
  bool first = true;
  double homeRss = -1;
  options.hooks.afterPresent = [&](const window::PresentedFrame& frame) {
    if (first) {
      first = false;
      std::cout << "first_frame_ms " << (bench_probe::MonotonicNanos() - spawned) / 1e6 << std::endl;
      if (!home) return false;
    }
    if (AtHome(frame.host)) {
      homeRss = bench_probe::StatusMiB("VmRSS");
      return false;
    }
    return true;
  };
  const int code = window::Run(options);
  if (home) std::cout << "home_rss_mib " << homeRss << std::endl;
  return code != 0 ? code : (first || (home && homeRss < 0) ? 1 : 0);
}
