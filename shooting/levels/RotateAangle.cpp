/*
 * Runs a chain that begins anew at each enabling: start pose, timed wait, Turn, and then Slide if
 * isTargetMove is set. OnCreate must have run first, since it computes the rotation that OnEnabled
 * restores.
 */
#include "shooting/levels/RotateAangle.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tween = engine::tween;

void RotateAangle::OnCreate() { _InitAngle = engine::math::FromEuler(StartAngle); }

void RotateAangle::OnEnabled() {
  // A wait left from an earlier showing would otherwise fire as well and start a second Turn.
  CancelTimers();
  m_Tween.Kill();
  transform().SetLocalRotation(_InitAngle);
  After(waitTime, [this] { Turn(); });
}

void RotateAangle::Turn() {
  GamEnum::AxisMask(RotateType, Angle, AxisAngles);
  engine::Ref<RotateAangle> self(this);
  m_Tween = tween::RotateLocal(transform(), AxisAngles, Time)
                .Ease(engine::Easing::Linear)
                .Tick(engine::TweenTick::FixedStep)
                .WhenDone([self] {
                  // The Ref guards against a component that is gone by the time the turn ends.
                  if (RotateAangle* s = self.Get(); s && s->isTargetMove) s->Slide();
                });
}

void RotateAangle::Slide() {
  if (!TargetMoveTo) {
    engine::Log::Error("RotateAangle: " + entity().Path() + " slides without a far point");
    return;
  }
  // Sets the near end of the slide, so it must precede the tween, which starts from the present
  // position.
  transform().SetLocalPosition({0, 0, 0});
  // The far point is read once here; moving TargetMoveTo later does not change a running slide.
  m_Tween = tween::Move(transform(), TargetMoveTo->position(), MoveTime)
                .Ease(engine::Easing::Linear)
                .Loop(-1, engine::LoopType::Yoyo);
}
