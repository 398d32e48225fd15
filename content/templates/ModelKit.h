#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Small building steps of the generated 3D templates: flat coloured primitives under a parent.
namespace content::kit {

enum class Shape { Cube, Sphere, Cylinder, Capsule, Quad, Plane };

// One shared flat-colour material per colour.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);
std::shared_ptr<engine::Mesh> MeshOf(Shape shape, int subdivisions = 0);

// A child drawing `shape` at a local position, Euler rotation (degrees) and scale.
engine::Entity* Part(engine::Entity* parent, std::string_view name, Shape shape, const engine::Color& color,
                     const engine::Vector3& position, const engine::Vector3& scale,
                     const engine::Vector3& euler = engine::Vector3(0), int subdivisions = 0);
// A plain holder child at a local position.
engine::Entity* Holder(engine::Entity* parent, std::string_view name,
                       const engine::Vector3& position = engine::Vector3(0));
// A box collider on the entity (full edge lengths), optionally a trigger.
void BoxCollider(engine::Entity* entity, const engine::Vector3& size,
                 const engine::Vector3& center = engine::Vector3(0), bool trigger = false);

// A one-shot burst of flat-coloured particles from a small sphere: `count` of them (none: a
// stream set up by its caller), each living, moving and sized between `low` times the figure and
// the figure itself.
struct Burst {
  unsigned colour;
  float size;
  float speed;
  float lifetime;
  int count;
  float radius;
  float low = 0.7f;
  bool playOnAwake = false;
  bool world = false;
  float gravity = 0;
};
engine::Entity* BurstOf(const std::string& name, const Burst& burst);

// "#RRGGBB" colours of the palette.
engine::Color Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace content::kit
