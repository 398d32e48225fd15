#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "shooting/levels/LoopMode.h"
#include "shooting/levels/TweenStateBasic.h"

// A scale pulser: to Scale over Time, then a snap back (Clockwise) or the way back
// (ClockwiseOrAnticlockwise), for ever. Only x decides the direction of the next leg.
class TwennScale : public TweenStateBasic {
 public:
  engine::Vector3 Scale{1, 1, 1};
  // One leg, seconds.
  float Time = 0;
  GamEnum::LoopMode loopMode = GamEnum::LoopMode::Clockwise;
  engine::Easing Ease = engine::Easing::Linear;
  int LoopCount = -1;
  // The scale when started, and the target of the running leg.
  engine::Vector3 scale{1, 1, 1};
  engine::Vector3 LegTarget{1, 1, 1};

  // One leg.
  void StartTween();
  void OnFirstFrame() override;
};
