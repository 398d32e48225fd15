#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

// The references a component needs its builder to set (scene-set fields), as the component
// lists them for the check made once when a scene or a template is built, in debug builds: each
// one missing is an error naming the scene or template, the entity, the component and the field.
//
// A field may be listed with its row: the path below the component's entity of the entity built
// for it ("DiamondParent/Count"). Such a list also binds: a component runs it once on a binding
// Wiring (made on its entity, after its subtree is built) with itself as a non-const object, and
// every field with a row is set from the entity there (the entity itself, or its part of the
// field's type). Run by the check on the const component, the same list only checks.
class Wiring {
 public:
  Wiring() = default;
  explicit Wiring(Entity& root) : root_(&root) {}

  void Need(std::string_view field, bool set) {
    if (!set) missing_.emplace_back(field);
  }
  template <class T>
  void Need(std::string_view field, const Ref<T>& ref) {
    Need(field, ref.Get() != nullptr);
  }
  template <class T>
  void Need(std::string_view field, const Ref<T>& ref, std::string_view /*row*/) {
    Need(field, ref);
  }
  template <class T>
  void Need(std::string_view field, Ref<T>& ref, std::string_view row) {
    if (root_) ref = PartAt<T>(row);
    Need(field, ref);
  }
  // A list of fields, one for each entity at the row (siblings may share a name): at least one.
  template <class T>
  void Need(std::string_view field, const std::vector<Ref<T>>& refs, std::string_view /*row*/) {
    Need(field, !refs.empty());
  }
  template <class T>
  void Need(std::string_view field, std::vector<Ref<T>>& refs, std::string_view row) {
    if (root_) {
      refs.clear();
      for (Entity* e : At(row))
        if (T* part = PartOf<T>(e)) refs.emplace_back(part);
    }
    Need(field, !refs.empty());
  }
  const std::vector<std::string>& missing() const { return missing_; }

  // Checks every component under the roots, inactive ones included; returns the number missing.
  static size_t Check(const std::string& where, const std::vector<Entity*>& roots);
  // True in debug builds, where the check runs.
  static bool Enabled();

 private:
  template <class T>
  static T* PartOf(Entity* e) {
    if constexpr (std::is_same_v<T, Entity>)
      return e;
    else
      return e ? e->Get<T>() : nullptr;
  }
  template <class T>
  T* PartAt(std::string_view row) const {
    const std::vector<Entity*> found = At(row);
    return found.empty() ? nullptr : PartOf<T>(found.front());
  }
  // Every entity at the path below the root, in sibling order (inactive ones included).
  std::vector<Entity*> At(std::string_view row) const;

  Entity* root_ = nullptr;
  std::vector<std::string> missing_;
};

}  // namespace engine
