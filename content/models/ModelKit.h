#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/Palette.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Small building steps of the generated 3D templates: flat coloured primitives under a parent.
namespace content::models {

enum class Shape { Cube, Sphere, Cylinder, Capsule, Quad, Plane };

// One shared flat-colour material per colour.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);
std::shared_ptr<engine::Mesh> MeshOf(Shape shape, int subdivisions = 0);

// A child drawing `shape` at a local position, Euler rotation (degrees) and scale.
engine::Entity* Part(engine::Entity* parent, std::string_view name, Shape shape, const engine::Color& color,
                     const engine::Vector3& position, const engine::Vector3& scale,
                     const engine::Vector3& euler = engine::Vector3(0), int subdivisions = 0);
// A mesh of corners with normals and colours, and the triangles over them; bounds computed.
std::shared_ptr<engine::Mesh> MeshFrom(const std::string& name, std::vector<engine::Vector3> vertices,
                                       std::vector<engine::Vector3> normals, std::vector<engine::Color> colours,
                                       std::vector<uint32_t> triangles);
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

// Dense closed meshes for the objects that break. Shared edges are computed from the same
// integer lattice on both faces, so the positions weld exactly and the cutter gets a closed
// surface; flat faces, vertex colours from `paint` (local position, outward normal).
using VertexPaint = std::function<engine::Color(const engine::Vector3& position, const engine::Vector3& normal)>;
// A box of `size` centred on the origin; each face a grid of quads about `cell` metres wide.
std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vector3& size, float cell, const VertexPaint& paint);
// An octahedron with the half extents `radii`, each face a triangle grid of `grid` steps.
std::shared_ptr<engine::Mesh> GemMesh(const engine::Vector3& radii, int grid, const VertexPaint& paint);
// A cylinder along y centred on the origin: `sides` around, `bands` up the side, `rings` on
// each cap.
std::shared_ptr<engine::Mesh> DrumMesh(float radius, float height, int sides, int bands, int rings,
                                       const VertexPaint& paint);

// A breakable piece under `parent`: a holder carrying the breakable state and, under it, the
// mesh with its box collider, shatter component (hull made once, shared by copies) and cut-face
// colour, both tagged `tag`. The holder keeps a break of this piece from switching off the
// colliders of its neighbours. Returns the mesh's entity.
engine::Entity* BreakablePiece(engine::Entity* parent, std::string_view name, const std::string& tag,
                               const std::shared_ptr<engine::Mesh>& mesh, const engine::Vector3& position,
                               const engine::Color& inner, const engine::Vector3& euler = engine::Vector3(0));

}  // namespace content::models
