/*
 * Repeats a wait followed by either a stand-up and return or a short rest, each step started by
 * the end of the one before. SingleStandUp begins every round, and the poses it turns between are
 * fixed on the first frame.
 */
#include "shooting/levels/ObjectStandUp.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void ObjectStandUp::OnFirstFrame() {
  rotate = {0, 0, 0};
  // With X and a standAngle of 90 the standing pose is (90, 0, 0); the other two angles are zero,
  // not taken from the resting pose.
  rotate[static_cast<int>(stand)] = standAngle;
  if (!StandUpGameobj) StandUpGameobj = &entity();
  if (ResetTime == 0) ResetTime = 0.5f;
  InitRotation = StandUpGameobj->transform().localEulerAngles();
  SingleStandUp();
  TweenMananger::AddTwensEvent(this);
}

// The shortest way to the pose, so a negative stand angle lies back the way it came.
engine::Tween ObjectStandUp::Turn(const engine::Vector3& to) {
  return tween::RotateLocal(StandUpGameobj->transform(), to, 1.0f);
}

void ObjectStandUp::SingleStandUp() {
  // Drawn before the wait begins, as 0 or 1, and kept by the callback for this round.
  const bool up = IsRandom ? engine::Random::Range(0, 2) == 1 : true;
  time = 0;
  reset = 0;
  m_Tween = tween::To(
                this, [this] { return time; }, [this](const float& v) { time = v; }, waitTime, waitTime)
                .Ease(engine::Easing::Linear)
                .WhenDone([this, up] {
                  if (!StandUpGameobj) return;
                  if (up) {
                    engine::Ref<ObjectStandUp> self(this);
                    m_Tween = Turn(rotate).WhenDone([self] {
                      ObjectStandUp* s = self.Get();
                      if (!s || !s->StandUpGameobj) return;
                      // With waitTime 1 and DelayTime 2, a full round lasts 1 + 1 + 2 + 1 = 5 s.
                      s->m_Tween = s->Turn(s->InitRotation).Delay(s->DelayTime).WhenDone([self] {
                        if (ObjectStandUp* again = self.Get()) again->SingleStandUp();
                      });
                    });
                  } else {
                    m_Tween =
                        tween::To(
                            this, [this] { return reset; }, [this](const float& v) { reset = v; }, ResetTime, ResetTime)
                            .Ease(engine::Easing::Linear)
                            .WhenDone([this] { SingleStandUp(); });
                  }
                });
}
