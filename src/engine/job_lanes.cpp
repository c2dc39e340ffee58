#include "engine/job_lanes.h"

#include <cerrno>
#include <system_error>

#include "engine/error_text.h"
#include "engine/runtime_state.h"

namespace engine::detail {

JobLanes::~JobLanes() {
  for (Lane& lane : lanes_) {
    {
      std::lock_guard lock(lane.mutex);
      lane.stopping = true;
    }
    lane.wake.notify_all();
    if (lane.thread.joinable()) lane.thread.join();
    // Jobs queued on a lane whose thread never started, or queued by
    // another lane's job after this one stopped.
    for (auto& job : lane.queue) job->Fail("the app is ending");
    lane.queue.clear();
  }
}

void JobLanes::StartThread(Lane& lane) {
  bool refused = false;
  {
    std::lock_guard lock(runtime_.faultsMutex);
    refused = runtime_.faults.workerThreadsFail;
  }
  // The same error std::thread raises when the system has no thread left.
  if (refused) throw std::system_error(EAGAIN, std::generic_category());
  lane.thread = std::thread([&lane] { Serve(lane); });
}

namespace {
// Why a thread could not be started; empty when even that text cannot be
// made.
std::string StartFailure(std::exception_ptr exception) noexcept {
  try {
    try {
      std::rethrow_exception(exception);
    } catch (const std::system_error& e) {
      return "cannot start a worker thread: " + ErrorText(e.code().value());
    } catch (...) {
      return "cannot start a worker thread: " + ExceptionText(std::current_exception());
    }
  } catch (...) {
    return {};
  }
}
}  // namespace

void JobLanes::Queue(const std::shared_ptr<JobCore>& job) noexcept {
  Lane& lane = lanes_[static_cast<std::size_t>(job->lane)];
  std::exception_ptr refused;
  bool ending = false;
  {
    std::lock_guard lock(lane.mutex);
    if (lane.stopping && !lane.thread.joinable()) {
      ending = true;
    } else {
      try {
        if (!lane.thread.joinable()) StartThread(lane);
        lane.queue.push_back(job);
      } catch (...) {
        refused = std::current_exception();
      }
    }
  }
  if (ending) return job->Fail("the app is ending");
  if (refused) return job->Fail(StartFailure(refused));
  lane.wake.notify_one();
}

void JobLanes::Serve(Lane& lane) noexcept {
  while (true) {
    std::shared_ptr<JobCore> job;
    {
      std::unique_lock lock(lane.mutex);
      lane.wake.wait(lock, [&lane] { return lane.stopping || !lane.queue.empty(); });
      // When the runtime ends, what is queued still runs.
      if (lane.queue.empty()) return;
      job = std::move(lane.queue.front());
      lane.queue.pop_front();
    }
    job->Execute();
  }
}

}  // namespace engine::detail
