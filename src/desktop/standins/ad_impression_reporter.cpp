#include "desktop/standins/ad_impression_reporter.h"

namespace standins {

ImpressionReporter::ImpressionReporter(std::function<void(const ads::ImpressionData&)> deliver)
    : deliver_(std::move(deliver)), thread_([this] { Run(); }) {}

ImpressionReporter::~ImpressionReporter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ImpressionReporter::Report(const ads::ImpressionData& data) {
  Job job;
  job.data = data;
  std::unique_lock lock(mutex_);
  queue_.push_back(&job);
  wake_.notify_all();
  finished_.wait(lock, [&] { return job.done; });
  if (job.failure) std::rethrow_exception(job.failure);
}

void ImpressionReporter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to deliver
    Job* job = queue_.front();
    queue_.pop_front();
    // Handlers run unlocked: they may take their own time and locks.
    lock.unlock();
    std::exception_ptr failure;
    try {
      deliver_(job->data);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    job->failure = failure;
    job->done = true;
    finished_.notify_all();
  }
}

}  // namespace standins
