#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The visible bullet of a shot. It carries the gun's damage and pass-through flag for show only:
// the damage itself travels on the bus.
class BulletWithHurt : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.3f;

  float hurt = 0;
  bool canThroughTarget = false;

  BulletWithHurt() = default;
  BulletWithHurt(const BulletWithHurt&) = default;

  // Shown, turned to face `endPos`, flown there in 0.3 s with the default ease, then destroyed.
  void MoveToEnd(const engine::Vector3& endPos);
};
