#include "platform/engine/read_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/read_worker.h"
#include "engine/runtime_state.h"

namespace engine {

void ReadRequest::State::Complete(Result outcome, std::string text, Bytes bytes) {
  {
    std::lock_guard lock(mutex);
    if (cancelled.load()) {
      // Nobody is left to look at the bytes.
      bytes.clear();
      bytes.shrink_to_fit();
    }
    result = outcome;
    error = std::move(text);
    data = std::move(bytes);
    MarkDoneLocked();
  }
  NotifyDone();
}

namespace detail {

ReadWorker::~ReadWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& state : queue_) state->Complete(ReadRequest::Result::ConnectionError, "Cannot read file: the app is ending: " + state->path, {});
}

void ReadWorker::Enqueue(std::shared_ptr<ReadRequest::State> state) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(state));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void ReadWorker::Run() {
  while (true) {
    std::shared_ptr<ReadRequest::State> state;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      state = std::move(queue_.front());
      queue_.pop_front();
    }
    if (state->cancelled.load()) {
      state->Complete(ReadRequest::Result::ConnectionError, "Cannot read file: the request was dropped: " + state->path, {});
      continue;
    }
    CarryOutRead(*state);
  }
}

void CarryOutRead(ReadRequest::State& state) {
  using Result = ReadRequest::Result;
  const std::string& path = state.path;
  auto fail = [&](Result result, const std::string& reason) {
    state.Complete(result, "Cannot read file: " + reason + ": " + path, {});
  };
  if (state.fault.permissionDenied) return fail(Result::ConnectionError, std::strerror(EACCES));

  // Looked at before opening: opening a pipe or a device could block.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(Result::ConnectionError, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(Result::ConnectionError, std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return fail(Result::ConnectionError, "Not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(Result::ConnectionError, std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0) return fail(Result::ConnectionError, std::strerror(errno));

  const auto expected = static_cast<std::uint64_t>(info.st_size);
  Bytes bytes;
  bytes.resize(expected);
  std::uint64_t got = 0;
  auto brokeOff = [&](const std::string& why) {
    fail(Result::DataProcessingError,
         "the read broke off after " + std::to_string(got) + " of " + std::to_string(expected) + " bytes (" + why + ")");
  };
  while (got < expected) {
    if (state.cancelled.load()) return fail(Result::ConnectionError, "the request was dropped");
    std::uint64_t chunk = std::min<std::uint64_t>(expected - got, 1 << 20);
    if (state.fault.breakAfter) {
      if (got >= *state.fault.breakAfter) return brokeOff(std::strerror(EIO));
      chunk = std::min(chunk, *state.fault.breakAfter - got);
    }
    const ssize_t n = ::read(fd, bytes.data() + got, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return brokeOff(std::strerror(errno));
    }
    if (n == 0) return brokeOff("the file became shorter");
    got += static_cast<std::uint64_t>(n);
  }
  // A file that grew while it was read is read to its end.
  std::uint8_t extra[65536];
  while (true) {
    const ssize_t n = ::read(fd, extra, sizeof extra);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return brokeOff(std::strerror(errno));
    if (n == 0) break;
    bytes.insert(bytes.end(), extra, extra + n);
    got += static_cast<std::uint64_t>(n);
  }
  state.Complete(Result::Success, "", std::move(bytes));
}

}  // namespace detail

std::unique_ptr<ReadRequest> ReadRequest::Get(std::string path) {
  auto state = std::make_shared<State>();
  state->path = std::move(path);
  return std::unique_ptr<ReadRequest>(new ReadRequest(std::move(state)));
}

ReadRequest::ReadRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

ReadRequest::~ReadRequest() { state_->cancelled.store(true); }

ReadRequest::SendAwaiter ReadRequest::Send() {
  if (!state_->sent) {
    state_->sent = true;
    auto& runtime = detail::RequireState("ReadRequest::Send");
    state_->fault = detail::ReadFaultFor(state_->path);
    state_->startFrame = runtime.frameIndex;
    runtime.pendingFileWork.push_back(state_);
    runtime.reads.Enqueue(state_);
  }
  return SendAwaiter{state_};
}

void ReadRequest::SendAwaiter::await_suspend(Routine::Handle handle) const {
  detail::SuspendUntil(handle, [state = state] { return state->done.load(std::memory_order_acquire); });
}

const std::string& ReadRequest::path() const { return state_->path; }
bool ReadRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }

ReadRequest::Result ReadRequest::result() const { return isDone() ? state_->result : Result::InProgress; }

const std::string& ReadRequest::error() const {
  static const std::string none;
  return isDone() ? state_->error : none;
}

const Bytes& ReadRequest::data() const {
  static const Bytes none;
  return isDone() ? state_->data : none;
}

}  // namespace engine
