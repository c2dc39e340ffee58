// The world of screen objects behind GameObject and Component: the scene's
// roots and the roots that survive scene loads, the lifecycle callbacks, the
// runs of step functions and the deferred destroys.
//
// Objects and components are only ever freed at fixed points of the frame
// (the end-of-frame destroys, a scene load, Clear), so that raw pointers
// taken during one phase stay valid for the whole phase.
//
// The components in tree order, and the lists of those waiting for their
// Start and of those that have started, are kept between frames and built
// again only after the tree or a component's state changed: a frame in
// which nothing changes walks no list it has to build and allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine::detail {

// One run of a step function on a component.
struct RoutineSlot {
  Routine::Handle handle;
  Component* owner = nullptr;
  bool running = false;  // its frame is executing now: never destroy it then
  bool ended = false;
};

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Adds a root to the loaded scene and runs Awake/OnEnable for what is
  // active in it.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  // Adds the roots of a newly loaded scene: all of them are in the world
  // before the first Awake, then each is activated in scene order.
  void AddSceneRoots(std::vector<std::unique_ptr<GameObject>> roots);
  // Destroys the loaded scene's objects at once (with OnDisable and
  // OnDestroy), keeping the roots that survive scene loads.
  void DestroySceneObjects();
  // Destroys every object, surviving ones included.
  void Clear();

  std::vector<GameObject*> roots() const;
  GameObject* FindByPath(const std::string& path) const;

  // Called by GameObject and Component.
  void Attach(GameObject* object);
  void Activate(GameObject* object);
  void Deactivate(GameObject* object);
  void ComponentAdded(Component* component);
  void RequestDestroy(GameObject* object);
  void SurviveLoads(GameObject* object);
  void StartRoutine(Component* component, Routine routine);
  void StopRoutines(Component* component);

  // The phases of a frame.
  void RunStarts();
  void RunUpdates();
  void RunRoutines(std::uint64_t frameIndex);
  void ProcessDestroys();

  // OnApplicationPause on every component that has woken and lives.
  void SendPause(bool paused);

  // Every component of the world in tree order (scene roots first).
  const std::vector<Component*>& AllComponents() const;

  // The tree or a component's lifecycle state changed: the kept lists are
  // built again before they are next used.
  void TreeChanged();
  void LifecycleChanged();

  // Whether a step function runs or an enabled component has not started.
  bool HasWaitingWork() const;

 private:
  void EnableComponent(Component* component);
  void DisableComponent(Component* component);
  void DestroyNow(GameObject* object);
  // Sets every reference that a live component holds to one of these
  // objects (or to a component on them) to null, so that a component that
  // outlives them, such as one on a root that survives scene loads, sees an
  // unset reference instead of a dangling one.
  void ClearReferencesTo(const std::vector<GameObject*>& gone);
  void Resume(const std::shared_ptr<RoutineSlot>& slot);
  void FinishRun(RoutineSlot& slot);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  // Builds the kept lists again where a change made them stale.
  void RefreshLists() const;

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> survivingRoots_;
  struct PendingDestroy {
    GameObject* object;
    std::weak_ptr<void> alive;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::shared_ptr<RoutineSlot>> runs_;  // in start order

  // Kept lists (see the top of this file). Built lazily, also from const
  // queries, hence mutable; their capacity is kept so that building them
  // again allocates only when the world has grown.
  mutable bool treeChanged_ = true;
  mutable bool lifecycleChanged_ = true;
  mutable std::vector<Component*> treeOrder_;
  // Enabled, not started, not going: Start is due.
  mutable std::vector<Component*> toStart_;
  // Started and not going; Update goes to those of them that are enabled
  // when their turn comes, so one switched on during Update still gets it.
  mutable std::vector<Component*> toUpdate_;
  // The batch of one phase, so that callbacks that change the lists do not
  // disturb the walk.
  std::vector<Component*> phaseBatch_;
  std::vector<std::shared_ptr<RoutineSlot>> routineBatch_;
};

// The world of the current runtime, or null when none runs.
World* CurrentWorld();

// Calls a component callback; an exception that escapes it is written to
// the log at error level and goes no further.
void GuardedCall(const Component* component, const char* what, const std::function<void()>& call);

}  // namespace engine::detail
