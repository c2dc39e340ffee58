#include "desktop/standins/opener_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <system_error>

extern char** environ;

namespace standins {

namespace {

int ExitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Owns the spawn attributes for the length of one start.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

ProgramLauncher::Launched ProgramLauncher::Start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty())
    throw std::system_error(ENOENT, std::generic_category(), "no program given");

  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  // The program must not read the player's terminal.
  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);

  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, arguments.front(), &spawn.actions, nullptr, arguments.data(), environ);
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + argv.front());

  auto promise = std::make_shared<std::promise<int>>();
  Launched launched{pid, promise->get_future().share()};
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread reaper([pid, promise, done] {
    int status = 0;
    pid_t result;
    do {
      result = ::waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    promise->set_value(result == pid ? ExitStatusOf(status) : -1);
    done->store(true);
  });

  std::lock_guard lock(mutex_);
  launched_.push_back(launched);
  reapers_.push_back({std::move(reaper), std::move(done)});
  // Join the reapers whose programs have ended, so that they do not pile up.
  for (auto it = reapers_.begin(); it != reapers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = reapers_.erase(it);
    } else {
      ++it;
    }
  }
  return launched;
}

std::vector<ProgramLauncher::Launched> ProgramLauncher::launched() const {
  std::lock_guard lock(mutex_);
  return launched_;
}

ProgramLauncher::~ProgramLauncher() {
  for (auto& reaper : reapers_) {
    if (reaper.done->load()) {
      reaper.thread.join();
    } else {
      // A program that is still running keeps its reaper; the reaper holds
      // nothing of this launcher.
      reaper.thread.detach();
    }
  }
}

}  // namespace standins
