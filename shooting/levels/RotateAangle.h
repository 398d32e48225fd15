#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/levels/RotateType.h"
#include "shooting/levels/TweenStateBasic.h"

// The pop-up rotator of arena targets: every time the object is shown it rests in its start pose,
// waits, turns to its standing pose and may then slide back and forth to a far point for ever.
// The arena loader sets the delay and the slide.
class RotateAangle : public TweenStateBasic {
 public:
  float Angle = 0;
  // Euler angles of the starting pose.
  engine::Vector3 StartAngle{0, 0, 0};
  // Turn length, seconds.
  float Time = 0;
  // Delay before the turn (game time; not a tween, so the wave cannot pause it).
  float waitTime = 1;
  // Slide between the holder and `TargetMoveTo` after the turn.
  bool isTargetMove = false;
  engine::Ref<engine::Transform> TargetMoveTo;
  // One leg of the slide, seconds.
  float MoveTime = 0;
  GamEnum::RotateType RotateType = GamEnum::RotateType::X;
  engine::Quaternion _InitAngle{1, 0, 0, 0};
  engine::Vector3 AxisAngles{0, 0, 0};

  void OnCreate() override;
  // Each showing starts over: the earlier slide is ended first.
  void OnEnabled() override;

 private:
  void Turn();
  void Slide();
};
