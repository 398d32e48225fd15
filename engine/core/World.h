#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"

namespace engine {

// Deferred destruction: takes effect at the end of the current frame.
void Destroy(Entity* entity);
void Destroy(Component* component);
// Immediate destruction: hooks run now, references read null on return.
void DestroyNow(Entity* entity);
void DestroyNow(Component* component);

// Copies a whole subtree with every component's state. References inside the subtree point at
// the copies; running state (routines, timers, tweens, listeners) is not copied.
Entity* Clone(const Entity& original, Transform* parent = nullptr, bool keepWorldPlacement = false);
Entity* Clone(const Entity& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
// Clones the component's entity and returns the copy's component of the same place.
template <class T>
T* CloneOf(const T& original, Transform* parent = nullptr, bool keepWorldPlacement = false) {
  Entity* copy = Clone(original.entity(), parent, keepWorldPlacement);
  return copy ? static_cast<T*>(Runtime::Get().CopiedComponent(original, *copy)) : nullptr;
}

// An active entity of that name in the loaded scenes.
Entity* FindByName(std::string_view name);
std::vector<Entity*> FindAllWithTag(std::string_view tag);

// The first active, enabled component of type T in the loaded scenes, in creation order.
template <class T>
T* FindFirst() {
  for (Component* c : Runtime::Get().AllComponents())
    if (c && c->isActiveAndEnabled())
      if (T* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : Runtime::Get().AllComponents())
    if (c && (includeInactive || c->isActiveAndEnabled()))
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

// Moves a root entity to the persistent scene, which no Replace load unloads.
void KeepAcrossScenes(Entity* entity);

}  // namespace engine
