#pragma once

#include <string>
#include <string_view>

namespace engine {
class Entity;
}

// The motions the shooting templates carry: which barrier turns, swings or slides is decided
// here, by family and number, so every family of the level table keeps its own character.
namespace content {

// Puts the family's motion for barrier `variant` (1-based) on the barrier's root (none for the
// plain ones).
void AddBarrierMotion(engine::Entity& barrier, std::string_view folder, int variant);

// The moving families, each barrier built with its motion; `variant` is 1-based.
// Swings: pendulum, flipper, stand-up wall, slamming doors, tumbler, boom gate.
engine::Entity* BuildSwingBarrier(const std::string& name, int variant);
// Paths: a block on a curve, a patrolling slab, couriers, a tossed crate, a hopping crate.
engine::Entity* BuildPathBarrier(const std::string& name, int variant);
// Fairground: spoke wheel, revolving door, rolling barrel, turntable, closing jaws, wind-up arm.
engine::Entity* BuildFairBarrier(const std::string& name, int variant);
// Gem waves on the move: balloons, a carousel, hopping gems, a pendulum gem.
engine::Entity* BuildPickUp(const std::string& name, int variant);

}  // namespace content
