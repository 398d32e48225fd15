/*
 * Plays a configured animation when the registry fires this object's event. Turns run as a chain
 * of tweens that only change `angle`, while a routine writes that angle to the transform each
 * frame until isPlayFinish is set. Moves tween the transform directly and need no routine.
 */
#include "shooting/levels/ShotEventAniBasic.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/LevelManangr.h"

void ShotEventAniBasic::OnFirstFrame() {
  if (LevelManangr* registry = LevelManangr::_instance()) {
    // Held weakly, since the registry may still keep the callback after this component is gone.
    engine::Ref<ShotEventAniBasic> self(this);
    registry->AddAniamtionEvent(&entity(), [self] {
      if (ShotEventAniBasic* s = self.Get()) s->OpenEvent();
    });
  }
}

void ShotEventAniBasic::OpenEvent() {
  isPlayFinish = false;
  MoveRotateEvent();
  if (anitype == GamEnum::AniType::Rotate) {
    // A second opening replaces the running routine, so two never write the pose together.
    StopRoutines("EventDrive");
    StartRoutine("EventDrive", [this]() -> engine::Routine {
      while (!isPlayFinish) {
        SetVertor();
        co_await engine::Wait::NextFrame();
      }
      // The last turn ends after this frame's write: put its end pose on too.
      SetVertor();
    });
  }
}

void ShotEventAniBasic::MoveRotateEvent() {
  if (anitype == GamEnum::AniType::Move) {
    if (index < 0 || index >= static_cast<int>(moveAnis.size()) || !moveAnis[static_cast<size_t>(index)].pos) {
      engine::Log::Error("ShotEventAniBasic: " + entity().Path() + " has no move " + std::to_string(index));
      return;
    }
    const MoveAni& m = moveAnis[static_cast<size_t>(index)];
    engine::tween::MoveLocal(transform(), m.pos->localPosition(), m.MoveTime).Ease(m.Ease).Loop(-1);
    return;
  }
  // Also the way out for an empty list: the chain ends at once and the routine writes the pose a
  // single time.
  if (index < 0 || index >= static_cast<int>(Ani.size())) {
    isPlayFinish = true;
    index = 0;
    return;
  }
  const AniLocusDasta& a = Ani[static_cast<size_t>(index)];
  engine::tween::To(
      this, [this] { return angle; }, [this](const float& v) { angle = v; }, a.angle, a.movetime)
      .Ease(a.m_Ease)
      .WhenDone([this] {
        // With two turns, index goes 0, 1, then 2 ends the chain and returns to 0 for the next
        // opening.
        if (++index < static_cast<int>(Ani.size())) {
          MoveRotateEvent();
        } else {
          isPlayFinish = true;
          index = 0;
        }
      });
}

void ShotEventAniBasic::SetVertor() {
  GamEnum::AxisMask(rotateType, angle, moveVector);
  transform().SetLocalEulerAngles(moveVector);
}
