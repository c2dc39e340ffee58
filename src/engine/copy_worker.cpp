#include "engine/copy_worker.h"

namespace engine {

void FileCopy::State::Complete(Result outcome, ReadRequest::Result readOutcome, std::string text,
                               std::unique_ptr<detail::FileReplacement> file) {
  {
    std::lock_guard lock(mutex);
    result = outcome;
    readResult = readOutcome;
    error = std::move(text);
    synced = std::move(file);
    MarkDoneLocked();
  }
  NotifyDone();
}



namespace detail {

CopyWorker::~CopyWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& state : queue_)
    state->Complete(FileCopy::Result::ReadFailed, ReadRequest::Result::ConnectionError,
                    "Cannot read file: the app is ending: " + state->source);
}

void CopyWorker::Enqueue(std::shared_ptr<FileCopy::State> state) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(state));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void CopyWorker::Run() {
  while (true) {
    std::shared_ptr<FileCopy::State> state;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      state = std::move(queue_.front());
      queue_.pop_front();
    }
    CarryOutCopy(*state);
  }
}

}  // namespace detail
}  // namespace engine
