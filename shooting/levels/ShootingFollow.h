#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/RotateOne.h"
#include "shooting/levels/ShakeCrack.h"
#include "shooting/levels/StateBasic.h"
#include "shooting/levels/Swing.h"

// A reaction that keeps the projectile and plays the target's answer to the hit: drop and
// wobble, a swing, a knock-over, a red flash hint for grades 10 and 12, a crack shake for hard
// hits and the next flip of a ShotAction.
class ShootingFollow : public StateBasic {
 public:
  bool isMove = false;
  engine::Ref<engine::Transform> moveobj;
  float movetime = 0;
  engine::Ref<engine::Transform> RotateObj;
  engine::Ref<engine::Entity> ShotActionObj;
  engine::Ref<::ShakeCrack> shakeCrack;
  engine::Ref<engine::MeshRenderer> FlashRenderer10;
  engine::Ref<engine::MeshRenderer> FlashRenderer5;
  engine::Ref<::Swing> Swing;
  bool RedHint = false;
  engine::Ref<::RotateOne> RotateOne;

  void SetArrowParentOrPalyEffects(const Data& data) override;
  void OnUpdate() override;
  void Satrt() override {}
  void Exit() override {}
  void RoMove() {}
  void UpdataMove() {}
  // The drop and wobble.
  void Fligth();
  // The flash hint of a grade: red and white by turns, then hidden (nothing for other grades).
  void FlashHint(int grade);

  void OnFirstFrame() override;
};
