/*
 * Breaks an object apart when it is hit. OnFirstFrame collects the rigid bodies and mesh colliders
 * under the entity, and StartOperation later attaches the arrow, throws each collected body and
 * starts the animation and event. The collection has to come first: with an empty list no piece
 * moves.
 */
#include "shooting/levels/PhysicsDiaup.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "shooting/levels/LevelManangr.h"
#include "shooting/levels/PieceForces.h"

void PhysicsDiaup::OnFirstFrame() {
  Register();
  SetData();
  // Emptied first so that a repeated call does not list a body twice and throw it twice.
  rigidbody.clear();
  meshColliders.clear();
  for (auto* b : entity().GetAllInChildren<engine::physics::RigidBody>()) rigidbody.emplace_back(b);
  for (auto* m : entity().GetAllInChildren<engine::physics::ColliderMesh>()) meshColliders.emplace_back(m);
}

void PhysicsDiaup::StartOperation(const Data& data) { SetArrowParentOrPalyEffects(data); }

void PhysicsDiaup::SetArrowParentOrPalyEffects(const Data& data) {
  ParentArrow(data);
  const engine::Vector3 at = transform().localPosition();
  for (const auto& ref : rigidbody) {
    engine::physics::RigidBody* body = ref.Get();
    // A piece destroyed since it was collected is passed over.
    if (!body) continue;
    engine::Entity& e = body->entity();
    // With true, the mesh collider is made solid, and the box collider is used only on a piece
    // without a mesh one.
    piece_forces::Solid(e, true);
    // The push is drawn anew for each body, so the pieces do not all fly off alike.
    piece_forces::Throw(e, static_cast<float>(engine::Random::Range(30, 50)), at, 7000, 200);
    e.SetTag("Far");
    piece_forces::SetLayer(e, "BottleLayer");
  }
  if (engine::ClipPlayer* clip = Animation.Get()) clip->Play();
  // The event needs both its entity and a live registry; without either, the pieces are still
  // thrown.
  if (engine::Entity* event = EventObj.Get())
    if (LevelManangr* registry = LevelManangr::_instance()) registry->PlayAniEvent(event);
}

void PhysicsDiaup::Satrt() { throw std::logic_error("PhysicsDiaup::Satrt is not implemented"); }
void PhysicsDiaup::OnUpdate() { throw std::logic_error("PhysicsDiaup::OnUpdate is not implemented"); }
void PhysicsDiaup::Exit() { throw std::logic_error("PhysicsDiaup::Exit is not implemented"); }
