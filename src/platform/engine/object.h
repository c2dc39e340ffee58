// Screen objects: a tree of named objects, each with an active flag, a
// rectangle in its parent and the components attached to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/core.h"

namespace engine {

// Where the object sits in its parent: the centre of the object relative to
// the parent's centre (y is up), and its size. A stretched object fills its
// parent and ignores position and size.
struct RectTransform {
  Vector3 localPosition;
  Vector2 size{100, 100};
  bool stretch = false;
};

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  // The object's own flag, and whether it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Activating runs Awake/OnEnable of the components that become active;
  // deactivating runs OnDisable and ends their step functions.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(const std::string& name) const;
  // The path from the scene root: "Canvas/s2/Share".
  std::string path() const;

  const RectTransform& rect() const { return rect_; }
  void SetRect(const RectTransform& rect);
  Vector3 localPosition() const { return rect_.localPosition; }
  void SetLocalPosition(Vector3 position);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }

  // Building the tree. A child or component added to an object of a live
  // scene goes through the lifecycle as the engine's rules say.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }

  bool destroyPending() const { return destroyPending_; }
  // A token that expires when the object is destroyed, as for components.
  std::weak_ptr<void> lifeToken() const { return lifeToken_; }

 private:
  friend class detail::World;
  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool surviveLoads_ = false;
  detail::World* world_ = nullptr;
  std::shared_ptr<int> lifeToken_;
  GameObject* parent_ = nullptr;
  RectTransform rect_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
