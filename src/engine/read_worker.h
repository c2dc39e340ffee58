// The thread that carries out local reads, one at a time, off the main
// thread. The Runtime owns it; its destructor stops and joins the thread,
// and reads still queued then complete as discarded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/file_faults.h"
#include "engine/file_operation.h"
#include "platform/engine/read_request.h"

namespace engine {

struct ReadRequest::State : detail::FileOperation {
  std::string path;
  detail::ReadFault fault;

  // Written by the worker before `done` is set, read after.
  Result result = Result::InProgress;
  std::string error;
  Bytes data;

  void Complete(Result outcome, std::string text, Bytes bytes);
};

namespace detail {

class ReadWorker {
 public:
  ReadWorker() = default;
  ~ReadWorker();
  ReadWorker(const ReadWorker&) = delete;
  ReadWorker& operator=(const ReadWorker&) = delete;

  void Enqueue(std::shared_ptr<ReadRequest::State> state);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ReadRequest::State>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

// Reads the file whole into the state (on the worker thread).
void CarryOutRead(ReadRequest::State& state);

}  // namespace detail
}  // namespace engine
