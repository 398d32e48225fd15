/*
 * Tilts the object by a fixed angle and spins it: an endless tween drives rotateX, and each
 * FixedStep rebuilds the whole rotation from it.
 */
#include "shooting/levels/ConeRotate.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

ConeRotate* ConeRotate::OpStart() {
  transform().SetLocalRotation(engine::math::FromEuler({0, 0, ExcursionAngle}));
  CloseRoatate();
  TweenMananger::AddTwensEvent(this);
  return this;
}

void ConeRotate::CloseRoatate() {
  rotateX = 0;
  // 360 degrees is the same pose as 0, so the restart shows no jump.
  m_Tween = engine::tween::To(
                this, [this] { return rotateX; }, [this](const float& v) { rotateX = v; }, 360.0f, RoatatePeriod)
                .Ease(engine::Easing::Linear)
                .Loop(-1, engine::LoopType::Restart);
}

void ConeRotate::FixedStep() { transform().SetLocalRotation(engine::math::FromEuler({rotateX, 0, ExcursionAngle})); }
