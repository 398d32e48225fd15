#pragma once

namespace engine {

// A member that a copy does not carry over: copies start from a default value. Components keep
// their running state in these, so clones copy what was authored and start fresh.
template <class T>
struct Fresh {
  T value{};
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) {
    value = T{};
    return *this;
  }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace engine
