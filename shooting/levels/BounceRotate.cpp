/*
 * Swings an object around its y axis, up and back once per start. StartBouns resets it to
 * minangle, and StartRotate runs a leg whose end starts the return leg.
 */
#include "shooting/levels/BounceRotate.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "shooting/levels/BounceMananager.h"
#include "shooting/levels/TweenMananger.h"

void BounceRotate::OnCreate() {
  if (BounceMananager* conductor = BounceMananager::_instacne.Get()) conductor->AddBounceTween(this);
  Rotate = minangle;
}

void BounceRotate::StartBouns() {
  Rotate = minangle;
  m_Ease = engine::Easing::OutCubic;
  transform().SetLocalRotation(engine::math::FromEuler({0, minangle, 0}));
  StartRotate();
  TweenMananger::AddTwensEvent(this);
}

void BounceRotate::StartRotate() {
  const float target = Rotate == maxangle ? minangle : maxangle;
  moveangle = target;
  m_Tween = TurnTo(target, BounceTime, m_Ease).WhenDone([this] {
    // The leg's end value exactly, so the comparisons below hold.
    Rotate = moveangle;
    // Only the end of the upward leg starts another. With equal angles every leg would end at
    // maxangle, so the second test prevents an endless chain.
    if (moveangle == maxangle && maxangle != minangle) {
      m_Ease = engine::Easing::InQuart;
      StartRotate();
    }
  });
}
