#pragma once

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

}  // namespace content
