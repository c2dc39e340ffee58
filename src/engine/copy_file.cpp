// The copy itself, on the copy worker's thread. The bytes go through the
// kernel (copy_file_range) in large steps, so that no part of the file
// passes through the process; where the kernel cannot copy between the two
// files, through one fixed buffer. Either way the memory used does not
// depend on the size of the file.
//
// The outcomes are those of a read followed by a write: a source that is
// not read whole is a failed read (with the read's own text) and writes
// nothing, also when the write had failed first; a write that fails after a
// whole read is a failed write; only a whole read and a whole write replace
// the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/copy_worker.h"
#include "engine/file_replacement.h"
#include "platform/engine/files.h"

namespace engine::detail {

namespace {

constexpr std::uint64_t kKernelStep = 16u << 20;  // between looks at a cancellation
constexpr std::size_t kBufferSize = 1u << 20;

using Result = FileCopy::Result;
using ReadResult = ReadRequest::Result;

// The reading half: the source's descriptor, how much of it has been read
// and the faults that apply to it.
class SourceReader {
 public:
  SourceReader(int fd, std::uint64_t expected, const ReadFault& fault) : fd_(fd), expected_(expected), fault_(fault) {}

  std::uint64_t got() const { return got_; }
  std::uint64_t expected() const { return expected_; }

  // At most `wanted` bytes may be taken next; 0 when a fault breaks the
  // read here. As with a read, a fault applies within the size the file
  // had at the start.
  std::uint64_t Allowance(std::uint64_t wanted) const {
    if (!fault_.breakAfter || got_ >= expected_) return wanted;
    return *fault_.breakAfter > got_ ? std::min(wanted, *fault_.breakAfter - got_) : 0;
  }
  void Took(std::uint64_t n) { got_ += n; }

  // "the read broke off after N of M bytes (WHY)"
  std::string BrokeOff(const std::string& why) const {
    return "the read broke off after " + std::to_string(got_) + " of " + std::to_string(expected_) + " bytes (" +
           why + ")";
  }
  // Why the read ends here: the file became shorter, or a fault.
  std::string EndReason() const {
    return Allowance(1) == 0 ? BrokeOff(std::strerror(EIO)) : BrokeOff("the file became shorter");
  }

  int fd() const { return fd_; }

 private:
  int fd_;
  std::uint64_t expected_;
  const ReadFault& fault_;
  std::uint64_t got_ = 0;
};

// The state of one copy: the two halves and the fixed buffer, made when
// the kernel cannot do the copy.
class Copier {
 public:
  Copier(FileCopy::State& state, SourceReader& reader) : state_(state), reader_(reader) {}

  void Run() {
    std::unique_ptr<FileReplacement> out;
    try {
      out = std::make_unique<FileReplacement>(state_.target, state_.runtime);
    } catch (const files::IoError& e) {
      return WriteFailedThenRead(e.what());
    }
    try {
      CopyAll(*out);
      if (state_.cancelled.load()) return Dropped();
      if (readError_) {
        out.reset();  // the temporary file goes; an earlier copy stays
        return ReadFailed(*readError_);
      }
      out->Sync();
    } catch (const files::IoError& e) {
      out.reset();
      if (readError_) return ReadFailed(*readError_);
      return WriteFailedThenRead(e.what());
    }
    // The main thread renames it over the target.
    state_.Complete(Result::Copied, ReadResult::Success, "", std::move(out));
  }

 private:
  // Copies until the source ends. A read that breaks off leaves readError_
  // set; a failed write throws IoError.
  void CopyAll(FileReplacement& out) {
    bool kernel = true;
    while (!readError_) {
      if (state_.cancelled.load()) return;
      // Past the size seen at the start the file may still grow: it is
      // copied to its end, as a read takes it.
      const std::uint64_t left = reader_.got() < reader_.expected() ? reader_.expected() - reader_.got() : kBufferSize;
      std::uint64_t step = reader_.Allowance(std::min(left, kKernelStep));
      if (step == 0) {
        readError_ = reader_.EndReason();
        return;
      }
      if (out.room() == 0) out.Fail(ENOSPC);
      step = std::min(step, out.room());
      if (kernel) {
        const ssize_t n = ::copy_file_range(reader_.fd(), nullptr, out.fd(), nullptr, step, 0);
        if (n > 0) {
          reader_.Took(static_cast<std::uint64_t>(n));
          out.Wrote(static_cast<std::uint64_t>(n));
          continue;
        }
        if (n == 0) {
          if (reader_.got() < reader_.expected()) readError_ = reader_.BrokeOff("the file became shorter");
          return;
        }
        if (errno == EINTR) continue;
        // The kernel cannot copy here (other file systems, old kernels) or
        // the step failed: the buffer takes over and tells a failed read
        // from a failed write.
        kernel = false;
        continue;
      }
      const ssize_t n = BufferedRead(step);
      if (n < 0) return;
      if (n == 0) {
        if (reader_.got() < reader_.expected()) readError_ = reader_.BrokeOff("the file became shorter");
        return;
      }
      reader_.Took(static_cast<std::uint64_t>(n));
      out.Write({buffer_.get(), static_cast<std::size_t>(n)});
    }
  }

  // Reads up to `step` bytes into the buffer; -1 with readError_ set when
  // the read failed.
  ssize_t BufferedRead(std::uint64_t step) {
    if (!buffer_) buffer_ = std::make_unique<std::uint8_t[]>(kBufferSize);
    while (true) {
      const ssize_t n = ::read(reader_.fd(), buffer_.get(), std::min<std::uint64_t>(step, kBufferSize));
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      readError_ = reader_.BrokeOff(std::strerror(errno));
      return -1;
    }
  }

  // The write failed: the rest of the source is still read, since a read
  // that does not complete is reported as such, whatever the write did.
  void WriteFailedThenRead(const std::string& writeError) {
    while (!readError_) {
      if (state_.cancelled.load()) return Dropped();
      const std::uint64_t step = reader_.Allowance(kBufferSize);
      if (step == 0) {
        readError_ = reader_.EndReason();
        break;
      }
      const ssize_t n = BufferedRead(step);
      if (n < 0) break;
      if (n == 0) {
        if (reader_.got() < reader_.expected()) readError_ = reader_.BrokeOff("the file became shorter");
        else break;
      }
      reader_.Took(static_cast<std::uint64_t>(n));
    }
    if (readError_) return ReadFailed(*readError_);
    state_.Complete(Result::WriteFailed, ReadResult::Success, writeError);
  }

  void ReadFailed(const std::string& reason) {
    state_.Complete(Result::ReadFailed, ReadResult::DataProcessingError,
                    "Cannot read file: " + reason + ": " + state_.source);
  }

  void Dropped() {
    state_.Complete(Result::ReadFailed, ReadResult::ConnectionError,
                    "Cannot read file: the request was dropped: " + state_.source);
  }

  FileCopy::State& state_;
  SourceReader& reader_;
  std::optional<std::string> readError_;
  std::unique_ptr<std::uint8_t[]> buffer_;
};

}  // namespace

void CarryOutCopy(FileCopy::State& state) {
  const std::string& path = state.source;
  auto fail = [&](const std::string& reason) {
    state.Complete(Result::ReadFailed, ReadResult::ConnectionError, "Cannot read file: " + reason + ": " + path);
  };
  if (state.cancelled.load()) return fail("the request was dropped");
  if (state.fault.permissionDenied) return fail(std::strerror(EACCES));

  // Looked at before opening: opening a pipe or a device could block.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return fail("Not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));

  SourceReader reader(fd, static_cast<std::uint64_t>(info.st_size), state.fault);
  Copier(state, reader).Run();
}

}  // namespace engine::detail
