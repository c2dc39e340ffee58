// The copy itself, on the Copies lane's thread. The bytes go through the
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
#include "engine/copy_file.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "engine/error_text.h"
#include "engine/file_replacement.h"
#include "engine/source_file.h"
#include "platform/engine/files.h"

namespace engine::detail {

namespace {

constexpr std::uint64_t kKernelStep = 16u << 20;  // between looks at a cancellation
constexpr std::size_t kBufferSize = 1u << 20;

using Result = FileCopy::Result;
using ReadResult = ReadRequest::Result;

// The state of one copy: the two halves and the fixed buffer, made when
// the kernel cannot do the copy.
class Copier {
 public:
  Copier(const std::string& source, const std::string& target, RuntimeState* runtime, SourceFile& reader,
         const CancelToken& cancel)
      : source_(source), target_(target), runtime_(runtime), reader_(reader), cancel_(cancel) {}

  FileCopy::Outcome Run() {
    std::shared_ptr<FileReplacement> out;
    try {
      out = std::make_shared<FileReplacement>(target_, runtime_);
    } catch (const files::IoError& e) {
      return WriteFailedThenRead(e.what());
    }
    try {
      CopyAll(*out);
      if (cancel_.cancelled()) return Dropped();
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
    // The commit renames it over the target.
    return {Result::Copied, ReadResult::Success, "", std::move(out)};
  }

 private:
  // Copies until the source ends. A read that breaks off leaves readError_
  // set; a failed write throws IoError.
  void CopyAll(FileReplacement& out) {
    bool kernel = true;
    while (!readError_) {
      if (cancel_.cancelled()) return;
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
      readError_ = reader_.BrokeOff(ErrorText(errno));
      return -1;
    }
  }

  // The write failed: the rest of the source is still read, since a read
  // that does not complete is reported as such, whatever the write did.
  FileCopy::Outcome WriteFailedThenRead(const std::string& writeError) {
    while (!readError_) {
      if (cancel_.cancelled()) return Dropped();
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
    return {Result::WriteFailed, ReadResult::Success, writeError, nullptr};
  }

  FileCopy::Outcome ReadFailed(const std::string& reason) const {
    return {Result::ReadFailed, ReadResult::DataProcessingError, "Cannot read file: " + reason + ": " + source_,
            nullptr};
  }

  FileCopy::Outcome Dropped() const {
    return {Result::ReadFailed, ReadResult::ConnectionError, "Cannot read file: the request was dropped: " + source_,
            nullptr};
  }

  const std::string& source_;
  const std::string& target_;
  RuntimeState* runtime_;
  SourceFile& reader_;
  const CancelToken& cancel_;
  std::optional<std::string> readError_;
  std::unique_ptr<std::uint8_t[]> buffer_;
};

}  // namespace

FileCopy::Outcome CopyToStaging(const std::string& source, const std::string& target, const ReadFault& fault,
                                RuntimeState* runtime, const CancelToken& cancel) {
  SourceFile reader(source, fault);
  if (!reader.problem().empty())
    return {Result::ReadFailed, ReadResult::ConnectionError, "Cannot read file: " + reader.problem() + ": " + source,
            nullptr};
  return Copier(source, target, runtime, reader, cancel).Run();
}

}  // namespace engine::detail
