/*
 * Swings an object by chaining tweens: the end of a leg starts a short rest, and the end of the
 * rest picks the opposite target and calls StartRotate again.
 */
#include "shooting/levels/ObjectSwing.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void ObjectSwing::OnFirstFrame() {
  transform().SetLocalRotation(engine::math::FromEuler(vector3));
  angle = SwingAngle;
  StartRotate();
  TweenMananger::AddTwensEvent(this);
}

engine::Tween ObjectSwing::ApexRest() {
  return engine::tween::To(
             this, [this] { return apexStopTime; }, [this](const float& v) { apexStopTime = v; }, 0.1f, 0.1f)
      .Ease(engine::Easing::Linear);
}

void ObjectSwing::StartRotate() {
  m_Tween = TurnTo(angle, SwingPeriod, Ease).WhenDone([this] {
    m_Tween = ApexRest().WhenDone([this] {
      // Rotate has just arrived, so its sign tells which end this is: with SwingAngle 30, arriving
      // at 30 gives -30 and arriving at -30 gives 30.
      angle = Rotate > 0 ? -SwingAngle : SwingAngle;
      // ApexRest counts up to 0.1 from the present value, so the next rest needs 0 here.
      apexStopTime = 0;
      StartRotate();
    });
  });
}
