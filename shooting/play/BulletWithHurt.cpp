/*
 * Flies the bullet to a given point with a tween and destroys it on arrival.
 */
#include "shooting/play/BulletWithHurt.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void BulletWithHurt::MoveToEnd(const engine::Vector3& endPos) {
  entity().SetActive(true);
  transform().LookAt(endPos);
  engine::Entity* self = &entity();
  // Holds a Ref instead of a plain pointer, so a bullet destroyed in flight is not touched at the
  // end.
  engine::tween::Move(transform(), endPos, kFlightSeconds).WhenDone([ref = engine::Ref<engine::Entity>(self)] {
    if (engine::Entity* e = ref.Get()) engine::Destroy(e);
  });
}
