// Components: the behaviour attached to screen objects.
//
// The engine calls, for an object of a loaded scene: Awake, then OnEnable
// (for every active object in scene order, before any Start); Start once, on
// the first frame on which the object is active, before its first Update;
// Update every frame while active; OnDisable when it is deactivated; and, at
// the end of the frame in which it is destroyed, OnDisable then OnDestroy.
// An object that starts inactive gets its Awake on its first activation.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/routine.h"

namespace engine {

namespace detail {
struct RoutineSlot;
class World;
}  // namespace detail

struct PointerEventData {
  Vector2 position;  // screen position, in the canvas's units
  Vector2 delta;     // movement since the previous drag event; y is up
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Starts the run on this component: it runs at once to its first wait.
  void StartCoroutine(Routine routine);
  // Ends every run started on this component.
  void StopAllCoroutines();

  // A token that expires when the component is destroyed; see Handle.
  std::weak_ptr<void> lifeToken() const { return lifeToken_; }

 private:
  friend class detail::World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::shared_ptr<int> lifeToken_;
  std::vector<std::shared_ptr<detail::RoutineSlot>> routines_;
};

// Receives pointer drags on the object that carries the component.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

// A weak handle to a component, for completions that may arrive after the
// component is gone: get() is null once it has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* component) : token_(component ? component->lifeToken() : std::weak_ptr<void>()), ptr_(component) {}
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  std::weak_ptr<void> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
