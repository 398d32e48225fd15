#pragma once

#include <string_view>

#include "engine/core/Entity.h"

// What the shot reactions do to a piece that breaks loose.
namespace piece_forces {

// Puts the piece on the named layer when the layer exists.
void SetLayer(engine::Entity& piece, std::string_view layer);
// Its colliders (mesh ones, else box ones) solid and on.
void Solid(engine::Entity& piece, bool meshFirst);
// Gravity on, an impulse of (0, 0, 1) x `push` at `at`, an explosion of `force` around its own
// position within `radius`. Nothing without a rigid body.
void Throw(engine::Entity& piece, float push, const engine::Vector3& at, float force, float radius);

}  // namespace piece_forces
