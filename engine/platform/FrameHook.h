#pragma once

#include <functional>

#include "engine/core/Runtime.h"

namespace engine {

// A per-frame system that removes itself when its owner goes, if its runtime still exists.
class FrameHook {
 public:
  FrameHook() = default;
  FrameHook(Runtime& runtime, FramePhase phase, int order, std::function<void()> fn);
  ~FrameHook();
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

  void Attach(Runtime& runtime, FramePhase phase, int order, std::function<void()> fn);
  void Detach();
  bool attached() const { return runtime_ != nullptr; }

 private:
  Runtime* runtime_ = nullptr;
  int id_ = 0;
};

}  // namespace engine
