#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Swaps a level copy in front of the player (a scene may bind it to a button).
class InstantiateLevel : public engine::Component {
 public:
  engine::Ref<engine::Entity> oldLevel;

  InstantiateLevel() = default;
  InstantiateLevel(const InstantiateLevel&) = default;

  // Destroys the previous copy and places a new one 15 units ahead of "Player", on the ground.
  // Without a player nothing changes (logged).
  void InstantiateNewLevel(const engine::Entity& levelTemplate);
};
