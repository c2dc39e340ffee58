#include "platform/engine/background_job.h"

#include "engine/error_text.h"
#include "engine/job_lanes.h"
#include "engine/runtime_state.h"
#include "platform/engine/log.h"

namespace engine {

namespace detail {

namespace {
// A failure whose text could not be made (memory ran out while making it).
const std::string kUnknownFailure = "the job failed";

std::string Copy(std::string_view text) noexcept {
  try {
    return std::string(text);
  } catch (...) {
    return {};
  }
}
}  // namespace

void JobCore::Execute() noexcept {
  bool failed = false;
  std::string error;
  if (cancelled_.load(std::memory_order_relaxed)) {
    failed = true;
    error = Copy("the job was cancelled");
  } else {
    try {
      Run(CancelToken(cancelled_));
    } catch (...) {
      failed = true;
      error = ExceptionText(std::current_exception());
    }
  }
  // What the work holds goes here, on the lane's thread.
  DropWork();
  Finish(failed, std::move(error));
}

void JobCore::Fail(std::string_view reason) noexcept { Finish(true, Copy(reason)); }

void JobCore::Finish(bool failed, std::string error) noexcept {
  bool keep = false;
  {
    std::lock_guard lock(mutex_);
    keep = !abandoned_ && !failed;
    if (keep) Publish();
    failed_ = failed;
    error_ = std::move(error);
    finished_.store(true, std::memory_order_release);
  }
  finishedChanged_.notify_all();
  if (!keep) DropUnpublished();
}

void JobCore::WaitFinished() const {
  std::unique_lock lock(mutex_);
  finishedChanged_.wait(lock, [this] { return finished(); });
}

void JobCore::Abandon() noexcept {
  Cancel();
  completion = nullptr;
  bool wasFinished = false;
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    wasFinished = finished();
  }
  if (wasFinished) ReleaseOnLane(lane, TakePublished());
}

const std::string& JobCore::error() const noexcept { return failed_ && error_.empty() ? kUnknownFailure : error_; }

void Submit(const std::shared_ptr<JobCore>& job) {
  auto& runtime = RequireState("BackgroundJob::Start");
  job->sentFrame = runtime.frameIndex;
  runtime.pendingJobs.push_back(job);
  runtime.lanes.Queue(job);
}

void KeepUntilDelivered(const std::shared_ptr<JobCore>& job, std::shared_ptr<void> owner) {
  auto& runtime = RequireState("RunInBackground");
  runtime.keptJobs.push_back({job, std::move(owner)});
}

void ReleaseOnLane(JobLane lane, std::shared_ptr<void> thing) noexcept {
  if (!thing || !CurrentState()) return;  // `thing` goes here
  try {
    // A job like any other, so that the virtual clock waits for it too.
    Submit(std::make_shared<JobState<void>>(lane, [thing = std::move(thing)](const CancelToken&) {}));
  } catch (...) {
    // No memory for the job: `thing` goes here.
  }
}

void LogUnseenFailure(const std::string& error) {
  if (!error.empty()) log::Error("A background job failed: " + error);
}

void DeliverJobs(RuntimeState& runtime) {
  // On the virtual clock every job started before this frame is finished
  // now, so that what waits on it goes on in this frame.
  if (runtime.options.deterministicReads) {
    for (auto& weak : runtime.pendingJobs) {
      if (auto job = weak.lock(); job && job->sentFrame < runtime.frameIndex) job->WaitFinished();
    }
  }
  std::vector<std::shared_ptr<JobCore>> finished;
  std::erase_if(runtime.pendingJobs, [&finished](const std::weak_ptr<JobCore>& weak) {
    auto job = weak.lock();
    if (!job) return true;
    if (!job->finished()) return false;
    finished.push_back(std::move(job));
    return true;
  });
  for (auto& job : finished) {
    job->delivered = true;
    if (auto completion = std::exchange(job->completion, nullptr)) {
      try {
        completion();
      } catch (...) {
        log::Error("Exception in a background job's completion: " + ExceptionText(std::current_exception()));
      }
    }
  }
  std::erase_if(runtime.keptJobs, [](const KeptJob& kept) { return kept.job->delivered; });
}

}  // namespace detail

void JobAwaiter::await_suspend(Routine::Handle handle) const {
  detail::SuspendUntil(handle, [job = job] { return job->delivered; });
}

}  // namespace engine
