/*
 * Turns a fixed piece into a loose physics body through three independent helpers that callers
 * combine. Each does nothing when the layer, collider or body it needs is absent, so mixed pieces
 * can be passed in without checks.
 */
#include "shooting/levels/PieceForces.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/RigidBody.h"

namespace piece_forces {

void SetLayer(engine::Entity& piece, std::string_view layer) {
  const int n = engine::Layers::NameToLayer(layer);
  // A negative number means the name is unknown; the piece then keeps its present layer.
  if (n >= 0) piece.SetLayer(n);
}

void Solid(engine::Entity& piece, bool meshFirst) {
  auto solid = [](engine::physics::Collider* c) {
    c->SetEnabled(true);
    c->SetTrigger(false);
  };
  if (meshFirst) {
    if (auto* mesh = piece.Get<engine::physics::ColliderMesh>()) {
      solid(mesh);
      // Leaves the box collider as it was on a piece that has both kinds.
      return;
    }
  }
  if (auto* box = piece.Get<engine::physics::ColliderBox>()) solid(box);
}

void Throw(engine::Entity& piece, float push, const engine::Vector3& at, float force, float radius) {
  auto* body = piece.Get<engine::physics::RigidBody>();
  if (!body) return;
  // Forces do not move a kinematic body, so this has to be cleared before they are added.
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->AddForceAtPosition(engine::Vector3(0, 0, 1) * push, at, engine::physics::ForceMode::Impulse);
  body->AddExplosionForce(force, piece.transform().position(), radius);
}

}  // namespace piece_forces
