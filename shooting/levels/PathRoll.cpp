/*
 * Plays a path once as a chain of completions: Leg waits, moves to the waypoint, then waits again
 * while turning, and the end of that sequence calls Leg for the next waypoint or destroys the
 * entity. m_Tween is handed from step to step, so it refers to the running one. Both waits share
 * mm_Time as their scratch value.
 */
#include "shooting/levels/PathRoll.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void PathRoll::OnFirstFrame() {
  TweenMananger::AddTwensEvent(this);
  Leg();
}

engine::Tween PathRoll::Stop(float seconds) {
  // A wait is a tween of mm_Time; its length comes from the last argument, not from how far the
  // value has to travel.
  return tween::To(
             this, [this] { return mm_Time; }, [this](const float& v) { mm_Time = v; }, seconds, seconds)
      .Ease(engine::Easing::Linear);
}

void PathRoll::Leg() {
  // A bad index or missing transform ends the chain with an error, and the object then stays in
  // the scene.
  if (moveDotIndex < 0 || moveDotIndex >= static_cast<int>(movePos.size()) ||
      !movePos[static_cast<size_t>(moveDotIndex)].pos) {
    engine::Log::Error("PathRoll: " + entity().Path() + " has no waypoint " + std::to_string(moveDotIndex));
    return;
  }
  // Copied, because the nested completions use the waypoint long after this call has returned.
  const moveData w = movePos[static_cast<size_t>(moveDotIndex)];
  m_Tween = Stop(w.StopTime).WhenDone([this, w] {
    mm_Time = 0;
    engine::Ref<PathRoll> self(this);
    m_Tween = tween::MoveLocal(transform(), w.pos->localPosition(), w.moveTime)
                  .Ease(engine::Easing::Linear)
                  .WhenDone([self, w] {
                    PathRoll* s = self.Get();
                    if (!s) return;
                    // The second stop and the turn together, paused and slowed as one.
                    engine::Sequence both = tween::NewSequence(s);
                    both.Append(s->Stop(w.StopTime));
                    if (w.Rotate != 0) {
                      // Read after the move, so turns add up: at 90 with Rotate 45 the target is
                      // 135. The x and z angles are turned to 0.
                      const float y = s->transform().localEulerAngles().y;
                      both.Join(tween::RotateLocal(s->transform(), {0, y + w.Rotate, 0}, w.RotateTime));
                    }
                    // Appended after the stop and the joined turn, so the next leg does not begin
                    // while either is running.
                    both.AppendCallback([self] {
                      PathRoll* p = self.Get();
                      if (!p) return;
                      if (++p->moveDotIndex < static_cast<int>(p->movePos.size())) {
                        p->Leg();
                      } else {
                        // Must come before Destroy, while the component still exists to be passed
                        // on.
                        TweenMananger::DesTween(p);
                        engine::Destroy(&p->entity());
                      }
                    });
                    s->m_Tween = both;
                  });
  });
}
