#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Entity;
class Scene;

// The references a component needs its builder to set (scene-set fields), as the component
// lists them for the check made once when a scene or a template is built, in debug builds: each
// one missing is an error naming the scene or template, the entity, the component and the field.
class Wiring {
 public:
  void Need(std::string_view field, bool set) {
    if (!set) missing_.emplace_back(field);
  }
  template <class T>
  void Need(std::string_view field, const Ref<T>& ref) {
    Need(field, ref.Get() != nullptr);
  }
  const std::vector<std::string>& missing() const { return missing_; }

  // Checks every component under the roots, inactive ones included; returns the number missing.
  static size_t Check(const std::string& where, const std::vector<Entity*>& roots);
  // True in debug builds, where the check runs.
  static bool Enabled();

 private:
  std::vector<std::string> missing_;
};

}  // namespace engine
