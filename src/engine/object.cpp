// GameObject and Component: the parts of the tree and the lifecycle that the
// app calls directly; the world does the rest.
#include <stdexcept>

#include "engine/world.h"
#include "platform/engine/log.h"
#include "platform/engine/ui.h"

namespace engine {

Component::Component() : lifeToken_(std::make_shared<int>(0)) {}

Component::~Component() {
  // Runs still alive here belong to a component freed without the world's
  // lifecycle (a detached tree); their frames go with it.
  for (auto& slot : routines_) {
    if (!slot->ended && !slot->running && slot->handle) {
      auto handle = std::exchange(slot->handle, nullptr);
      slot->ended = true;
      handle.destroy();
    }
  }
}

void Component::StartCoroutine(Routine routine) {
  detail::World* world = gameObject_ ? detail::CurrentWorld() : nullptr;
  if (!world) {
    log::Error("A step function cannot start on a component that is not in a scene");
    return;
  }
  world->StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
  detail::World* world = gameObject_ ? detail::CurrentWorld() : nullptr;
  if (world) world->StopRoutines(this);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), lifeToken_(std::make_shared<int>(0)) {}

GameObject::~GameObject() {
  // Components before children, in reverse order of adding.
  while (!components_.empty()) components_.pop_back();
  while (!children_.empty()) children_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* object = this; object; object = object->parent_) {
    if (!object->active_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  detail::MarkScreenChanged();
  if (!world_) return;
  const bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive && !destroyPending_) world_->Activate(this);
  else if (wasActive && !nowActive) world_->Deactivate(this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* object = parent_; object; object = object->parent_) out = object->name_ + "/" + out;
  return out;
}

void GameObject::SetRect(const RectTransform& rect) {
  rect_ = rect;
  detail::MarkScreenChanged();
}

void GameObject::SetLocalPosition(Vector3 position) {
  rect_.localPosition = position;
  detail::MarkScreenChanged();
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) throw std::invalid_argument("AddChild: no object given");
  if (child->parent_ || child->world_) throw std::logic_error("AddChild: " + child->name_ + " already has a place");
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  detail::MarkScreenChanged();
  if (world_) {
    world_->Attach(raw);
    if (destroyPending_) {
      // A child added to an object that is going goes with it.
      std::vector<GameObject*> pending{raw};
      while (!pending.empty()) {
        GameObject* item = pending.back();
        pending.pop_back();
        item->destroyPending_ = true;
        for (auto& itemChild : item->children_) pending.push_back(itemChild.get());
      }
    } else if (raw->activeInHierarchy()) {
      world_->Activate(raw);
    }
  }
  return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent: no component given");
  if (component->gameObject_) throw std::logic_error("AddComponent: the component is already on an object");
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  detail::MarkScreenChanged();
  if (world_) world_->ComponentAdded(raw);
  return raw;
}

}  // namespace engine
