// The worker threads of the background jobs: one a lane, started when the
// lane gets its first job. The Runtime owns them. When it ends they finish
// what is queued (jobs whose owners are gone end at once, as cancelled) and
// are joined, so that a write nobody waits for is not lost.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/background_job.h"

namespace engine::detail {

struct RuntimeState;

class JobLanes {
 public:
  // `runtime` answers whether the start of a thread is to fail (a fault).
  explicit JobLanes(RuntimeState& runtime) : runtime_(runtime) {}
  ~JobLanes();
  JobLanes(const JobLanes&) = delete;
  JobLanes& operator=(const JobLanes&) = delete;

  // Queues the job on its lane; when the lane has no thread and none can
  // be started, the job fails at once with the reason. Any thread.
  void Queue(const std::shared_ptr<JobCore>& job) noexcept;

 private:
  struct Lane {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<JobCore>> queue;
    bool stopping = false;
    std::thread thread;
  };

  void StartThread(Lane& lane);
  static void Serve(Lane& lane) noexcept;

  RuntimeState& runtime_;
  std::array<Lane, kJobLaneCount> lanes_;
};

}  // namespace engine::detail
