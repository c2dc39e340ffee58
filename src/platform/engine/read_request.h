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

#include "platform/engine/background_job.h"
#include "platform/engine/core.h"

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

  // What a read came to.
  struct Outcome {
    Result result = Result::InProgress;
    std::string error;
    Bytes data;
  };

  static std::unique_ptr<ReadRequest> Get(std::string path);

  // Starts the read (a job of the Reads lane); awaiting it resumes in the
  // frame that delivers it.
  JobAwaiter Send();

  const std::string& path() const;
  bool isDone() const;
  Result result() const;
  // What went wrong, naming the path; empty on success.
  const std::string& error() const;
  // The bytes received; the request keeps them, no copy is made.
  const Bytes& data() const;

 private:
  explicit ReadRequest(std::string path);
  std::string path_;
  Outcome outcome_;  // set in the frame that delivers the read
  std::unique_ptr<BackgroundJob<Outcome>> job_;
};

}  // namespace engine
