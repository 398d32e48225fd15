/*
 * Runs a barrier's motion as a chain of tweens: a delay, the move to the first waypoint, then the
 * loop. Each stage starts the next from its completion callback and stores its tween in m_Tween,
 * so killing that one handle stops whichever stage is running.
 */
#include "shooting/levels/WaveMoveScript.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void WaveMoveScript::OnFirstFrame() {
  m_Tween.Kill();
  // In the debug registry like every other mover, so the F and G keys reach the barriers too.
  TweenMananger::AddTwensEvent(this);
  initPos = transform().localPosition();
  // The callbacks hold a Ref instead of this, so one that fires after the component is gone does
  // nothing.
  engine::Ref<WaveMoveScript> self(this);
  m_Tween = tween::Wait(this, WaitTime).Tick(engine::TweenTick::FixedStep).WhenDone([self] {
    if (WaveMoveScript* s = self.Get()) {
      s->moveDotIndex = -1;
      s->ObjectMove();
    }
  });
}

// An empty list passes, so callers test for that separately.
bool WaveMoveScript::WaypointsSet() const {
  for (const moveData& w : movePos)
    if (!w.pos) return false;
  return true;
}

void WaveMoveScript::ObjectMove() {
  if (movePos.empty()) return;
  if (!WaypointsSet()) {
    engine::Log::Error("WaveMoveScript: " + entity().Path() + " has a waypoint without a transform");
    return;
  }
  const moveData& first = movePos.front();
  engine::Ref<WaveMoveScript> self(this);
  m_Tween = tween::MoveLocal(transform(), first.pos->localPosition(), Isinitialize ? 0.0f : moveToLoopPosTime)
                .Ease(first.Ease)
                .RealTime()
                .WhenDone([self] {
                  if (WaveMoveScript* s = self.Get()) s->MoveLoop();
                });
}

void WaveMoveScript::MoveLoop() {
  if (movePos.empty() || !WaypointsSet()) return;
  engine::Sequence loop = tween::NewSequence(this);
  // The turn targets are read once, from the angle the object has as the loop is built.
  const float y = transform().localEulerAngles().y;
  const size_t n = movePos.size();
  // With three waypoints the moves are 0 to 1, 1 to 2 and 2 to 0. Ending on waypoint 0 lets the
  // restart continue without a jump.
  for (size_t i = 1; i <= n; ++i) {
    const moveData& from = movePos[i - 1];
    if (from.StopTime > 0) loop.AppendInterval(from.StopTime);
    // Turns are measured from the starting y, not added up: from 10 degrees, Rotate values of 90
    // and 180 turn to 100 and then 190.
    if (from.Rotate != 0)
      loop.Append(tween::Rotate(transform(), engine::Vector3(0, y + from.Rotate, 0), from.RotateTime));
    const moveData& to = movePos[i % n];
    loop.Append(tween::MoveLocal(transform(), to.pos->localPosition(), to.moveTime).Ease(to.Ease));
  }
  // The callback comes after the move back to waypoint 0, so the object completes the whole pass
  // before it is destroyed.
  if (MoveOverIsDes) {
    engine::Ref<engine::Entity> owner(&entity());
    loop.AppendCallback([owner] {
      if (engine::Entity* e = owner.Get()) engine::Destroy(e);
    });
  } else {
    loop.Loop(MovePeriod, engine::LoopType::Restart);
  }
  loop.RealTime();
  m_Tween = loop;
}

void WaveMoveScript::ResetPos() {
  engine::GameLog::Error("123");
  transform().SetLocalPosition(initPos);
  // The old tween is killed before ObjectMove puts a new one in m_Tween. The WaitTime delay is not
  // repeated.
  m_Tween.Kill();
  ObjectMove();
}
