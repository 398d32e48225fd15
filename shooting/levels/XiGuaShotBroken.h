#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/RigidBody.h"
#include "shooting/levels/ShotBroken.h"

// A fruit that swaps its intact object for its pieces, which fly off. Registers under its
// parent's name followed by "1".
class XiGuaShotBroken : public ShotBroken {
 public:
  struct TranCommpot {
    engine::Ref<engine::Entity> PieceObj;
    engine::Ref<engine::physics::RigidBody> rigidbody;
    engine::Ref<engine::physics::ColliderMesh> PieceMeshCollider;
    engine::Ref<engine::physics::ColliderBox> PieceBoxCollider;
  };

  std::vector<TranCommpot> obj;
  engine::Ref<engine::ParticleSystem> BrokenEffect;
  // ExitDesObj has a capsule or a mesh collider.
  bool haveGet = false;

  void StartOperation(const Data& data) override;
  void SetData() override {}

  void OnFirstFrame() override;
};
