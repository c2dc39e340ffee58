#include "desktop/packages/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace packages {

void RunJobs(size_t count, unsigned threads, const std::function<void(size_t index, unsigned thread)>& job) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::exception_ptr error;
  auto work = [&](unsigned thread) {
    try {
      while (!failed.load(std::memory_order_relaxed)) {
        const size_t index = next.fetch_add(1, std::memory_order_relaxed);
        if (index >= count) break;
        job(index, thread);
      }
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!error) error = std::current_exception();
      failed.store(true, std::memory_order_relaxed);
    }
  };
  const unsigned wanted = static_cast<unsigned>(std::min<size_t>(std::max(1u, threads), std::max<size_t>(1, count)));
  std::vector<std::thread> helpers;
  helpers.reserve(wanted - 1);
  try {
    for (unsigned thread = 1; thread < wanted; ++thread) helpers.emplace_back(work, thread);
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones there are do the work.
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace packages
