#include "desktop/standins/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace standins {

namespace {

// Both ends of a pipe, closed with the object.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() {
    if (::pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
  }
  ~Pipe() {
    for (int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  void CloseWriteEnd() {
    if (ends[1] >= 0) ::close(ends[1]);
    ends[1] = -1;
  }
};

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The program's status once it has ended, looked at until the deadline; a
// program still running then is ended.
std::optional<int> EndedBy(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  while (true) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (ended < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      WaitFor(pid);
      return std::nullopt;
    }
    ::poll(nullptr, 0, 5);
  }
}

}  // namespace

std::optional<std::string> ProgramOutput(const std::vector<std::string>& argv, double timeoutSeconds,
                                         std::size_t maxBytes) {
  if (argv.empty() || argv.front().empty()) return std::nullopt;
  Pipe pipe;
  if (pipe.ends[0] < 0) return std::nullopt;

  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&spawn.actions, pipe.ends[1], 1);
  posix_spawn_file_actions_addopen(&spawn.actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, arguments.front(), &spawn.actions, nullptr, arguments.data(), environ) != 0) {
    return std::nullopt;
  }
  pipe.CloseWriteEnd();

  std::string output;
  bool complete = false;
  const std::chrono::steady_clock::time_point deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{pipe.ends[0], POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char piece[4096];
    const ssize_t got = ::read(pipe.ends[0], piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      complete = got == 0;
      break;
    }
    if (output.size() + static_cast<std::size_t>(got) > maxBytes) break;
    output.append(piece, static_cast<std::size_t>(got));
  }
  if (!complete) {
    // Past its time or its size: the question is ours to end.
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    return std::nullopt;
  }
  const std::optional<int> status = EndedBy(pid, deadline);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return output;
}

}  // namespace standins
