// The thread that carries out file copies, one at a time, off the main
// thread and apart from the reads, so that a large copy does not hold up a
// small read. The Runtime owns it; its destructor stops and joins the
// thread, and copies still queued then complete without writing.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/file_faults.h"
#include "engine/file_operation.h"
#include "engine/file_replacement.h"
#include "platform/engine/file_copy.h"

namespace engine {

struct FileCopy::State : detail::FileOperation {
  std::string source;
  std::string target;
  detail::ReadFault fault;
  // The runtime whose write faults apply; it outlives the worker.
  detail::RuntimeState* runtime = nullptr;

  // Written by the worker before `done` is set, read after.
  Result result = Result::InProgress;
  ReadRequest::Result readResult = ReadRequest::Result::InProgress;
  std::string error;
  // The whole source, synced in its temporary file, until the owner
  // commits it; it goes, with its file, when the state goes.
  std::unique_ptr<detail::FileReplacement> synced;

  void Complete(Result outcome, ReadRequest::Result readOutcome, std::string text,
                std::unique_ptr<detail::FileReplacement> file = nullptr);
};

namespace detail {

class CopyWorker {
 public:
  CopyWorker() = default;
  ~CopyWorker();
  CopyWorker(const CopyWorker&) = delete;
  CopyWorker& operator=(const CopyWorker&) = delete;

  void Enqueue(std::shared_ptr<FileCopy::State> state);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<FileCopy::State>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

// Copies the source to the target in a fixed amount of memory (on the
// worker thread) and completes the state with the outcome.
void CarryOutCopy(FileCopy::State& state);

}  // namespace detail
}  // namespace engine
