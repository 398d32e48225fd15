/*
 * Starts one tween that takes m_X to the local x of the point at DotIndex, with that point's own
 * time and easing. A bad index or an empty point is logged and starts nothing.
 */
#include "shooting/levels/JumpMove.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void JumpMove::OnFirstFrame() {
  // The range tests come first because the last one indexes the list.
  if (DotIndex < 0 || DotIndex >= static_cast<int>(MovePos.size()) || !MovePos[static_cast<size_t>(DotIndex)].pos) {
    engine::Log::Error("JumpMove: " + entity().Path() + " has no point " + std::to_string(DotIndex));
    return;
  }
  const MoveDotData& dot = MovePos[static_cast<size_t>(DotIndex)];
  X_Tween =
      engine::tween::To(
          this, [this] { return m_X; }, [this](const float& v) { m_X = v; }, dot.pos->localPosition().x, dot.MoveTime)
          .Ease(dot.Ease);
  TweenMananger::AddTwensEvent(this);
  tweens.push_back(X_Tween);
  tweens.push_back(Y_Tween);
}
