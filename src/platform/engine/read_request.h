// The engine's web request on a local path: a file read that runs off the
// main thread while the step function that sent it waits.
//
//   auto request = engine::ReadRequest::Get(path);
//   co_await request->Send();
//   if (request->result() == engine::ReadRequest::Result::Success) ...
//
// The request is released when its owner drops it, also while the read is
// still running; a read that completes after that is discarded.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/core.h"
#include "platform/engine/routine.h"

namespace engine {

class ReadRequest {
 public:
  enum class Result {
    InProgress,
    Success,
    ConnectionError,      // no such file, not a file, no permission
    ProtocolError,        // the source answered with an error of its own
    DataProcessingError,  // the read broke off part-way
  };

  struct State;

  static std::unique_ptr<ReadRequest> Get(std::string path);
  ~ReadRequest();
  ReadRequest(const ReadRequest&) = delete;
  ReadRequest& operator=(const ReadRequest&) = delete;

  struct SendAwaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
  };
  // Starts the read; awaiting it resumes on the first frame after it is done.
  SendAwaiter Send();

  const std::string& path() const;
  bool isDone() const;
  Result result() const;
  // What went wrong, naming the path; empty on success.
  const std::string& error() const;
  // The bytes received; the request keeps them, no copy is made.
  const Bytes& data() const;

 private:
  explicit ReadRequest(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace engine
