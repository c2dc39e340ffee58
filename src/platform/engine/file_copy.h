// Copying a file into the app's storage without holding it in memory: the
// bytes go from the source to a temporary file beside the target in a
// fixed amount of memory, off the main thread, and the file is synced. The
// step function that sent the copy waits for it as it waits for a read,
// may look at the copy in its temporary file, and then has it take the
// target's place.
//
//   auto copy = engine::FileCopy::Get(source, target);
//   co_await copy->Send();
//   if (copy->result() == engine::FileCopy::Result::Copied) {
//     ... copy->stagedPath() ...   // the whole copy, not yet the target
//     copy->Commit();              // renames it over the target
//   }
//
// A copy that fails, that is never committed, or that its owner drops
// while it runs, leaves the target as it was (an earlier copy whole, or no
// file) and no temporary file behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/read_request.h"
#include "platform/engine/routine.h"

namespace engine {

class FileCopy {
 public:
  enum class Result {
    InProgress,
    Copied,
    ReadFailed,   // the source could not be read whole: nothing was written
    WriteFailed,  // the source was read whole but the copy not written
  };

  struct State;

  static std::unique_ptr<FileCopy> Get(std::string source, std::string target);
  ~FileCopy();
  FileCopy(const FileCopy&) = delete;
  FileCopy& operator=(const FileCopy&) = delete;

  struct SendAwaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
  };
  // Starts the copy; awaiting it resumes on the first frame after it is
  // done (on the virtual clock: exactly the next frame).
  SendAwaiter Send();

  // Once Copied: the synced temporary file that holds the whole copy,
  // beside the target; empty otherwise, and after Commit.
  const std::string& stagedPath() const;
  // Renames the copy over the target (on the main thread: a rename does
  // not wait on the disk). Throws files::IoError when that fails, and
  // std::logic_error when there is no copy to commit.
  void Commit();

  const std::string& source() const;
  const std::string& target() const;
  bool isDone() const;
  Result result() const;
  // How the reading went, in the terms of a ReadRequest: Success unless the
  // result is ReadFailed; InProgress until the copy is done.
  ReadRequest::Result readResult() const;
  // What went wrong, naming the path, in the words of a failed read
  // ("Cannot read file: ...") or of a failed write ("Cannot write file:
  // ..."); empty when the copy was made.
  const std::string& error() const;

 private:
  explicit FileCopy(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace engine
