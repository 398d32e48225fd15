/*
 * Pulses the scale in legs, each starting the next when it ends. m_Tween holds the running leg, so
 * pausing it halts the cycle.
 */
#include "shooting/levels/TwennScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void TwennScale::OnFirstFrame() {
  scale = transform().localScale();
  LegTarget = Scale;
  StartTween();
  TweenMananger::AddTwensEvent(this);
}

void TwennScale::StartTween() {
  engine::Ref<TwennScale> self(this);
  m_Tween = engine::tween::Scale(transform(), LegTarget, Time).Ease(Ease).WhenDone([self] {
    TwennScale* s = self.Get();
    if (!s) return;
    if (s->loopMode == GamEnum::LoopMode::Clockwise) {
      s->transform().SetLocalScale(s->scale);
      s->LegTarget = s->Scale;
    } else {
      // With scale.x 1 and Scale.x 2 the targets run 2, 1, 2, 1.
      s->LegTarget = s->LegTarget.x != s->scale.x ? s->scale : s->Scale;
    }
    s->StartTween();
  });
}
