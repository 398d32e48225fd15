#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"

// The lucky wheel's idle decoration: a ring that slows to a rest and speeds up again, two lamp
// sets shown in turn, two big lamps fading out and in, and a label that pulses. The lamps' pace
// follows the ring: slow while it slows and rests, quick while it speeds up and runs.
class RotateWheelAnimator : public engine::Component {
 public:
  engine::Ref<engine::Entity> deng1, deng2;
  engine::Ref<engine::ui::Image> bigDeng1, bigDeng2;
  engine::Ref<engine::ui::UiTransform> wheel;
  engine::Ref<engine::Transform> free;
  float dengFlashTim = 0.3f;
  engine::Color colorOffset{0, 0, 0, 0.1f};
  engine::Vector3 v3Offset{0, 0, 1};
  bool isChange = false;
  engine::Color nowColor{1, 1, 1, 1};
  engine::Vector3 tempRot{0, 0, 50};

  RotateWheelAnimator() = default;
  // A copy holds the fields, none of the original's routines or pulse.
  RotateWheelAnimator(const RotateWheelAnimator& other);

  void OnFirstFrame() override;
  void FixedStep() override;

  // Starts the ring, lamps and label anew from where they stand (the panel's opening calls it:
  // closing the panel stops its routines).
  void Begin();

  // Quick: lamps switch every 0.1 s and fade by 0.5 a step; slow: every 0.5 s, by 0.02.
  void ChangeLightSpeed(bool quick);
  // The label's endless pulse: up to 1.2, held, back to 1, held.
  void FreeBigAndSmall();

 private:
  void ChangeSpeedSlow();
  void ChangeSpeedQuick();
  void RoundLight();
  void ReduceColor();
  void AddColor();
  engine::Sequence pulse_;
};
