#pragma once

namespace engine::physics {

class Collider;

// Implemented by components that want to hear about their entity's colliders touching others.
// The same events also arrive as the named messages "OnTriggerEnter" / "OnTriggerExit" /
// "OnCollisionEnter" / "OnCollisionExit" with the other collider (Collider*) as argument.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnCollisionExit(Collider& /*other*/) {}
};

}  // namespace engine::physics
