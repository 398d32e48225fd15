#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak, generation-checked reference to an entity or component. Reads as null once its
// target is destroyed. Copied while a clone runs, it follows the clone's map, so references
// inside a cloned subtree point at the copies and references outside stay.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
  Ref(const Ref& other) : handle_(detail::RemapForClone(other.handle_)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  Ref& operator=(const Ref& other) {
    handle_ = detail::RemapForClone(other.handle_);
    return *this;
  }
  Ref& operator=(T* object) {
    handle_ = object ? static_cast<const Object*>(object)->handle() : Handle{};
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    handle_ = Handle{};
    return *this;
  }

  T* Get() const {
    Object* object = Object::Resolve(handle_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  Handle handle() const { return handle_; }
  void Reset() { handle_ = Handle{}; }

 private:
  Handle handle_;
};

}  // namespace engine
