// Work that runs off the main thread: reading, copying and writing files,
// installing add-ons. A job runs its work on the worker thread of its lane
// and hands the outcome back at a fixed point of a frame (after the
// updates, before the step functions resume), where its completion runs
// and a step function waiting on it may go on.
//
//   auto job = engine::BackgroundJob<Report>::Start(
//       engine::JobLane::Installs,
//       [path](const engine::CancelToken& cancel) { return Install(path, cancel); },
//       [self = engine::Handle<Panel>(this)](engine::BackgroundJob<Report>& done) {
//         if (Panel* panel = self.get()) panel->Show(done);
//       });
//   co_await job->Wait();           // or: wait for the completion
//   if (job->failed()) ... job->error() ... else ... job->value() ...
//
// The outcome is the work's value or an error: anything the work throws
// (a file error, a failed allocation, any exception at all) becomes the
// job's error text, and a job whose thread cannot be started fails at once
// with the reason. Dropping the job cancels it: its completion does not
// run, the work sees the cancellation through its token, and a value it
// still makes is released on the worker thread. A job whose owner need not
// wait for it goes to RunInBackground, which keeps it until it is done.
//
// A job is started, waited for and dropped on the main thread; its work
// runs on another thread: it may not touch screen objects or components,
// and it may not wait on the main thread. Jobs of one lane run one at a
// time in the order they were started; the lanes run side by side, so a
// large copy does not hold up a small read. On the virtual clock every job
// is waited for in the frame after the one that started it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/routine.h"

namespace engine {

enum class JobLane {
  Reads,     // local reads: small and many
  Copies,    // file copies and the commits of their targets
  Writes,    // small whole-file writes (a saved picture, a remembered answer)
  Installs,  // add-on installs into the game's folders
};
inline constexpr int kJobLaneCount = 4;

// What a job's work is given: whether the job was cancelled (its owner
// dropped it or called Cancel). Work that runs long looks at it between
// steps and stops early.
class CancelToken {
 public:
  explicit CancelToken(const std::atomic<bool>& flag) : flag_(&flag) {}
  bool cancelled() const noexcept { return flag_->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* flag_;
};

namespace detail {

// The part of a job that does not depend on the type of its value. The
// worker thread runs it and marks it finished; the main thread delivers it
// in a frame and then reads its outcome.
class JobCore {
 public:
  explicit JobCore(JobLane jobLane) noexcept : lane(jobLane) {}
  virtual ~JobCore() = default;
  JobCore(const JobCore&) = delete;
  JobCore& operator=(const JobCore&) = delete;

  const JobLane lane;

  // On the lane's thread: runs the work unless the job was cancelled first;
  // whatever the work throws becomes the job's error.
  void Execute() noexcept;
  // Ends a job that never ran (its thread could not be started).
  void Fail(std::string_view reason) noexcept;

  bool finished() const noexcept { return finished_.load(std::memory_order_acquire); }
  // Blocks until the job has finished (the virtual clock's wait).
  void WaitFinished() const;
  void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }

  // The owner is gone: cancels the job, drops its completion, and releases
  // a value already made on the lane's thread. Main thread.
  void Abandon() noexcept;

  // Main thread only: the frame that started the job, whether a frame has
  // delivered it, and what runs then.
  std::uint64_t sentFrame = 0;
  bool delivered = false;
  std::function<void()> completion;

  // Once finished.
  bool failed() const noexcept { return failed_; }
  const std::string& error() const noexcept;

 protected:
  // The work, on the lane's thread; it keeps the value it makes until
  // Publish moves it where the main thread reads it.
  virtual void Run(const CancelToken& token) = 0;
  virtual void Publish() noexcept = 0;
  // Destroys the work and a value that was not published (on the thread
  // that calls it).
  virtual void DropWork() noexcept = 0;
  virtual void DropUnpublished() noexcept = 0;
  // A published value, moved out to be released elsewhere; null for none.
  virtual std::shared_ptr<void> TakePublished() noexcept = 0;

 private:
  void Finish(bool failed, std::string error) noexcept;

  mutable std::mutex mutex_;
  mutable std::condition_variable finishedChanged_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  bool abandoned_ = false;  // under mutex_
  bool failed_ = false;
  std::string error_;
};

// Registers the job with the running runtime and queues it on its lane (or
// fails it at once). Throws std::logic_error when no runtime is running.
void Submit(const std::shared_ptr<JobCore>& job);
// Keeps `owner` (which owns the job) until the job has been delivered.
void KeepUntilDelivered(const std::shared_ptr<JobCore>& job, std::shared_ptr<void> owner);
// Releases `thing` on the lane's thread (a job like any other), or here
// when no runtime runs. Main thread.
void ReleaseOnLane(JobLane lane, std::shared_ptr<void> thing) noexcept;
// Logs the error of a job that has no completion to see it (none if empty).
void LogUnseenFailure(const std::string& error);

template <class T>
class JobState final : public JobCore {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  using Work = std::function<T(const CancelToken&)>;

  JobState(JobLane jobLane, Work work) : JobCore(jobLane), work_(std::move(work)) {}

  Value& value() { return *published_; }

 private:
  void Run(const CancelToken& token) override {
    if constexpr (std::is_void_v<T>) {
      work_(token);
      made_.emplace();
    } else {
      made_.emplace(work_(token));
    }
  }
  void Publish() noexcept override {
    if (made_) published_.emplace(std::move(*made_));
    made_.reset();
  }
  void DropWork() noexcept override { work_ = nullptr; }
  void DropUnpublished() noexcept override { made_.reset(); }
  std::shared_ptr<void> TakePublished() noexcept override {
    if (!published_) return nullptr;
    if constexpr (std::is_trivially_destructible_v<Value>) {
      return nullptr;
    } else {
      try {
        auto taken = std::make_shared<Value>(std::move(*published_));
        published_.reset();
        return taken;
      } catch (...) {
        return nullptr;  // no memory to move it: it goes with the job
      }
    }
  }

  Work work_;
  std::optional<Value> made_;       // the lane's thread, until published
  std::optional<Value> published_;  // the main thread, once finished
};

}  // namespace detail

// What `co_await job->Wait()` waits on: the frame that delivers the job.
struct JobAwaiter {
  std::shared_ptr<detail::JobCore> job;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

template <class T>
class BackgroundJob {
 public:
  using Work = std::function<T(const CancelToken&)>;
  using Completion = std::function<void(BackgroundJob&)>;

  // Starts the work on the lane's thread. The completion, if any, runs on
  // the main thread in the frame that delivers the job, while the job is
  // still held. Throws std::logic_error when no runtime is running.
  static std::unique_ptr<BackgroundJob> Start(JobLane lane, Work work, Completion onDone = {}) {
    if (!work) throw std::invalid_argument("BackgroundJob::Start: no work given");
    std::unique_ptr<BackgroundJob> job(new BackgroundJob(std::make_shared<State>(lane, std::move(work))));
    if (onDone) {
      job->state_->completion = [owner = job.get(), onDone = std::move(onDone)] { onDone(*owner); };
    }
    detail::Submit(job->state_);
    return job;
  }

  ~BackgroundJob() { state_->Abandon(); }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Resumes the waiting step function in the frame that delivers the job.
  JobAwaiter Wait() const { return JobAwaiter{state_}; }
  // Asks the work to stop; the job is still delivered, with what the work
  // made of it (a job that had not begun fails as cancelled).
  void Cancel() { state_->Cancel(); }

  // True from the frame that delivers the job on.
  bool isDone() const { return state_->delivered; }
  bool failed() const { return isDone() && state_->failed(); }
  // Why the job failed; empty unless it did.
  const std::string& error() const {
    static const std::string none;
    return failed() ? state_->error() : none;
  }
  // The work's value, once done without failing.
  template <class U = T>
  requires(!std::is_void_v<U>) U& value() {
    if (!isDone() || failed()) throw std::logic_error("BackgroundJob::value: the job has no value");
    return state_->value();
  }

 private:
  using State = detail::JobState<T>;
  explicit BackgroundJob(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// Starts a job that nobody holds: the runtime keeps it until it is
// delivered and its completion has run. A completion that reaches a
// component holds an engine::Handle to it. A failure without a completion
// to see it is logged at error level.
template <class T>
void RunInBackground(JobLane lane, typename BackgroundJob<T>::Work work,
                     typename BackgroundJob<T>::Completion onDone = {}) {
  if (!onDone) onDone = [](BackgroundJob<T>& job) { detail::LogUnseenFailure(job.error()); };
  std::shared_ptr<BackgroundJob<T>> job = BackgroundJob<T>::Start(lane, std::move(work), std::move(onDone));
  detail::KeepUntilDelivered(job->Wait().job, job);
}

}  // namespace engine
