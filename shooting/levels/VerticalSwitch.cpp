/*
 * Flips an object to a random side and back in an endless chain of delay, turn and rest.
 */
#include "shooting/levels/VerticalSwitch.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void VerticalSwitch::OnFirstFrame() {
  vector3 = {0, 0, 0};
  transform().SetLocalRotation(engine::math::Identity());
  firstDelay_ = engine::Random::Range(0.0f, DeayTime);
  // Counts firstDelay_ down to 0 over that many seconds; only its end matters, as it starts the
  // cycle.
  firstDelayTween_ =
      engine::tween::To(
          this, [this] { return firstDelay_; }, [this](const float& v) { firstDelay_ = v; }, 0.0f, firstDelay_)
          .Ease(engine::Easing::Linear)
          .WhenDone([this] { StartRotate(); });
  TweenMananger::AddTwensEvent(this);
}

// The upper bound is excluded, so the draw is 0 or 1.
void VerticalSwitch::RandomRotataAngle() { RotateAngle = engine::Random::Range(0, 2) == 0 ? -SwingAngle : SwingAngle; }

void VerticalSwitch::StartRotate() {
  if (Rotate == 0) RandomRotataAngle();
  // Each stage replaces m_Tween, so a pause acts on whichever stage is running.
  m_Tween = Delay(DeayTime).WhenDone([this] {
    m_Tween = TurnTo(RotateAngle, SwingPeriod, engine::Easing::InOutQuad).WhenDone([this] {
      m_Tween = ApexRest().WhenDone([this] {
        RotateAngle = 0;
        apexStopTime = 0;
        StartRotate();
      });
    });
  });
}
