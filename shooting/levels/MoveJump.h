#pragma once

#include "engine/core/Math.h"
#include "shooting/levels/RotateType.h"
#include "shooting/levels/StateBasic.h"

// A hopper: after its wait, up by Jumpheight on one axis in 0.5 s, back in 0.5 s, a rest, for
// ever. A shot reaction by descent whose shot operations are not built.
class MoveJump : public StateBasic {
 public:
  float Jumpheight = 0;
  float JumpTime = 0;
  // X, Y or Z: the axis of the hop.
  GamEnum::RotateType RotateType = GamEnum::RotateType::Y;
  // Rest at the start point.
  float stopTime = 0;
  engine::Vector3 JumpTop{0, 0, 0};
  engine::Vector3 StartVector3{0, 0, 0};
  // Delay before the first hop (counted down to 0).
  float WaitTime = 0;

  // One hop up and back, the rest, then the next.
  void Jump();

  void OnFirstFrame() override;

  // Shot operations: not implemented (nothing opens a hopper).
  void Satrt() override;
  void OnUpdate() override;
  void Exit() override;
  void StartOperation(const Data& data) override;
  void SetArrowParentOrPalyEffects(const Data& data) override;
};
