#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/RigidBody.h"
#include "shooting/levels/StateBasic.h"

// A reaction that lets all its bodies fall and fly apart, then plays its animation and event.
class PhysicsDiaup : public StateBasic {
 public:
  std::vector<engine::Ref<engine::physics::RigidBody>> rigidbody;
  std::vector<engine::Ref<engine::physics::ColliderMesh>> meshColliders;

  void StartOperation(const Data& data) override;
  void SetArrowParentOrPalyEffects(const Data& data) override;
  void Satrt() override;
  void OnUpdate() override;
  void Exit() override;

  void OnFirstFrame() override;
};
