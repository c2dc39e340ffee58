// Starts a program for the file opener without a shell: the arguments go to
// the program exactly as given, so no character of a file's path can change
// what runs. The opener never waits for the program; a thread of the
// launcher reaps it when it ends and keeps its exit status.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standins {

class ProgramLauncher {
 public:
  struct Launched {
    pid_t pid = 0;
    // The program's exit status once it has ended (128 + N when it was
    // ended by signal N).
    std::shared_future<int> exitStatus;
  };

  ProgramLauncher() = default;
  // Programs that are still running are left to run; their reapers are
  // let go and finish on their own.
  ~ProgramLauncher();
  ProgramLauncher(const ProgramLauncher&) = delete;
  ProgramLauncher& operator=(const ProgramLauncher&) = delete;

  // Starts argv[0] (looked up on PATH) with argv; throws std::system_error
  // when it cannot be started.
  Launched Start(const std::vector<std::string>& argv);

  // Every program started so far, in order.
  std::vector<Launched> launched() const;

 private:
  struct Reaper {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  mutable std::mutex mutex_;
  std::vector<Launched> launched_;
  std::vector<Reaper> reapers_;
};

}  // namespace standins
