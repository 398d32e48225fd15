/*
 * Moves a bullet at a steady speed to a point, then puts it back at its parent's origin and hides
 * it until the next FireTo.
 */
#include "shooting/play/SimpleShootingBullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "shooting/play/Player.h"

namespace SimpleShooting {

void Bullet::OnFirstFrame() { player = entity().GetInParents<Player>(); }

void Bullet::OnEnabled() { transform().SetLocalPosition(engine::Vector3(0)); }

void Bullet::FireTo(const engine::Vector3& destination) {
  // Activation comes first because OnEnabled moves a hidden bullet to its parent's origin; LookAt
  // must aim from there.
  entity().SetActive(true);
  transform().LookAt(destination);
  StartRoutine("FireTo", [this, destination]() -> engine::Routine {
    while (glm::distance(transform().position(), destination) > kArrive) {
      // At speed 300 a frame of 0.02 s moves the bullet 6 units.
      transform().SetPosition(
          engine::math::MoveTowards(transform().position(), destination, speed * engine::Time::delta()));
      co_await engine::Wait::NextFrame();
    }
    transform().SetLocalPosition(engine::Vector3(0));
    transform().SetLocalRotation(engine::math::Identity());
    entity().SetActive(false);
  });
}

}  // namespace SimpleShooting
