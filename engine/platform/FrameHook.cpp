/*
 * Ties a runtime system to an object's lifetime: Attach first removes the system held before, so
 * one hook holds at most one.
 */
#include "engine/platform/FrameHook.h"

namespace engine {

FrameHook::FrameHook(Runtime& runtime, FramePhase phase, int order, std::function<void()> fn) {
  Attach(runtime, phase, order, std::move(fn));
}

FrameHook::~FrameHook() { Detach(); }

void FrameHook::Attach(Runtime& runtime, FramePhase phase, int order, std::function<void()> fn) {
  Detach();
  runtime_ = &runtime;
  id_ = runtime.AddSystem(phase, order, std::move(fn));
}

void FrameHook::Detach() {
  // The stored pointer is only compared until it proves to be the current runtime, because a
  // destroyed runtime must not be called.
  if (runtime_ && Runtime::Exists() && &Runtime::Get() == runtime_) runtime_->RemoveSystem(id_);
  runtime_ = nullptr;
  id_ = 0;
}

}  // namespace engine
