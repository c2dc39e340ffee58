#include "desktop/window/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "engine/error_text.h"

extern char** environ;

namespace window {

namespace {
// Starts the program; the pid, or -1 with `problem` set.
pid_t Start(const std::vector<std::string>& command, const std::string& url, std::string* problem) {
  if (command.empty()) {
    *problem = "no opener program is set";
    return -1;
  }
  if (url.empty()) {
    *problem = "an empty address";
    return -1;
  }
  // An address that starts like an option would be read as one.
  if (url.front() == '-') {
    *problem = "refused the address " + url + ": it starts with '-'";
    return -1;
  }
  std::vector<std::string> args = command;
  args.push_back(url);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    *problem = "cannot start " + command.front() + ": " + engine::detail::ErrorText(error);
    return -1;
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

UrlOpener::UrlOpener(std::vector<std::string> command) : command_(std::move(command)) {}

std::string UrlOpener::Open(const std::string& url) const {
  std::string problem;
  const pid_t pid = Start(command_, url, &problem);
  if (pid < 0) return problem;
  std::thread([pid] { WaitFor(pid); }).detach();
  return {};
}

int UrlOpener::OpenAndWait(const std::string& url, std::string* problem) const {
  std::string why;
  const pid_t pid = Start(command_, url, &why);
  if (problem) *problem = why;
  if (pid < 0) return -1;
  return WaitFor(pid);
}

}  // namespace window
