#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "shooting/levels/StateBasic.h"

// A reaction that swaps its object for an explosion, then after DesTime leaves the registry and
// hides DesObj.
class ShotExplode : public StateBasic {
 public:
  engine::Ref<engine::Entity> obj;
  engine::Ref<engine::Entity> ExplodeEffect;
  float DesTime = 0;
  engine::Ref<engine::Entity> DesObj;
  float time = 0;

  void StartOperation(const Data& data) override;
  void SetArrowParentOrPalyEffects(const Data& data) override { ParentArrow(data); }
  void Satrt() override {}
  void OnUpdate() override {}
  void Exit() override {}

  // Tags first, then registers.
  void OnFirstFrame() override;
};
