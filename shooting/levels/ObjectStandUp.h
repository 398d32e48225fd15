#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shooting/levels/TweenStateBasic.h"

// A stand-up flipper: waits, then (half of the time when random) stands up in 1 s, stays, lies
// back in 1 s; a skipped try rests ResetTime instead.
class ObjectStandUp : public TweenStateBasic {
 public:
  enum class StandDirection : int { X = 0, Y = 1, Z = 2 };

  // The object turned (own object when left empty).
  engine::Ref<engine::Entity> StandUpGameobj;
  // Delay before every try.
  float waitTime = 0;
  // Rest after a skipped try (0 taken as 0.5).
  float ResetTime = 0;
  // Time standing before lying back.
  float DelayTime = 0;
  float standAngle = 0;
  bool IsRandom = true;
  StandDirection stand = StandDirection::X;
  // The resting pose and the standing pose (local Euler angles).
  engine::Vector3 InitRotation{0, 0, 0};
  float time = 0;
  float reset = 0;
  engine::Vector3 rotate{0, 0, 0};

  // One try.
  void SingleStandUp();
  void OnFirstFrame() override;

 private:
  engine::Tween Turn(const engine::Vector3& to);
};
