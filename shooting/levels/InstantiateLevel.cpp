/*
 * Replaces the level copy held in oldLevel with a new clone placed relative to the object named
 * Player.
 */
#include "shooting/levels/InstantiateLevel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void InstantiateLevel::InstantiateNewLevel(const engine::Entity& levelTemplate) {
  engine::Entity* player = engine::FindByName("Player");
  if (!player) {
    engine::Log::Error("InstantiateLevel: no \"Player\" to place the level in front of");
    return;
  }
  if (engine::Entity* old = oldLevel.Get()) engine::Destroy(old);
  // A player at (2, 1, 10) puts the level at (2, 0, 25).
  const engine::Vector3 at = player->transform().position();
  oldLevel = engine::Clone(levelTemplate, engine::Vector3(at.x, 0, at.z + 15), levelTemplate.transform().rotation());
}
