// What the bench probes share: the process's resident memory as the
// kernel counts it, and the monotonic clock the driver script stamps a
// process's start with, so that a probe can say how long it took since it
// was started.
#pragma once

#include <time.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace bench_probe {

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); -1 if absent.
inline double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return -1;
}

// CLOCK_MONOTONIC in nanoseconds, the clock of Python's time.monotonic_ns.
inline std::int64_t MonotonicNanos() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace bench_probe
