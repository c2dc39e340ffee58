// What the main thread knows of a file operation running on a worker
// thread (a read, a copy): when it was sent, and whether it is done. The
// runtime keeps the pending ones, so that on the virtual clock it can wait
// for each in the frame after the one that sent it, and so that a window
// knows work is pending.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine::detail {

struct FileOperation {
  std::uint64_t startFrame = 0;  // main thread only
  bool sent = false;             // main thread only
  // Set by the owner when it drops the operation; the worker gives up.
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};

  // Blocks until the worker has marked the operation done.
  void WaitDone() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return done.load(); });
  }

 protected:
  // The worker calls this once it has stored the outcome (under `mutex`).
  void MarkDoneLocked() { done.store(true, std::memory_order_release); }
  void NotifyDone() { finished.notify_all(); }

  std::mutex mutex;
  std::condition_variable finished;
};

}  // namespace engine::detail
