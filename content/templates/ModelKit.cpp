/*
 * Makes simple 3D entities out of primitive shapes, flat colours, box colliders and particle
 * bursts. Part starts from Holder and adds a mesh from MeshOf and a material from FlatMaterial.
 * Both of those keep a static cache, so parts of the same shape or colour share one object for the
 * whole run of the program.
 */
#include "content/templates/ModelKit.h"

#include <array>
#include <map>
#include <tuple>

#include "engine/physics/ColliderBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace content::kit {

// The key is the exact value of all four channels, so the same rgb with another alpha gets its own
// material. Changing a returned material changes everything drawn in that colour.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> cache;
  auto& slot = cache[{color.r, color.g, color.b, color.a}];
  if (!slot) {
    slot = std::make_shared<engine::Material>("Standard", "Flat");
    slot->SetColor(color);
  }
  return slot;
}

std::shared_ptr<engine::Mesh> MeshOf(Shape shape, int subdivisions) {
  static std::map<std::pair<Shape, int>, std::shared_ptr<engine::Mesh>> cache;
  auto& slot = cache[{shape, subdivisions}];
  // The builders in the order of Shape.
  using Builder = std::shared_ptr<engine::Mesh> (*)(int);
  // The enum value is the index into this table: Shape::Quad is 4 and picks the fifth builder. A
  // new shape needs a builder at the matching position and a larger array size.
  static constexpr std::array<Builder, 6> kBuilders = {&engine::Primitives::Cube,     &engine::Primitives::Sphere,
                                                       &engine::Primitives::Cylinder, &engine::Primitives::Capsule,
                                                       &engine::Primitives::Quad,     &engine::Primitives::Plane};
  // An empty slot means this pair was not built yet. The subdivision count is part of the key, so
  // a finer sphere does not replace a coarser one.
  if (!slot) slot = kBuilders[static_cast<size_t>(shape)](subdivisions);
  return slot;
}

engine::Entity* Holder(engine::Entity* parent, std::string_view name, const engine::Vector3& position) {
  // A null parent is allowed and creates the entity without one.
  engine::Entity* e = engine::Entity::Create(name, parent ? &parent->transform() : nullptr);
  e->transform().SetLocalPosition(position);
  return e;
}

engine::Entity* Part(engine::Entity* parent, std::string_view name, Shape shape, const engine::Color& color,
                     const engine::Vector3& position, const engine::Vector3& scale, const engine::Vector3& euler,
                     int subdivisions) {
  engine::Entity* e = Holder(parent, name, position);
  e->transform().SetLocalEulerAngles(euler);
  e->transform().SetLocalScale(scale);
  e->Add<engine::MeshFilter>()->SetSharedMesh(MeshOf(shape, subdivisions));
  e->Add<engine::MeshRenderer>()->SetSharedMaterial(FlatMaterial(color));
  return e;
}

void BoxCollider(engine::Entity* entity, const engine::Vector3& size, const engine::Vector3& center, bool trigger) {
  auto* box = entity->Add<engine::physics::ColliderBox>();
  box->SetSize(size);
  box->SetCenter(center);
  if (trigger) box->SetTrigger(true);
}

engine::Color Hex(unsigned rgb, float alpha) { return engine::Color::FromHex(rgb, alpha); }

// Creates an entity with no parent that carries a configured particle system and its renderer.
engine::Entity* BurstOf(const std::string& name, const Burst& b) {
  engine::Entity* root = engine::Entity::Create(name);
  auto* ps = root->Add<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = b.playOnAwake;
  ps->duration = b.lifetime;
  // With a lifetime of 1 and low at 0.7, particles live between 0.7 and 1. Size uses low in the
  // same way, while speed starts from half its figure whatever low is.
  ps->startLifetime = engine::FloatRange(b.lifetime * b.low, b.lifetime);
  ps->startSpeed = engine::FloatRange(b.speed * 0.5f, b.speed);
  ps->startSize = engine::FloatRange(b.size * b.low, b.size);
  ps->startColor = Hex(b.colour);
  ps->rateOverTime = 0;
  // The continuous rate is zero, so this burst at time 0 is the sole source of particles. With a
  // count of 0 nothing is emitted until the caller sets up a source.
  if (b.count > 0) ps->bursts.push_back({0.0f, b.count});
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = b.radius;
  ps->gravityModifier = b.gravity;
  if (b.world) ps->simulationSpace = engine::SimulationSpace::World;
  root->Add<engine::ParticleRenderer>()->SetSharedMaterial(FlatMaterial(Hex(b.colour)));
  return root;
}

}  // namespace content::kit
