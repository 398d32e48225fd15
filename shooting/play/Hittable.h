#pragma once

#include "engine/core/Component.h"

// A target of the sniper prototype: how it reacts to the bullet.
class Hittable : public engine::Component {
 public:
  enum class Mode { Hit = 0, Broke = 1, KnockOut = 2, KnockDown = 3 };
  static constexpr float kBlastRadius = 3.0f;
  static constexpr float kKnockDownSpeed = 200.0f;
  static constexpr float kKnockDownAngle = 90.0f;

  Hittable() = default;
  Hittable(const Hittable&) = default;
  // Hit: the bodies under its parent are blown apart; Broke: "Alive" gives way to "Dead";
  // KnockDown: falls over backwards; KnockOut: nothing. The broken object goes after `dispearTime`.
  void Strike();

  Mode mode = Mode::Hit;
  float dispearTime = 2;
  float hitForce = 20;

 private:
  void DestroyLater(engine::Entity* e);
};
