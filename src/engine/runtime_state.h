// The state of the running Runtime that the engine's free functions
// (platform/engine.h) and its other parts reach: one at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/file_faults.h"
#include "engine/job_lanes.h"
#include "engine/runtime.h"
#include "engine/world.h"

namespace engine::detail {

// A job that nobody holds (RunInBackground), kept until it is delivered.
struct KeptJob {
  std::shared_ptr<JobCore> job;
  std::shared_ptr<void> owner;
};

struct RuntimeState {
  explicit RuntimeState(RuntimeOptions opts) : options(std::move(opts)) {}

  RuntimeOptions options;
  Runtime* owner = nullptr;

  std::int64_t timeMicros = 0;
  std::uint64_t frameIndex = 0;  // 0 until the first frame runs
  bool inFrame = false;

  std::string language;
  PlatformKind platform = PlatformKind::Android;
  int loadedScene = -1;
  std::optional<int> pendingScene;
  bool quitRequested = false;

  std::mutex inputMutex;
  std::set<input::Key> keysPending;
  std::set<input::Key> keysDown;

  std::mutex postMutex;
  std::uint64_t postSequence = 0;
  std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> posted;

  std::mutex faultsMutex;
  FileFaults faults;

  // Background jobs started and not yet delivered by a frame, in the order
  // they were started, and the jobs the runtime holds for nobody. These
  // outlive the worker threads, so that a job nobody holds still runs when
  // the runtime ends.
  std::vector<std::weak_ptr<JobCore>> pendingJobs;
  std::vector<KeptJob> keptJobs;
  // The worker threads. Declared before the world: the world's components
  // may still drop jobs while they are destroyed, and the workers outlive
  // them. They are joined before the faults and options they use go.
  JobLanes lanes{*this};
  World world;
};

RuntimeState* CurrentState();
// The job phase of a frame: waits (on the virtual clock) and delivers.
void DeliverJobs(RuntimeState& runtime);
// The running state, or a logic_error naming the call that needed it.
RuntimeState& RequireState(const char* what);

}  // namespace engine::detail
