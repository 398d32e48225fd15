/*
 * Separates the motion from its display: tweens change Rotate on their own clock, and FixedStep
 * puts the latest value on the transform. Derived classes chain the tweens from Delay and TurnTo
 * inside StartRotate.
 */
#include "shooting/levels/RotateBasic.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void RotateBasic::OnFirstFrame() {
  StartRotate();
  TweenMananger::AddTwensEvent(this);
}

void RotateBasic::FixedStep() {
  // For YZ and an angle of 40 this gives (0, 40, 40).
  GamEnum::AxisMask(M_Rotate, Rotate, vector3);
  transform().SetLocalRotation(engine::math::FromEuler(vector3));
}

engine::Tween RotateBasic::Delay(float seconds, engine::TweenTick tick) {
  // The length is the last argument, so a value left in time by an earlier delay does not shorten
  // this one.
  return engine::tween::To(
             this, [this] { return time; }, [this](const float& v) { time = v; }, seconds, seconds)
      .Ease(engine::Easing::Linear)
      .Tick(tick);
}

engine::Tween RotateBasic::TurnTo(float to, float seconds, engine::Easing ease, engine::TweenTick tick) {
  return engine::tween::To(
             this, [this] { return Rotate; }, [this](const float& v) { Rotate = v; }, to, seconds)
      .Ease(ease)
      .Tick(tick);
}
