#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Which tweens a holder's operations act on.
enum class SaveType { One = 0, List = 1 };

// Base of the motion scripts of a shooting track (rotators, swingers, movers, curve and path
// motions): holds the script's running tween, or a list of them, so a wave can pause, resume
// and slow its motion. Pausing and playing keep each tween's position; nothing restarts.
//
// A subclass that overrides OnDestroyed calls this one's.
class TweenStateBasic : public engine::Component {
 public:
  TweenStateBasic() = default;
  // Running tweens are never copied: a clone starts with none.
  TweenStateBasic(const TweenStateBasic& other);

  engine::Tween m_Tween;
  SaveType saveType = SaveType::One;
  std::vector<engine::Tween> tweens;

  // Pauses the tween(s).
  void StopTween();
  // Resumes the tween(s), playing forward.
  void TweenPaly();
  // Sets the tween(s)' own time scale.
  void ScaleTween(float value);

  void OnDestroyed() override;
};
