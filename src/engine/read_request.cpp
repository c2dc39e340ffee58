#include "platform/engine/read_request.h"

#include <unistd.h>

#include <cerrno>

#include "engine/error_text.h"
#include "engine/file_faults.h"
#include "engine/source_file.h"

namespace engine {

namespace {

using Result = ReadRequest::Result;
using Outcome = ReadRequest::Outcome;

Outcome Failed(Result result, const std::string& reason, const std::string& path) {
  return Outcome{result, "Cannot read file: " + reason + ": " + path, {}};
}

// Reads the file whole (on the Reads lane's thread).
Outcome ReadWhole(const std::string& path, const detail::ReadFault& fault, const CancelToken& cancel) {
  detail::SourceFile source(path, fault);
  if (!source.problem().empty()) return Failed(Result::ConnectionError, source.problem(), path);

  Bytes bytes;
  bytes.resize(source.expected());
  auto brokeOff = [&](const std::string& why) {
    return Failed(Result::DataProcessingError, source.BrokeOff(why), path);
  };
  while (source.got() < source.expected()) {
    if (cancel.cancelled()) return Failed(Result::ConnectionError, "the request was dropped", path);
    const std::uint64_t chunk = source.Allowance(std::min<std::uint64_t>(source.expected() - source.got(), 1 << 20));
    if (chunk == 0) return Failed(Result::DataProcessingError, source.EndReason(), path);
    const ssize_t n = ::read(source.fd(), bytes.data() + source.got(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return brokeOff(detail::ErrorText(errno));
    }
    if (n == 0) return brokeOff("the file became shorter");
    source.Took(static_cast<std::uint64_t>(n));
  }
  // A file that grew while it was read is read to its end.
  std::uint8_t extra[65536];
  while (true) {
    const ssize_t n = ::read(source.fd(), extra, sizeof extra);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return brokeOff(detail::ErrorText(errno));
    if (n == 0) break;
    bytes.insert(bytes.end(), extra, extra + n);
    source.Took(static_cast<std::uint64_t>(n));
  }
  return Outcome{Result::Success, "", std::move(bytes)};
}

}  // namespace

std::unique_ptr<ReadRequest> ReadRequest::Get(std::string path) {
  return std::unique_ptr<ReadRequest>(new ReadRequest(std::move(path)));
}

ReadRequest::ReadRequest(std::string path) : path_(std::move(path)) {}

JobAwaiter ReadRequest::Send() {
  if (!job_) {
    job_ = BackgroundJob<Outcome>::Start(
        JobLane::Reads,
        [path = path_, fault = detail::ReadFaultFor(path_)](const CancelToken& cancel) {
          return ReadWhole(path, fault, cancel);
        },
        [this](BackgroundJob<Outcome>& job) {
          // A read that could not run (no thread for it, say) failed as a
          // read that cannot reach its file does.
          outcome_ = job.failed() ? Failed(Result::ConnectionError, job.error(), path_) : std::move(job.value());
        });
  }
  return job_->Wait();
}

const std::string& ReadRequest::path() const { return path_; }
bool ReadRequest::isDone() const { return outcome_.result != Result::InProgress; }
ReadRequest::Result ReadRequest::result() const { return outcome_.result; }
const std::string& ReadRequest::error() const { return outcome_.error; }
const Bytes& ReadRequest::data() const { return outcome_.data; }

}  // namespace engine
