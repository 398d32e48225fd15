#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/levels/StateBasic.h"

// A reaction that breaks its target: an effect, a drop and wobble, and every tagged piece thrown
// loose; then its name leaves the registry.
class ShotBroken : public StateBasic {
 public:
  bool isMove = false;
  // The part that drops, and the part that wobbles.
  engine::Ref<engine::Transform> moveobj;
  float movetime = 0;
  engine::Ref<engine::Transform> RotateObj;
  engine::Ref<engine::ParticleSystem> BrokenEffect;
  float time = 0;

  void StartOperation(const Data& data) override;
  void SetArrowParentOrPalyEffects(const Data& data) override;
  void OnUpdate() override;
  void Satrt() override;
  void Exit() override;

  void OnFirstFrame() override;
};
