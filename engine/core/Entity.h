#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named object in a scene (or a template) with a transform and components.
class Entity final : public Object {
 public:
  // A new entity in the scene being built, or else the active scene, under `parent` if given.
  static Entity* Create(std::string_view name = "Entity", Transform* parent = nullptr);
  // The same with a transform of a derived type (UI entities use one).
  template <class TransformType>
  static Entity* CreateWith(std::string_view name = "Entity", Transform* parent = nullptr) {
    return CreateImpl(name, parent, std::make_unique<TransformType>(), detail::ClonerOf<TransformType>());
  }

  ~Entity() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  template <class T = Transform>
  T& transformAs() const {
    return static_cast<T&>(*transform_);
  }
  Scene* scene() const { return scene_; }
  bool isTemplate() const;
  bool isDestroyed() const { return destroyed_; }
  // Slash-separated names from the root, for log lines and dumps.
  std::string Path() const;

  template <class T, class... Args>
  T* Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::ClonerOf<T>(), detail::PhasesOf<T>());
    return raw;
  }

  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroying_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This entity first, then its descendants depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->entity().GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This entity first, then its ancestors.
  template <class T>
  T* GetInParents() const {
    for (const Entity* e = this; e; e = e->transform_->parent() ? &e->transform_->parent()->entity() : nullptr)
      if (T* t = e->Get<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Named messages: to this entity's components, or to these and every ancestor's.
  void Notify(std::string_view message, const std::any& arg = {});
  void NotifyUpwards(std::string_view message, const std::any& arg = {});

 private:
  friend class Runtime;
  friend class Component;
  friend class Transform;
  Entity() = default;
  // Copies name, tag, layer and own active flag; the clone adds components and children.
  Entity(const Entity& other);
  static Entity* CreateImpl(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform,
                            detail::ClonerFn cloner);
  void Attach(std::unique_ptr<Component> component, detail::ClonerFn cloner, uint8_t phases);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroying_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->entity().CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Sets activeInHierarchy_ and its copy in every component.
  void SetActiveInHierarchy(bool active);
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  size_t storeIndex_ = 0;  // place in the runtime's entity store
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
