/*
 * Runs an endless hop as a chain of tweens in which the end of each starts the next. The first
 * frame fixes the start and top in local space and counts down the first wait; Jump then goes up,
 * comes back, rests and calls itself again.
 */
#include "shooting/levels/MoveJump.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void MoveJump::OnFirstFrame() {
  TweenMananger::AddTwensEvent(this);
  StartVector3 = transform().localPosition();
  const int axis = static_cast<int>(RotateType);
  if (axis >= 0 && axis <= 2) {
    JumpTop = StartVector3;
    // Axis index 1, a start of (0, 2, 0) and a Jumpheight of 3 give a top of (0, 5, 0).
    JumpTop[axis] += Jumpheight;
  } else {
    JumpTop = {0, 0, 0};
  }
  m_Tween = tween::To(
                this, [this] { return WaitTime; }, [this](const float& v) { WaitTime = v; }, 0.0f, WaitTime)
                .Ease(engine::Easing::Linear)
                .WhenDone([this] { Jump(); });
}

void MoveJump::Jump() {
  // The move callbacks look the hopper up through a ref, so one destroyed in the middle of a hop
  // ends the chain instead of being used.
  engine::Ref<MoveJump> self(this);
  m_Tween = tween::MoveLocal(transform(), JumpTop, 0.5f).Ease(engine::Easing::OutCubic).WhenDone([self] {
    MoveJump* up = self.Get();
    if (!up) return;
    up->m_Tween =
        tween::MoveLocal(up->transform(), up->StartVector3, 0.5f).Ease(engine::Easing::OutCubic).WhenDone([self] {
          MoveJump* down = self.Get();
          if (!down) return;
          down->m_Tween = tween::Wait(down, down->stopTime).WhenDone([down] { down->Jump(); });
        });
  });
}

void MoveJump::Satrt() { throw std::logic_error("MoveJump::Satrt is not implemented"); }
void MoveJump::OnUpdate() { throw std::logic_error("MoveJump::OnUpdate is not implemented"); }
void MoveJump::Exit() { throw std::logic_error("MoveJump::Exit is not implemented"); }
void MoveJump::StartOperation(const Data&) { throw std::logic_error("MoveJump::StartOperation is not implemented"); }
void MoveJump::SetArrowParentOrPalyEffects(const Data&) {
  throw std::logic_error("MoveJump::SetArrowParentOrPalyEffects is not implemented");
}
