#include "platform/engine/file_copy.h"

#include <stdexcept>

#include "engine/copy_worker.h"
#include "engine/runtime_state.h"

namespace engine {

std::unique_ptr<FileCopy> FileCopy::Get(std::string source, std::string target) {
  auto state = std::make_shared<State>();
  state->source = std::move(source);
  state->target = std::move(target);
  return std::unique_ptr<FileCopy>(new FileCopy(std::move(state)));
}

FileCopy::FileCopy(std::shared_ptr<State> state) : state_(std::move(state)) {}

FileCopy::~FileCopy() {
  state_->cancelled.store(true);
  // A finished copy that was not committed goes now, so that nothing of it
  // is left once its owner is gone; the worker may still hold the state a
  // moment longer.
  if (isDone()) state_->synced.reset();
}

FileCopy::SendAwaiter FileCopy::Send() {
  if (!state_->sent) {
    state_->sent = true;
    auto& runtime = detail::RequireState("FileCopy::Send");
    state_->fault = detail::ReadFaultFor(state_->source);
    state_->runtime = &runtime;
    state_->startFrame = runtime.frameIndex;
    runtime.pendingFileWork.push_back(state_);
    runtime.copies.Enqueue(state_);
  }
  return SendAwaiter{state_};
}

void FileCopy::SendAwaiter::await_suspend(Routine::Handle handle) const {
  detail::SuspendUntil(handle, [state = state] { return state->done.load(std::memory_order_acquire); });
}

const std::string& FileCopy::source() const { return state_->source; }
const std::string& FileCopy::target() const { return state_->target; }
bool FileCopy::isDone() const { return state_->done.load(std::memory_order_acquire); }

const std::string& FileCopy::stagedPath() const {
  static const std::string none;
  return isDone() && state_->synced ? state_->synced->temporaryPath() : none;
}

void FileCopy::Commit() {
  if (!isDone() || !state_->synced) throw std::logic_error("FileCopy::Commit: no whole copy to commit: " + target());
  auto file = std::move(state_->synced);
  file->Commit();  // on failure the temporary file goes with `file`
}

FileCopy::Result FileCopy::result() const { return isDone() ? state_->result : Result::InProgress; }

ReadRequest::Result FileCopy::readResult() const {
  return isDone() ? state_->readResult : ReadRequest::Result::InProgress;
}

const std::string& FileCopy::error() const {
  static const std::string none;
  return isDone() ? state_->error : none;
}

}  // namespace engine
