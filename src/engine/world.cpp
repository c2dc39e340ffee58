#include "engine/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace engine::detail {

namespace {

std::string Describe(const Component* component) {
  GameObject* object = component ? component->gameObject() : nullptr;
  return object ? object->path() : std::string("a detached component");
}

// Pre-order list of an object and everything below it.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (auto& child : object->children()) CollectSubtree(child.get(), out);
}

void CollectComponents(const GameObject* object, std::vector<Component*>& out) {
  for (auto& component : object->components()) out.push_back(component.get());
  for (auto& child : object->children()) CollectComponents(child.get(), out);
}

}  // namespace

void GuardedCall(const Component* component, const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::Error(std::string("Exception in ") + what + " on " + Describe(component) + ": " + e.what());
  } catch (...) {
    log::Error(std::string("Exception in ") + what + " on " + Describe(component) + ": unknown exception");
  }
}

World::~World() { Clear(); }

void World::Attach(GameObject* object) {
  TreeChanged();
  object->world_ = this;
  if (!object->lifeToken_) object->lifeToken_ = std::make_shared<int>(0);
  for (auto& component : object->components_) {
    component->gameObject_ = object;
    if (!component->lifeToken_) component->lifeToken_ = std::make_shared<int>(0);
  }
  for (auto& child : object->children_) {
    child->parent_ = object;
    Attach(child.get());
  }
}

GameObject* World::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  sceneRoots_.push_back(std::move(root));
  Attach(raw);
  if (raw->activeInHierarchy()) Activate(raw);
  return raw;
}

void World::AddSceneRoots(std::vector<std::unique_ptr<GameObject>> roots) {
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    root->parent_ = nullptr;
    added.push_back(root.get());
    sceneRoots_.push_back(std::move(root));
    Attach(added.back());
  }
  for (GameObject* root : added) {
    if (root->activeInHierarchy() && !root->destroyPending_) Activate(root);
  }
}

void World::EnableComponent(Component* component) {
  if (component->destroyed_) return;
  GameObject* object = component->gameObject_;
  if (!component->awoken_) {
    component->awoken_ = true;
    GuardedCall(component, "Awake", [component] { component->Awake(); });
  }
  // Awake may have switched its own object off or destroyed it.
  if (!component->enabled_ && !component->destroyed_ && object->activeInHierarchy()) {
    component->enabled_ = true;
    LifecycleChanged();
    GuardedCall(component, "OnEnable", [component] { component->OnEnable(); });
  }
}

void World::DisableComponent(Component* component) {
  if (!component->enabled_) return;
  component->enabled_ = false;
  LifecycleChanged();
  GuardedCall(component, "OnDisable", [component] { component->OnDisable(); });
  StopRoutines(component);
}

void World::Activate(GameObject* object) {
  if (!object->activeInHierarchy()) return;
  // Indices, not iterators: callbacks may add components or children.
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    if (!object->activeInHierarchy()) return;
    EnableComponent(object->components_[i].get());
  }
  std::vector<GameObject*> children;
  for (auto& child : object->children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (!object->activeInHierarchy()) return;
    if (child->parent_ == object) Activate(child);
  }
}

void World::Deactivate(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* item : subtree) {
    std::vector<Component*> components;
    for (auto& component : item->components_) components.push_back(component.get());
    for (Component* component : components) {
      // An OnDisable that switched the object back on stops the walk.
      if (object->activeInHierarchy()) return;
      DisableComponent(component);
    }
  }
}

void World::ComponentAdded(Component* component) {
  TreeChanged();
  if (!component->lifeToken_) component->lifeToken_ = std::make_shared<int>(0);
  if (component->gameObject_->activeInHierarchy() && !component->gameObject_->destroyPending_)
    EnableComponent(component);
}

void World::RequestDestroy(GameObject* object) {
  if (object->world_ != this) {
    log::Warning("Destroy: " + object->path() + " is not in the running scene");
    return;
  }
  if (object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* item : subtree) item->destroyPending_ = true;
  LifecycleChanged();
  destroyQueue_.push_back({object, object->lifeToken_});
}

void World::SurviveLoads(GameObject* object) {
  if (object->parent_) {
    log::Warning("Only root objects survive scene loads: " + object->path());
    return;
  }
  if (object->surviveLoads_ || object->world_ != this) return;
  for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it) {
    if (it->get() == object) {
      object->surviveLoads_ = true;
      TreeChanged();
      survivingRoots_.push_back(std::move(*it));
      sceneRoots_.erase(it);
      return;
    }
  }
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& root : sceneRoots_) out.push_back(root.get());
  for (auto& root : survivingRoots_) out.push_back(root.get());
  return out;
}

GameObject* World::FindByPath(const std::string& path) const {
  if (path.empty()) return nullptr;
  std::size_t start = 0;
  std::size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  GameObject* found = nullptr;
  for (GameObject* root : roots()) {
    if (root->name() == first) {
      found = root;
      break;
    }
  }
  while (found && slash != std::string::npos) {
    start = slash + 1;
    slash = path.find('/', start);
    found = found->FindChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
  }
  return found;
}

void World::TreeChanged() {
  treeChanged_ = true;
  lifecycleChanged_ = true;
}

void World::LifecycleChanged() { lifecycleChanged_ = true; }

void World::RefreshLists() const {
  if (treeChanged_) {
    treeOrder_.clear();
    for (auto& root : sceneRoots_) CollectComponents(root.get(), treeOrder_);
    for (auto& root : survivingRoots_) CollectComponents(root.get(), treeOrder_);
    treeChanged_ = false;
  }
  if (lifecycleChanged_) {
    toStart_.clear();
    toUpdate_.clear();
    for (Component* component : treeOrder_) {
      if (component->destroyed_ || component->gameObject_->destroyPending_) continue;
      if (component->started_) toUpdate_.push_back(component);
      else if (component->enabled_) toStart_.push_back(component);
    }
    lifecycleChanged_ = false;
  }
}

const std::vector<Component*>& World::AllComponents() const {
  RefreshLists();
  return treeOrder_;
}

void World::SendPause(bool paused) {
  // A copy: a callback may change the tree.
  const std::vector<Component*> components = AllComponents();
  for (Component* component : components) {
    if (!component->awoken_ || component->destroyed_) continue;
    GuardedCall(component, "OnApplicationPause", [component, paused] { component->OnApplicationPause(paused); });
  }
}

void World::RunStarts() {
  // Components enabled by another's Start start in this frame too; the
  // bound only guards against a Start that enables new objects forever.
  for (int pass = 0; pass < 64; ++pass) {
    RefreshLists();
    if (toStart_.empty()) return;
    // The batch keeps this pass's order while Start callbacks change the
    // lists; each entry is looked at again when its turn comes.
    phaseBatch_.assign(toStart_.begin(), toStart_.end());
    LifecycleChanged();  // every one of them starts, or no longer waits
    for (Component* component : phaseBatch_) {
      if (!component->enabled_ || component->started_ || component->gameObject_->destroyPending_) continue;
      component->started_ = true;
      GuardedCall(component, "Start", [component] { component->Start(); });
    }
  }
}

bool World::HasWaitingWork() const {
  for (const auto& slot : runs_) {
    if (!slot->ended) return true;
  }
  RefreshLists();
  for (Component* component : toStart_) {
    if (component->enabled_ && !component->started_ && !component->gameObject_->destroyPending_) return true;
  }
  return false;
}

void World::RunUpdates() {
  RefreshLists();
  phaseBatch_.assign(toUpdate_.begin(), toUpdate_.end());
  for (Component* component : phaseBatch_) {
    if (!component->enabled_ || !component->started_ || component->gameObject_->destroyPending_) continue;
    GuardedCall(component, "Update", [component] { component->Update(); });
  }
}

void World::StartRoutine(Component* component, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  GameObject* object = component->gameObject_;
  if (!object || object->world_ != this || !object->activeInHierarchy() || object->destroyPending_ ||
      component->destroyed_) {
    handle.destroy();
    log::Error("A step function cannot start on an inactive or destroyed object: " +
               (object ? object->path() : std::string("a detached component")));
    return;
  }
  auto slot = std::make_shared<RoutineSlot>();
  slot->handle = handle;
  slot->owner = component;
  auto& list = component->routines_;
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& s) { return s->ended; }), list.end());
  list.push_back(slot);
  runs_.push_back(slot);
  Resume(slot);
}

void World::StopRoutines(Component* component) {
  auto list = std::move(component->routines_);
  component->routines_.clear();
  for (auto& slot : list) {
    if (slot->ended) continue;
    slot->ended = true;
    // A run that is executing now (it stopped itself, directly or not) is
    // destroyed by Resume once it suspends.
    if (!slot->running && slot->handle) {
      auto handle = std::exchange(slot->handle, nullptr);
      handle.destroy();
    }
  }
}

void World::FinishRun(RoutineSlot& slot) {
  slot.ended = true;
  if (!slot.handle) return;
  auto handle = std::exchange(slot.handle, nullptr);
  if (handle.done() && handle.promise().exception) {
    try {
      std::rethrow_exception(handle.promise().exception);
    } catch (const std::exception& e) {
      log::Error("Exception in a step function on " + Describe(slot.owner) + ": " + e.what());
    } catch (...) {
      log::Error("Exception in a step function on " + Describe(slot.owner) + ": unknown exception");
    }
  }
  handle.destroy();
}

void World::Resume(const std::shared_ptr<RoutineSlot>& slot) {
  slot->running = true;
  slot->handle.resume();
  slot->running = false;
  if (slot->ended || slot->handle.done()) FinishRun(*slot);
}

void World::RunRoutines(std::uint64_t frameIndex) {
  // Runs started by the ones resumed here wait for the next frame.
  routineBatch_.assign(runs_.begin(), runs_.end());
  for (auto& slot : routineBatch_) {
    if (slot->ended || slot->running) continue;
    if (slot->owner->gameObject_->destroyPending_) continue;
    auto& promise = slot->handle.promise();
    if (frameIndex < promise.notBeforeFrame) continue;
    if (promise.ready) {
      bool ready = false;
      try {
        ready = promise.ready();
      } catch (const std::exception& e) {
        log::Error("Exception in a wait condition on " + Describe(slot->owner) + ": " + e.what());
        FinishRun(*slot);
        continue;
      } catch (...) {
        log::Error("Exception in a wait condition on " + Describe(slot->owner) + ": unknown exception");
        FinishRun(*slot);
        continue;
      }
      if (!ready) continue;
    }
    promise.ready = nullptr;
    Resume(slot);
  }
  routineBatch_.clear();
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](auto& s) { return s->ended; }), runs_.end());
}

std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  TreeChanged();
  auto take = [object](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == object) {
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
      }
    }
    return nullptr;
  };
  if (object->parent_) return take(object->parent_->children_);
  if (auto owned = take(sceneRoots_)) return owned;
  return take(survivingRoots_);
}

void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* item : subtree) item->destroyPending_ = true;
  LifecycleChanged();
  for (GameObject* item : subtree) {
    std::vector<Component*> components;
    for (auto& component : item->components_) components.push_back(component.get());
    for (Component* component : components) {
      if (component->destroyed_) continue;
      DisableComponent(component);
      StopRoutines(component);
      component->destroyed_ = true;
      if (component->awoken_) GuardedCall(component, "OnDestroy", [component] { component->OnDestroy(); });
      StopRoutines(component);  // OnDestroy cannot start runs, but be sure
      component->lifeToken_.reset();
    }
  }
  for (GameObject* item : subtree) item->lifeToken_.reset();
  ClearReferencesTo(subtree);
  auto owned = Detach(object);
  owned.reset();
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](auto& s) { return s->ended; }), runs_.end());
}

void World::ClearReferencesTo(const std::vector<GameObject*>& subtree) {
  const std::unordered_set<const GameObject*> gone(subtree.begin(), subtree.end());
  const Registry& registry = TypeRegistry();
  auto isGone = [&gone](const GameObject* object) { return object && gone.count(object) > 0; };

  auto clearIn = [&](Component* component) {
    const TypeInfo* type = registry.TypeOf(*component);
    if (!type) return;
    for (const FieldInfo& field : type->fields) {
      if (!field.targets) continue;
      std::vector<GameObject*> targets = field.targets(component);
      if (std::none_of(targets.begin(), targets.end(), isGone)) continue;
      switch (field.kind) {
        case FieldKind::Object:
          field.setObject(component, nullptr);
          break;
        case FieldKind::Component:
          field.setComponent(component, nullptr);
          break;
        case FieldKind::ObjectList:
          for (auto& target : targets)
            if (isGone(target)) target = nullptr;
          field.setObjects(component, targets);
          break;
        case FieldKind::ComponentList: {
          std::vector<Component*> kept;
          for (GameObject* target : targets) kept.push_back(target && !isGone(target) ? field.findOn(target) : nullptr);
          field.setComponents(component, kept);
          break;
        }
        default:
          break;
      }
    }
  };

  std::vector<GameObject*> live;
  for (auto& root : sceneRoots_) CollectSubtree(root.get(), live);
  for (auto& root : survivingRoots_) CollectSubtree(root.get(), live);
  for (GameObject* object : live) {
    if (isGone(object)) continue;
    for (auto& component : object->components_) {
      if (!component->destroyed_) clearIn(component.get());
    }
  }
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& pending : queue) {
      if (!pending.alive.expired()) DestroyNow(pending.object);
    }
  }
}

void World::DestroySceneObjects() {
  std::vector<PendingDestroy> roots;
  for (auto& root : sceneRoots_) roots.push_back({root.get(), root->lifeToken_});
  for (auto& root : roots) {
    if (!root.alive.expired()) DestroyNow(root.object);
  }
  ProcessDestroys();
}

void World::Clear() {
  DestroySceneObjects();
  std::vector<PendingDestroy> roots;
  for (auto& root : survivingRoots_) roots.push_back({root.get(), root->lifeToken_});
  for (auto& root : roots) {
    if (!root.alive.expired()) DestroyNow(root.object);
  }
  ProcessDestroys();
  // Anything created by the last OnDestroy callbacks goes without them.
  sceneRoots_.clear();
  survivingRoots_.clear();
  TreeChanged();
  destroyQueue_.clear();
  runs_.clear();
}

}  // namespace engine::detail
