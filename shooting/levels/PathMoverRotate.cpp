/*
 * Takes an object through movePos by a chain of tweens: ObjectMove starts the move, its completion
 * starts the turn, and the turn's completion steps the index and calls ObjectMove again. m_Tween
 * is replaced at each step, so it holds the one now running.
 */
#include "shooting/levels/PathMoverRotate.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void PathMoverRotate::OnFirstFrame() {
  m_Tween.Kill();
  moveDotIndex = 0;
  TweenMananger::AddTwensEvent(this);
  ObjectMove();
}

void PathMoverRotate::ObjectMove() {
  // An empty list or a waypoint without a transform is logged and ends the chain here.
  if (moveDotIndex < 0 || moveDotIndex >= static_cast<int>(movePos.size()) ||
      !movePos[static_cast<size_t>(moveDotIndex)].pos) {
    engine::Log::Error("PathMoverRotate: " + entity().Path() + " has no waypoint " + std::to_string(moveDotIndex));
    return;
  }
  const moveData w = movePos[static_cast<size_t>(moveDotIndex)];
  engine::Ref<PathMoverRotate> self(this);
  m_Tween = tween::MoveLocal(transform(), w.pos->localPosition(), w.moveTime).Ease(w.Ease).WhenDone([self, w] {
    PathMoverRotate* s = self.Get();
    // The completion may come after the component is gone; the Ref then gives null and the chain
    // stops.
    if (!s) return;
    GamEnum::AxisMask(s->RotateType, w.Rotate, s->rangle);
    s->m_Tween = tween::RotateLocal(s->transform(), s->rangle, w.RotateTime).Ease(w.Ease).WhenDone([self] {
      PathMoverRotate* p = self.Get();
      if (!p) return;
      if (++p->moveDotIndex >= static_cast<int>(p->movePos.size())) {
        p->moveDotIndex = 0;
        if (p->MovePeriod != -1) {
          // With MovePeriod 0 and period starting at 0, the first pass fails 0 < 0 and raises
          // period to 1; after the second, 0 < 1 holds and the motion ends, so the path runs
          // twice.
          if (p->MovePeriod < p->period) {
            p->period = 0;
            return;
          }
          ++p->period;
        }
      }
      p->ObjectMove();
    });
  });
}
