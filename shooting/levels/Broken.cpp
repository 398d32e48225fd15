/*
 * Collects the direct children as pieces on the first frame, and AddForeStrength later swaps the
 * whole object for them and throws them along z. Children added after that frame are not in the
 * list.
 */
#include "shooting/levels/Broken.h"

#include "engine/core/Transform.h"
#include "shooting/levels/PieceForces.h"

void Broken::OnFirstFrame() {
  xiGuaShotBrokens.clear();
  for (engine::Transform* child : transform().children()) {
    engine::Entity& e = child->entity();
    xiGuaShotBrokens.push_back(
        {&e, e.Get<engine::physics::RigidBody>(), nullptr, e.Get<engine::physics::ColliderBox>()});
  }
}

void Broken::AddForeStrength() {
  if (engine::Entity* whole = WholeObj.Get()) whole->SetActive(false);
  for (const auto& piece : xiGuaShotBrokens) {
    engine::Entity* e = piece.PieceObj.Get();
    if (!e) continue;
    e->SetActive(true);
    piece_forces::Solid(*e, false);
    // A piece without a rigid body is still shown and moved to the layer, but gets no push.
    if (engine::physics::RigidBody* body = piece.rigidbody.Get()) {
      body->SetUseGravity(true);
      body->AddForceAtPosition({0, 0, 100000}, e->transform().position(), engine::physics::ForceMode::Acceleration);
    }
    piece_forces::SetLayer(*e, "BottleLayer");
  }
}
