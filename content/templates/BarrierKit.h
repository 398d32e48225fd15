#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

// The pieces every barrier and pick-up is built from: hazard-striped metal, barrels, gems and
// cartridges, each a breakable piece whose mesh (and hull) is made once and shared.
namespace content::barrier {

// Where a barrier stands, the shot at its target passes about this high over x 0 (the eye is
// 1.5 m up, the target's centre 1.2 m, 2.5 m behind the barrier).
inline constexpr float kLineOfFire = 1.27f;

enum class Look { Metal, Barrel, Gem, Cartridge };

// One breakable piece: a box (size), a gem (half extents) or a drum (diameter, height) at a local
// position and Euler rotation.
struct Piece {
  Look look;
  engine::Vector3 size;
  engine::Vector3 position;
  engine::Vector3 euler{0};
};
using Pieces = std::vector<Piece>;

Piece Box(const engine::Vector3& size, const engine::Vector3& centre,
          const engine::Vector3& euler = engine::Vector3(0));
Piece GemAt(const engine::Vector3& centre);
Piece BarrelAt(const engine::Vector3& centre);
// A floating cartridge: shot, it gives one super-gun charge.
Piece CartridgeAt(const engine::Vector3& centre);

// A barrier's root, tagged as the kind the gun and the loader read ("Diamond" for gem waves).
engine::Entity* Root(const std::string& name, bool diamonds);
// The piece under `parent` (a cartridge also turns on the spot and breaks in a gentle burst);
// returns the entity that carries its mesh, collider and shatter component. Its parent, the
// piece's holder, carries the breakable state.
engine::Entity* Add(engine::Entity* parent, const Piece& piece);
void AddAll(engine::Entity* parent, const Pieces& pieces);
// Two posts standing on the ground `height` tall, x = ±`x` across the lane at depth `z`: the
// frame a moving part hangs from or runs between.
Pieces Posts(float x, float height, float z);
// The posts with a `beam` across their tops at `beamY`: a gantry over the lane.
void Gantry(engine::Entity* root, float x, float height, float z, const engine::Vector3& beam, float beamY);
// A metal block that costs a hit point but never breaks (what a spawner sends out: copies made
// in play have no pieces cut for them).
engine::Entity* SolidMetal(engine::Entity* parent, std::string_view name, const engine::Vector3& size,
                           const engine::Vector3& position);

// One barrier of a family: what its builder puts under the root.
using Build = void (*)(engine::Entity* root);
// Barrier `variant` (1-based) of a family: its root, built by the variant's builder; null past
// the family's end.
engine::Entity* OfFamily(std::span<const Build> family, const std::string& name, int variant, bool diamonds);

// A plain holder under `parent` that a motion turns, moves or scales: its pieces follow it.
engine::Entity* Pivot(engine::Entity* parent, std::string_view name, const engine::Vector3& position,
                      const engine::Vector3& euler = engine::Vector3(0));

}  // namespace content::barrier
