// A program the test starts as a process of its own, with pipes to its
// standard input and output: for what several processes do at once.
//
//   ChildProcess writer({"unshare", "--pid", "--fork", kWriter, "hold", path});
//   const std::string line = writer.ReadLine();   // blocks until it writes
//   writer.CloseInput();
//   EXPECT_EQ(writer.Wait(), 0);
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts the program (looked up in PATH); throws std::runtime_error when
  // it cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();  // kills it if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void WriteLine(const std::string& line);
  // The next line it writes, without its newline; empty at its end.
  std::string ReadLine();
  void CloseInput();
  // Waits for it to end: its exit code, or -1 when a signal ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

// Whether `unshare` can start a process in a pid namespace of its own here
// (the option list to put before the program), or empty when it cannot.
std::vector<std::string> PidNamespaceLauncher();
