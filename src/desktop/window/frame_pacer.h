// When the loop runs the next frame. While the app has work pending (a step
// function, deferred work, a read) frames run sixty times a second on the
// real clock; when nothing is pending the loop sleeps much longer, so that
// an idle app uses next to no processor time. Input wakes the loop at once
// and is followed by a frame straight away.
#pragma once

#include <algorithm>
#include <cstdint>

namespace window {

class FramePacer {
 public:
  static constexpr std::int64_t kFrameMicros = 16'667;
  static constexpr std::int64_t kIdleFrameMicros = 500'000;

  // Whether a frame is due at `now`.
  bool Due(std::int64_t now) const { return now >= nextAt_; }
  // A frame ran at `now`; `busy` says whether the app has work pending.
  void Ran(std::int64_t now, bool busy) { nextAt_ = now + (busy ? kFrameMicros : kIdleFrameMicros); }
  // Input arrived: the next frame runs at once.
  void Wake() { nextAt_ = 0; }
  // How long to wait at `now` for the next frame, at least zero.
  std::int64_t WaitMicros(std::int64_t now) const { return std::max<std::int64_t>(0, nextAt_ - now); }
  std::int64_t nextAt() const { return nextAt_; }

 private:
  std::int64_t nextAt_ = 0;
};

}  // namespace window
