/*
 * Replaces a whole object with its pieces when it is broken. The first frame registers the object
 * and gathers its children as the pieces, so it has to run before the break. Breaking hides the
 * whole, throws the pieces that still exist, hands the shot data to the base class and last
 * reports the registered name to the level registry.
 */
#include "shooting/levels/XiGuaShotBroken.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/LevelManangr.h"
#include "shooting/levels/NameData.h"
#include "shooting/levels/PieceForces.h"

void XiGuaShotBroken::OnFirstFrame() {
  // Renamed before Register(), so that the new name is the one registered: under a parent "Melon"
  // it is "Melon1".
  if (engine::Transform* parent = transform().parent()) entity().SetName(parent->entity().name() + "1");
  Register();
  if (engine::Entity* whole = ExitDesObj.Get()) {
    if (whole->Get<engine::physics::ColliderCapsule>() || whole->Get<engine::physics::ColliderMesh>()) {
      whole->Add<NameData>()->NAME(entity().name());
      haveGet = true;
    }
  }
  obj.clear();
  for (engine::Transform* child : transform().children()) {
    engine::Entity& e = child->entity();
    obj.push_back({&e, e.Get<engine::physics::RigidBody>(), e.Get<engine::physics::ColliderMesh>(), nullptr});
  }
}

void XiGuaShotBroken::StartOperation(const Data& data) {
  if (engine::Entity* whole = ExitDesObj.Get()) {
    if (auto* r = whole->Get<engine::MeshRenderer>()) r->SetEnabled(false);
    if (haveGet) {
      // The capsule is preferred when both colliders exist; a mesh collider is then left enabled
      // on an object that is deactivated just below.
      if (auto* capsule = whole->Get<engine::physics::ColliderCapsule>())
        capsule->SetEnabled(false);
      else if (auto* mesh = whole->Get<engine::physics::ColliderMesh>())
        mesh->SetEnabled(false);
    }
    whole->SetActive(false);
  }
  for (const TranCommpot& piece : obj) {
    engine::Entity* e = piece.PieceObj.Get();
    // A piece destroyed since the first frame is skipped.
    if (!e) continue;
    e->SetTag("Far");
    e->SetActive(true);
    piece_forces::Solid(*e, true);
    // The piece's offset from its parent is passed along, so pieces in different places get
    // different throws.
    piece_forces::Throw(*e, static_cast<float>(engine::Random::Range(50, 60)), e->transform().localPosition(), 6000,
                        300);
    piece_forces::SetLayer(*e, "BottleLayer");
  }
  ShotBroken::SetArrowParentOrPalyEffects(data);
  if (LevelManangr* registry = LevelManangr::instance.Get()) registry->DesEvent(registeredName_);
}
