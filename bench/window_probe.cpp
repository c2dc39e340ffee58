// Starts the player in its real window, as `addons` does, and reports on
// standard output ("name value" lines):
//   first_frame_ms  from the process's start (stamped by the driver in the
//                   ADDONS_PROBE_SPAWN_NS environment variable, on the
//                   monotonic clock) to the first frame presented
//   home_rss_mib    resident memory after the window has idled at home for
//                   IDLE_SECONDS (only with --home, which runs the app's
//                   clock 25 times faster until home is drawn, so that the
//                   splashes and the loading pass quickly, and at the real
//                   pace from there), with its parts home_anon_mib (the
//                   heap and other private memory), home_file_mib (mapped
//                   files: the program and its libraries) and
//                   home_shmem_mib (shared memory with the display)
//
//   window_probe ASSETS SCENES SETTINGS_FILE [--home [IDLE_SECONDS]]
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "desktop/host/host.h"
#include "desktop/host/standins.h"
#include "desktop/window/window.h"
#include "probe_common.h"

namespace {

bool AtHome(desktop::Host& host) {
  engine::Runtime& runtime = host.runtime();
  const auto* home = runtime.FindByPath("Canvas/s2");
  const auto* loading = runtime.FindByPath("Canvas/s1");
  return runtime.loadedScene() == 2 && home && home->activeInHierarchy() && loading && !loading->activeInHierarchy() &&
         host.standIns().ads().bannerVisible();
}

std::int64_t SpawnNanos() {
  const char* stamp = std::getenv("ADDONS_PROBE_SPAWN_NS");
  return stamp ? std::stoll(stamp) : bench_probe::MonotonicNanos();
}

// The app's clock in microseconds: `speed` times the real one, from a
// point on that the speed was last set (read and set on the loop's thread).
class ProbeClock {
 public:
  explicit ProbeClock(std::int64_t speed) : speed_(speed) {}
  std::int64_t Now() const { return baseMicros_ + (bench_probe::MonotonicNanos() - baseNanos_) / 1000 * speed_; }
  void SetSpeed(std::int64_t speed) {
    baseMicros_ = Now();
    baseNanos_ = bench_probe::MonotonicNanos();
    speed_ = speed;
  }

 private:
  std::int64_t speed_;
  std::int64_t baseMicros_ = 0;
  std::int64_t baseNanos_ = bench_probe::MonotonicNanos();
};

// Waits the idle time on a thread of its own while the window's loop
// sleeps as it would at home, reads the memory, then closes the window
// (an SDL quit event, as its close button sends).
class IdleMeasurement {
 public:
  void Start(std::chrono::seconds idle) {
    thread_ = std::thread([this, idle] {
      {
        std::unique_lock lock(mutex_);
        if (ended_.wait_for(lock, idle, [this] { return cancelled_; })) return;
      }
      rss_ = bench_probe::StatusMiB("VmRSS");
      anon_ = bench_probe::StatusMiB("RssAnon");
      file_ = bench_probe::StatusMiB("RssFile");
      shmem_ = bench_probe::StatusMiB("RssShmem");
      measured_ = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
  }
  ~IdleMeasurement() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    ended_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  bool started() const { return thread_.joinable(); }
  // Valid once the window's loop has ended.
  bool measured() const { return measured_; }
  void Print(std::ostream& out) const {
    out << "home_rss_mib " << rss_ << "\nhome_anon_mib " << anon_ << "\nhome_file_mib " << file_ << "\nhome_shmem_mib "
        << shmem_ << std::endl;
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool cancelled_ = false;
  std::atomic<bool> measured_ = false;
  double rss_ = -1, anon_ = -1, file_ = -1, shmem_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t spawned = SpawnNanos();
  if (argc < 4) {
    std::cerr << "usage: window_probe ASSETS SCENES SETTINGS_FILE [--home [IDLE_SECONDS]]\n";
    return 2;
  }
  const bool home = argc > 4 && std::string(argv[4]) == "--home";
  const std::chrono::seconds idle(home && argc > 5 ? std::stoi(argv[5]) : 30);
  window::WindowOptions options;
  options.assetsDir = argv[1];
  options.scenesDir = argv[2];
  options.configFile = argv[3];
  options.language = "en";
  options.scale = 1;
  ProbeClock clock(home ? 25 : 1);
  if (home) options.hooks.nowMicros = [&clock] { return clock.Now(); };
  bool first = true;
  IdleMeasurement measurement;
  options.hooks.afterPresent = [&](const window::PresentedFrame& frame) {
    if (first) {
      first = false;
      std::cout << "first_frame_ms " << (bench_probe::MonotonicNanos() - spawned) / 1e6 << std::endl;
      if (!home) return false;
    }
    if (!measurement.started() && AtHome(frame.host)) {
      clock.SetSpeed(1);
      measurement.Start(idle);
    }
    return true;
  };
  const int code = window::Run(options);
  if (home && measurement.measured()) measurement.Print(std::cout);
  return code != 0 ? code : (first || (home && !measurement.measured()) ? 1 : 0);
}
