#include "engine/runtime.h"

#include <stdexcept>

#include "engine/runtime_state.h"
#include "engine/scene_loader.h"
#include "engine/trace.h"
#include "platform/engine/log.h"

namespace engine {

namespace {
// Read by the worker threads too (the file layer's faults), while the
// runtime ends among others.
std::atomic<detail::RuntimeState*> current{nullptr};
std::atomic<std::uint64_t> screenChanges{0};

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string text;
  for (auto& problem : problems) {
    if (!text.empty()) text += '\n';
    text += problem;
  }
  return text.empty() ? std::string("scene error") : text;
}
}  // namespace

namespace detail {
RuntimeState* CurrentState() { return current.load(); }

RuntimeState& RequireState(const char* what) {
  RuntimeState* state = current.load();
  if (!state) throw std::logic_error(std::string(what) + ": no runtime is running");
  return *state;
}

World* CurrentWorld() {
  RuntimeState* state = current.load();
  return state ? &state->world : nullptr;
}

std::int64_t FrameTimeMicros() {
  RuntimeState* state = current.load();
  return state ? state->timeMicros : 0;
}
std::uint64_t FrameIndex() {
  RuntimeState* state = current.load();
  return state ? state->frameIndex : 0;
}

void MarkScreenChanged() { screenChanges.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

SceneError::SceneError(std::vector<std::string> problems)
    : std::runtime_error(JoinProblems(problems)), problems_(std::move(problems)) {}

struct Runtime::Impl : detail::RuntimeState {
  using detail::RuntimeState::RuntimeState;
};

Runtime::Runtime(RuntimeOptions options) {
  if (current) throw std::logic_error("Runtime: another runtime is running");
  impl_ = std::make_unique<Impl>(std::move(options));
  impl_->owner = this;
  impl_->language = impl_->options.language;
  impl_->platform = impl_->options.platform;
  current = impl_.get();
}

Runtime::~Runtime() {
  // The components go through OnDisable/OnDestroy while the runtime still
  // answers their calls; the read worker is joined after them.
  impl_->world.Clear();
  current = nullptr;
}

Runtime* Runtime::Current() {
  detail::RuntimeState* state = current.load();
  return state ? state->owner : nullptr;
}

const RuntimeOptions& Runtime::options() const { return impl_->options; }

Registry& Runtime::registry() { return TypeRegistry(); }

std::vector<std::pair<int, std::string>> Runtime::sceneList() const {
  std::vector<std::string> problems;
  auto list = detail::ReadSceneList(impl_->options.sceneListPath, problems);
  if (!problems.empty()) throw SceneError(problems);
  return {list.begin(), list.end()};
}

std::vector<std::pair<int, std::string>> Runtime::sceneFiles() const {
  auto list = sceneList();
  for (auto& [number, file] : list) file = detail::SceneFilePath(impl_->options.sceneListPath, file);
  return list;
}

std::vector<std::string> Runtime::CheckSceneFile(const std::string& path) const {
  std::vector<std::string> problems;
  detail::BuildScene(path, detail::SceneDisplayName(impl_->options.sceneListPath, path), TypeRegistry(), problems);
  return problems;
}

namespace {
// Builds scene `number` of the list; throws SceneError with every problem.
detail::SceneBuild BuildNumbered(const detail::RuntimeState& state, int number) {
  std::vector<std::string> problems;
  auto list = detail::ReadSceneList(state.options.sceneListPath, problems);
  if (!problems.empty()) throw SceneError(problems);
  auto entry = list.find(number);
  if (entry == list.end())
    throw SceneError({detail::SceneDisplayName(state.options.sceneListPath, state.options.sceneListPath) +
                      ": no scene number " + std::to_string(number)});
  const std::string path = detail::SceneFilePath(state.options.sceneListPath, entry->second);
  auto build = detail::BuildScene(path, detail::SceneDisplayName(state.options.sceneListPath, path), TypeRegistry(),
                                  problems);
  if (!build) throw SceneError(problems);
  return std::move(*build);
}

void CarryOutLoad(detail::RuntimeState& state, int number) {
  // The new scene is read and checked before anything of the current one
  // goes, so that a bad file leaves the app as it was.
  detail::SceneBuild build = BuildNumbered(state, number);
  state.world.DestroySceneObjects();
  for (auto& set : build.classWideSets) set();
  state.loadedScene = number;
  trace::Emit("scene load " + std::to_string(number));
  detail::MarkScreenChanged();
  state.world.AddSceneRoots(std::move(build.roots));
  // Objects that destroyed themselves while they woke go before any Start.
  state.world.ProcessDestroys();
}
}  // namespace

void Runtime::LoadFirstScene(int number) { CarryOutLoad(*impl_, number); }

namespace {
// Ends the frame on every way out of RunFrame, so that a fault that does
// escape it leaves a runtime that can run the next frame.
class FrameScope {
 public:
  explicit FrameScope(detail::RuntimeState& state) : state_(state) { state_.inFrame = true; }
  ~FrameScope() {
    {
      std::lock_guard lock(state_.inputMutex);
      state_.keysDown.clear();
    }
    state_.inFrame = false;
  }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  detail::RuntimeState& state_;
};
}  // namespace

void Runtime::RunFrame(std::int64_t frameMicros) {
  auto& state = *impl_;
  if (state.inFrame) throw std::logic_error("RunFrame: a frame is already running");
  if (state.frameIndex > 0 && frameMicros < state.timeMicros) frameMicros = state.timeMicros;
  const FrameScope frame(state);
  state.frameIndex += 1;
  state.timeMicros = frameMicros;

  // Deferred work that is due, then the input of this frame.
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state.postMutex);
    while (!state.posted.empty() && state.posted.begin()->first.first <= frameMicros) {
      due.push_back(std::move(state.posted.begin()->second));
      state.posted.erase(state.posted.begin());
    }
  }
  for (auto& work : due) {
    try {
      work();
    } catch (const std::exception& e) {
      log::Error(std::string("Exception in deferred work: ") + e.what());
    } catch (...) {
      log::Error("Exception in deferred work: unknown exception");
    }
  }
  {
    std::lock_guard lock(state.inputMutex);
    state.keysDown = std::move(state.keysPending);
    state.keysPending.clear();
  }

  state.world.RunStarts();
  state.world.RunUpdates();

  detail::DeliverJobs(state);
  state.world.RunRoutines(state.frameIndex);

  state.world.ProcessDestroys();
  if (auto scene = std::exchange(state.pendingScene, std::nullopt)) {
    try {
      CarryOutLoad(state, *scene);
    } catch (const SceneError& e) {
      for (auto& problem : e.problems()) log::Error("Scene " + std::to_string(*scene) + " not loaded: " + problem);
    } catch (const std::exception& e) {
      log::Error("Scene " + std::to_string(*scene) + " not loaded: " + e.what());
    }
  }
}

void Runtime::Advance(double seconds) {
  const auto span = static_cast<std::int64_t>(seconds * 1e6 + 0.5);
  const std::int64_t end = (impl_->frameIndex == 0 ? 0 : impl_->timeMicros) + span;
  while (true) {
    const std::int64_t next = impl_->frameIndex == 0 ? 0 : impl_->timeMicros + kVirtualFrameMicros;
    if (next > end) break;
    RunFrame(next);
  }
}

std::int64_t Runtime::timeMicros() const { return impl_->timeMicros; }
std::uint64_t Runtime::frameIndex() const { return impl_->frameIndex; }

std::vector<GameObject*> Runtime::roots() const { return impl_->world.roots(); }
GameObject* Runtime::FindByPath(const std::string& path) const { return impl_->world.FindByPath(path); }
GameObject* Runtime::AddRoot(std::unique_ptr<GameObject> root) {
  if (!root) throw std::invalid_argument("AddRoot: no object given");
  detail::MarkScreenChanged();
  return impl_->world.AddRoot(std::move(root));
}
int Runtime::loadedScene() const { return impl_->loadedScene; }

void Runtime::Post(std::function<void()> work) { PostAt(0, std::move(work)); }

void Runtime::PostAt(std::int64_t atMicros, std::function<void()> work) {
  std::lock_guard lock(impl_->postMutex);
  impl_->posted.emplace(std::make_pair(atMicros, impl_->postSequence++), std::move(work));
}

void Runtime::PressKey(input::Key key) {
  std::lock_guard lock(impl_->inputMutex);
  impl_->keysPending.insert(key);
}

namespace {
template <class F>
void ForEachDragHandler(GameObject* object, F&& deliver) {
  if (!object || !object->activeInHierarchy()) return;
  std::vector<Component*> components;
  for (auto& component : object->components()) components.push_back(component.get());
  for (Component* component : components) {
    if (auto* handler = dynamic_cast<DragHandler*>(component)) {
      detail::GuardedCall(component, "a drag handler", [&] { deliver(*handler); });
    }
  }
}
}  // namespace

void Runtime::BeginDrag(GameObject* object, const PointerEventData& event) {
  ForEachDragHandler(object, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
}

void Runtime::Drag(GameObject* object, const PointerEventData& event) {
  ForEachDragHandler(object, [&](DragHandler& handler) { handler.OnDrag(event); });
}

void Runtime::SetPaused(bool paused) {
  impl_->world.SendPause(paused);
}

void Runtime::SetLanguage(std::string language) { impl_->language = std::move(language); }
void Runtime::SetPlatform(PlatformKind platform) { impl_->platform = platform; }

bool Runtime::quitRequested() const { return impl_->quitRequested; }

std::uint64_t Runtime::screenVersion() const { return screenChanges.load(std::memory_order_relaxed); }

bool Runtime::hasPendingWork() const {
  {
    std::lock_guard lock(impl_->postMutex);
    if (!impl_->posted.empty()) return true;
  }
  return impl_->pendingScene.has_value() || !impl_->pendingJobs.empty() || impl_->world.HasWaitingWork();
}

void Runtime::SetFileFaults(FileFaults faults) {
  std::lock_guard lock(impl_->faultsMutex);
  impl_->faults = std::move(faults);
}

FileFaults Runtime::fileFaults() const {
  std::lock_guard lock(impl_->faultsMutex);
  return impl_->faults;
}

}  // namespace engine
