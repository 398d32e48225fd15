#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/levels/RotateOne.h"
#include "shooting/levels/StateBasic.h"
#include "shooting/levels/Swing.h"

// A reaction that wobbles or knocks over its target, plays its animation and event, and removes
// ExitDesObj after m_DesTime.
class TargetAnimaTion : public StateBasic {
 public:
  engine::Ref<::RotateOne> rotateOne;
  engine::Ref<::Swing> M_Transform;

  void StartOperation(const Data& data) override;
  void SetArrowParentOrPalyEffects(const Data& data) override;
  void OnUpdate() override;
  void Satrt() override {}
  void Exit() override {}
  void DesObj(int) {}
  // Parents the given transform to Tran.
  void SetArrowTran(engine::Transform* t);

  void OnFirstFrame() override;
};
