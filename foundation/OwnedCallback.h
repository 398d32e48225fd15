#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

// A callback handed to a server client, bound to the object that handed it (a panel, a
// component): a reply that comes after the owner is gone is dropped, and an empty callback is
// skipped. Without an owner it runs whenever the reply comes.
//
//   ranks->GetRankData(GamEnum::eRankType::Score, {this, [this](bool ok) { Show(ok); }});
template <class... Args>
class OwnedCallback {
 public:
  OwnedCallback() = default;
  OwnedCallback(std::nullptr_t) {}
  OwnedCallback(const engine::Object* owner, std::function<void(Args...)> fn)
      : owner_(owner ? owner->handle() : engine::Handle{}), hasOwner_(owner != nullptr), fn_(std::move(fn)) {}

  bool empty() const { return !fn_; }
  bool ownerAlive() const { return !hasOwner_ || engine::Object::Resolve(owner_) != nullptr; }

  // Runs the callback when it is set and its owner lives; true when it ran.
  bool operator()(Args... args) const {
    if (!fn_ || !ownerAlive()) return false;
    fn_(std::forward<Args>(args)...);
    return true;
  }

 private:
  engine::Handle owner_{};
  bool hasOwner_ = false;
  std::function<void(Args...)> fn_;
};
