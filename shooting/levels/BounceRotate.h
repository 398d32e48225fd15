#pragma once

#include "engine/tween/Easing.h"
#include "shooting/levels/RotateBasic.h"

// A swinger its conductor starts in turn: up from `minangle` to `maxangle` (out-cubic), back down
// (in-quartic), then at rest until the next start.
class BounceRotate : public RotateBasic {
 public:
  float maxangle = 0;
  float minangle = 0;
  // One leg, seconds.
  float BounceTime = 0;
  float angle = 0;
  // Target of the running leg.
  float moveangle = 0;
  engine::Easing m_Ease = engine::Easing::OutCubic;

  // One swing (called by the conductor).
  void StartBouns();
  void StartRotate() override;

  // Joins the scene's conductor.
  void OnCreate() override;
  // Nothing of its own: the conductor starts it.
  void OnFirstFrame() override {}
};
