#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "shooting/levels/LoopMode.h"
#include "shooting/levels/RotateType.h"
#include "shooting/levels/TweenStateBasic.h"

// Base of the tween-driven rotators: the turn tweens drive `Rotate`, and every physics step the
// angle goes on the axes of `M_Rotate` (the whole local rotation is replaced, other axes held at 0).
class RotateBasic : public TweenStateBasic {
 public:
  // Target angle of a forward turn.
  float RoatateAngle = 0;
  // Length of a turn, seconds; the wave loader may divide it by the wave's speed.
  float RotateTime = 0;
  GamEnum::RotateType M_Rotate = GamEnum::RotateType::X;
  GamEnum::LoopMode IsRotation = GamEnum::LoopMode::Clockwise;
  // The Euler angles last applied.
  engine::Vector3 vector3{0, 0, 0};
  engine::Easing Ease = engine::Easing::InOutQuad;
  // The current angle.
  float Rotate = 0;
  // Driven by the delay tweens; its value means nothing.
  float time = 0;
  // Begin from the object's present angle instead of 0 (barrier rotator only).
  bool DontToZero = false;

  // Starts, or from a completion continues, the motion cycle.
  virtual void StartRotate() = 0;

  // The default start: the cycle, then the registry.
  void OnFirstFrame() override;
  void FixedStep() override;

 protected:
  // A delay of the scratch value, on the given clock.
  engine::Tween Delay(float seconds, engine::TweenTick tick = engine::TweenTick::Frame);
  // `Rotate` to `to` over `seconds`.
  engine::Tween TurnTo(float to, float seconds, engine::Easing ease, engine::TweenTick tick = engine::TweenTick::Frame);
};
