// The player's runtime: owns the world of screen objects, loads scenes from
// the scene list, runs frames on a clock, queues deferred work and input,
// and answers the calls of platform/engine.h. Hosts (the window, the
// scenario runner, tests) create one Runtime and drive it.
//
// A frame, in order: deferred work that is due (Post, PostAt) and input
// that arrived since the last frame; Start for components that have not
// started; Update; the step functions that may resume; the end of the frame
// (deferred destroys, then a requested scene load).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/file_faults.h"
#include "platform/engine.h"

namespace engine {

struct RuntimeOptions {
  std::string dataPath;       // persistent data folder
  std::string assetsPath;     // streaming-assets folder
  std::string sceneListPath;  // scenes/scenes.json
  std::string language = "en";
  PlatformKind platform = PlatformKind::Android;
  std::string packageIdentifier = "com.quellmar.javaedition.addons";
  // The app's configuration, answered by engine::Setting.
  std::map<std::string, std::string> settings;
  // On the virtual clock a local read started in one frame is complete by
  // the routine phase of the next, so that runs are repeatable.
  bool deterministicReads = true;
};

// A scene file that cannot be loaded: what names the file, the object and
// the field, one line per problem.
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

class Runtime {
 public:
  static constexpr std::int64_t kVirtualFrameMicros = 10'000;

  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that platform/engine.h calls reach; one at a time.
  static Runtime* Current();

  const RuntimeOptions& options() const;
  Registry& registry();

  // Loads scene `number` at once (the app's start); throws SceneError.
  void LoadFirstScene(int number = 0);
  // Checks a scene file without touching the world: every problem found.
  std::vector<std::string> CheckSceneFile(const std::string& path) const;
  // The scene list: number -> scene file path as the list writes it.
  std::vector<std::pair<int, std::string>> sceneList() const;
  // The same with each path resolved against the list's folder, as the
  // scene loads read them.
  std::vector<std::pair<int, std::string>> sceneFiles() const;

  // Runs one frame whose time is `frameMicros` (at least the last one's).
  void RunFrame(std::int64_t frameMicros);
  // Runs frames of kVirtualFrameMicros until `seconds` have passed.
  void Advance(double seconds);
  std::int64_t timeMicros() const;
  std::uint64_t frameIndex() const;

  // The world: roots of the loaded scene, then the surviving roots.
  std::vector<GameObject*> roots() const;
  // An object by its path from a root ("Canvas/s2/Share").
  GameObject* FindByPath(const std::string& path) const;
  // Adds a root object to the loaded scene; it goes through the lifecycle
  // (tests build small worlds this way).
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  int loadedScene() const;

  // Work for the main thread: runs at the start of the next frame, or of
  // the first frame whose time is at least `atMicros`. Safe from any thread.
  void Post(std::function<void()> work);
  void PostAt(std::int64_t atMicros, std::function<void()> work);

  // Input for the next frame.
  void PressKey(input::Key key);
  // Delivers a drag on the object's DragHandler components now.
  void BeginDrag(GameObject* object, const PointerEventData& event);
  void Drag(GameObject* object, const PointerEventData& event);

  // The app goes to the background (true) or comes back (false).
  void SetPaused(bool paused);

  void SetLanguage(std::string language);
  void SetPlatform(PlatformKind platform);

  // What the app asked the host to do.
  std::function<void(const std::string& url)> onOpenUrl;
  bool quitRequested() const;

  // Moves whenever something that shows on screen changed.
  std::uint64_t screenVersion() const;

  // Whether coming frames have work: deferred work or a read is pending, a
  // step function runs, a component waits for its Start, or a scene load
  // is requested. A window that finds none may sleep until input arrives.
  bool hasPendingWork() const;

  // Faults of the file layer (see engine/file_faults.h); the remaining
  // free space goes down as writes use it.
  void SetFileFaults(FileFaults faults);
  FileFaults fileFaults() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
