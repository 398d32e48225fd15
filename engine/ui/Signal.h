#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of callbacks with add, remove and remove-all. Copies start empty: listeners bound at
// run time capture their owner, so a cloned widget must bind its own.
template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  Signal() = default;
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  // Returns an id for Remove.
  int Add(Fn fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  bool Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAll() { listeners_.clear(); }
  size_t count() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine::ui
