/*
 * Plays a list of turns in an endless chain: after the first delay StartRotate runs a turn, its
 * completion starts the pause, and the end of the pause moves the index and calls StartRotate
 * again. Ro carries over between turns, and Write puts it on the transform at each tween update.
 */
#include "shooting/levels/RotateMove.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void RotateMove::OnFirstFrame() {
  m_Tween = Delay(waitTime).WhenDone([this] {
    // Registered only once the wait is over, just before the first turn replaces the delay in
    // m_Tween.
    TweenMananger::AddTwensEvent(this);
    StartRotate();
  });
}

void RotateMove::StartRotate() {
  if (rotateDatas.empty()) {
    engine::Log::Error("RotateMove: " + entity().Path() + " has no turns");
    return;
  }
  // An index outside the list starts again from the first turn.
  if (index < 0 || index >= static_cast<int>(rotateDatas.size())) index = 0;
  const RotateData e = rotateDatas[static_cast<size_t>(index)];
  // Starts from wherever Ro stands: from -130 to a ro of 0 in 2 s sweeps 130 degrees, and a
  // following ro of -130 sweeps back.
  m_Tween = engine::tween::To(
                this, [this] { return Ro; }, [this](const float& v) { Ro = v; }, e.ro, e.time)
                .Ease(Ease)
                .WhenUpdated([this] { Write(); })
                .WhenDone([this, e] {
                  m_Tween = Delay(e.Stoptime).WhenDone([this] {
                    // With three turns, index 2 becomes 3 and wraps to 0.
                    if (++index >= static_cast<int>(rotateDatas.size())) index = 0;
                    StartRotate();
                  });
                });
}

void RotateMove::Write() { transform().SetLocalEulerAngles(GamEnum::SingleAxis(M_Rotate, Ro)); }

void RotateMove::SetRo() { Ro = GamEnum::QuaternionPart(M_Rotate, transform().localRotation(), Ro); }
