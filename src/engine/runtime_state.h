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
#include "engine/copy_worker.h"
#include "engine/read_worker.h"
#include "engine/runtime.h"
#include "engine/world.h"

namespace engine::detail {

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

  // Reads and copies sent and not yet seen done by a frame.
  std::vector<std::weak_ptr<FileOperation>> pendingFileWork;
  // Declared before the world: the world's components may still drop
  // requests while they are destroyed, and the workers outlive them. They
  // are joined before the faults and options they use go.
  ReadWorker reads;
  CopyWorker copies;
  World world;
};

RuntimeState* CurrentState();
// The running state, or a logic_error naming the call that needed it.
RuntimeState& RequireState(const char* what);

}  // namespace engine::detail
