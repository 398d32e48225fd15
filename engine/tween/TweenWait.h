#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

// Lets a routine wait for a tween: `co_await TweenWait::For(tween)` resumes in the routine pass
// after the tween has completed (kept or not) or is gone (killed, its owner destroyed); at once
// when it already is. An endless loop is waited for until it is killed.
class TweenWait : public Operation {
 public:
  explicit TweenWait(Tween tween) : tween_(tween) {}
  static std::shared_ptr<TweenWait> For(const Tween& tween) { return std::make_shared<TweenWait>(tween); }
  bool isDone() const override;

 private:
  Tween tween_;
};

}  // namespace engine
