// One run of a scenario script: the host with its private folders, the
// virtual clock, the trace as it is written, and the tally of checks. The
// commands of the script act on the app through it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "automation/names.h"
#include "automation/private_folders.h"
#include "automation/trace_log.h"
#include "desktop/host/host.h"
#include "desktop/host/standins.h"

namespace automation {

struct SessionOptions {
  std::string scriptName;  // as FILE in messages
  std::string assetsDir;
  std::string scenesDir;
  std::string language = "en";
  std::string keepDir;
  desktop::Settings settings;
};

class Session {
 public:
  // Makes the folders and the host, and starts printing the trace to
  // `out`. Throws FolderError or desktop::SettingsError.
  Session(SessionOptions options, std::ostream& out);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads scene 0. Throws engine::SceneError.
  void Start();

  desktop::Host& host() { return *host_; }
  engine::Runtime& runtime() { return host_->runtime(); }
  desktop::StandIns& standIns() { return host_->standIns(); }
  const Names& names() const { return *names_; }
  TraceLog& trace() { return trace_; }
  const PrivateFolders& folders() const { return *folders_; }

  // Runs one frame of 10 ms; false (and no frame) once the app has quit.
  bool Frame();
  // The frame time at which `seconds` from now end, and the time of the
  // next frame, on the runtime's clock (the first frame runs at 0).
  std::int64_t EndAfter(double seconds) const;
  std::int64_t NextFrameMicros() const;
  // Runs frames until `seconds` of virtual time have passed.
  void Advance(double seconds);
  std::int64_t timeMicros() const { return timeMicros_.load(); }
  bool quit() const;

  // The line being run, for messages.
  void SetLine(int line) { line_ = line; }
  int line() const { return line_; }
  const std::string& scriptName() const { return options_.scriptName; }

  void Pass();
  // A failed check: "FILE:LINE: FAIL what".
  void Fail(const std::string& what);
  int passed() const { return passed_; }
  int failed() const { return failed_; }

  // Writes a line of the run's own output, in order with the trace.
  void Print(const std::string& line);

 private:
  void OnTrace(const std::string& line);

  SessionOptions options_;
  std::ostream& out_;
  std::mutex outMutex_;
  TraceLog trace_;
  std::atomic<std::int64_t> timeMicros_{0};
  std::unique_ptr<PrivateFolders> folders_;
  rx::Subscription traceSubscription_;
  std::unique_ptr<desktop::Host> host_;
  std::unique_ptr<Names> names_;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace automation
