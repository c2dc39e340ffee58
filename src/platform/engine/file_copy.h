// Copying a file into the app's storage without holding it in memory: the
// bytes go from the source to a temporary file beside the target in a
// fixed amount of memory, off the main thread, and the file is synced. The
// step function that sent the copy waits for it as it waits for a read,
// may look at the copy in its temporary file, and then has it take the
// target's place, also off the main thread.
//
//   auto copy = engine::FileCopy::Get(source, target);
//   co_await copy->Send();
//   if (copy->result() == engine::FileCopy::Result::Copied) {
//     ... copy->stagedPath() ...   // the whole copy, not yet the target
//     co_await copy->Commit();     // renames it over the target
//     if (!copy->committed()) ... copy->error() ...
//   }
//
// A copy that fails, that is never committed, or that its owner drops
// while it runs, leaves the target as it was (an earlier copy whole, or no
// file) and no temporary file behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/background_job.h"
#include "platform/engine/read_request.h"

namespace engine {

namespace detail {
class FileReplacement;
}

class FileCopy {
 public:
  enum class Result {
    InProgress,
    Copied,
    ReadFailed,   // the source could not be read whole: nothing was written
    WriteFailed,  // the source was read whole but the copy not written
  };

  // What a copy came to; `staged` holds the whole copy until it is
  // committed or dropped.
  struct Outcome {
    Result result = Result::InProgress;
    ReadRequest::Result readResult = ReadRequest::Result::InProgress;
    std::string error;
    std::shared_ptr<detail::FileReplacement> staged;
  };

  static std::unique_ptr<FileCopy> Get(std::string source, std::string target);
  // A whole copy never committed is removed, off the main thread.
  ~FileCopy();

  // Starts the copy (a job of the Copies lane); awaiting it resumes in the
  // frame that delivers it (on the virtual clock: exactly the next frame).
  JobAwaiter Send();

  // Once Copied: the synced temporary file that holds the whole copy,
  // beside the target; empty otherwise, and once Commit is called.
  const std::string& stagedPath() const;
  // Renames the copy over the target and syncs the folder, on the Copies
  // lane; awaiting it resumes once that is done. Then committed() is true,
  // or the result is WriteFailed with the reason in error(). Throws
  // std::logic_error when there is no copy to commit.
  JobAwaiter Commit();
  bool committed() const { return committed_; }

  const std::string& source() const { return source_; }
  const std::string& target() const { return target_; }
  bool isDone() const { return outcome_.result != Result::InProgress; }
  Result result() const { return outcome_.result; }
  // How the reading went, in the terms of a ReadRequest: Success unless the
  // result is ReadFailed; InProgress until the copy is done.
  ReadRequest::Result readResult() const { return outcome_.readResult; }
  // What went wrong, naming the path, in the words of a failed read
  // ("Cannot read file: ...") or of a failed write ("Cannot write file:
  // ..."); empty when the copy was made.
  const std::string& error() const { return outcome_.error; }

 private:
  FileCopy(std::string source, std::string target);

  std::string source_;
  std::string target_;
  Outcome outcome_;  // set in the frame that delivers the copy
  bool committed_ = false;
  std::unique_ptr<BackgroundJob<Outcome>> job_;
  std::unique_ptr<BackgroundJob<std::string>> commit_;
};

}  // namespace engine
