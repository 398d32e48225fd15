/*
 * Builds 3D models in code: coloured primitive parts, dense meshes made to be shattered, and
 * one-shot particle bursts. The mesh functions gather corners and triangles in a MeshBuilder,
 * which hands them to MeshFrom, and BreakablePiece then takes such a mesh and wires it up with a
 * hull, collider and shatter components. Materials, primitive meshes and hulls sit in
 * function-level static maps, so equal requests share one object and a change made to a shared one
 * shows on its other users. The maps have no locking of their own.
 */
#include "content/models/ModelKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "engine/mesh/Hull.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/ColliderBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/PieceColorMapper.h"
#include "shooting/levels/ShatterTool.h"

namespace content::models {

// The normals and colours run parallel to the vertices, and the triangles index into them. Bounds
// are computed last because they need the positions, and BreakablePiece later sizes its collider
// from them.
std::shared_ptr<engine::Mesh> MeshFrom(const std::string& name, std::vector<engine::Vector3> vertices,
                                       std::vector<engine::Vector3> normals, std::vector<engine::Color> colours,
                                       std::vector<uint32_t> triangles) {
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colours));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> cache;
  auto& slot = cache[{color.r, color.g, color.b, color.a}];
  // The lookup above creates an empty slot for a colour it has not met, so a null slot means the
  // material is still to be made. The key is the four exact floats.
  if (!slot) {
    // Named by its colour: a model's colours are remembered by material name (the carousels'
    // lock turns them black and back).
    char name[32];
    // With components from 0 to 1 each number takes 5 characters: 5 for the word and its space, 20
    // for the numbers and 3 spaces make 28, which fits in 32 with the terminator.
    std::snprintf(name, sizeof name, "Flat %.3f %.3f %.3f %.3f", color.r, color.g, color.b, color.a);
    slot = std::make_shared<engine::Material>("Standard", name);
    slot->SetColor(color);
  }
  return slot;
}

std::shared_ptr<engine::Mesh> MeshOf(Shape shape, int subdivisions) {
  static std::map<std::pair<Shape, int>, std::shared_ptr<engine::Mesh>> cache;
  auto& slot = cache[{shape, subdivisions}];
  // The builders in the order of Shape.
  using Builder = std::shared_ptr<engine::Mesh> (*)(int);
  // The enum value is the index here, so a new Shape needs its builder at the same position and
  // the array size raised.
  static constexpr std::array<Builder, 6> kBuilders = {&engine::Primitives::Cube,     &engine::Primitives::Sphere,
                                                       &engine::Primitives::Cylinder, &engine::Primitives::Capsule,
                                                       &engine::Primitives::Quad,     &engine::Primitives::Plane};
  if (!slot) slot = kBuilders[static_cast<size_t>(shape)](subdivisions);
  return slot;
}

// A null parent makes an entity without a parent; the position is then relative to nothing else.
engine::Entity* Holder(engine::Entity* parent, std::string_view name, const engine::Vector3& position) {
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

namespace {
using engine::Vector3;

// Collects a mesh; every triangle is wound so that it faces `outward`.
struct MeshBuilder {
  // The vertex arrays v, n and c grow together in Add and must stay the same length; t holds
  // indices into them, three to a triangle.
  std::vector<Vector3> v, n;
  std::vector<engine::Color> c;
  std::vector<uint32_t> t;

  uint32_t Add(const Vector3& p, const Vector3& normal, const engine::Color& colour) {
    v.push_back(p);
    n.push_back(normal);
    c.push_back(colour);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Takes the corners in either order: when the face normal from the cross product points against
  // `outward`, the last two are swapped. Callers can therefore use the same corner order for
  // opposite sides of a solid.
  void Tri(uint32_t a, uint32_t b, uint32_t d, const Vector3& outward) {
    const Vector3 face = glm::cross(v[b] - v[a], v[d] - v[a]);
    if (glm::dot(face, outward) >= 0)
      t.insert(t.end(), {a, b, d});
    else
      t.insert(t.end(), {a, d, b});
  }
  // Moves the arrays out, so a builder makes one mesh and is then spent.
  std::shared_ptr<engine::Mesh> Make(const char* name) {
    return MeshFrom(name, std::move(v), std::move(n), std::move(c), std::move(t));
  }
};

// The cutter drops pieces of 40 vertices or fewer: a breakable mesh starts with several hundred.
constexpr int kDenseVertices = 320;
}  // namespace

// `cell` must be above zero, since the size is divided by it. It is an upper guide for the quad
// width: a box with too few vertices gets a finer grid than asked.
std::shared_ptr<engine::Mesh> BoxMesh(const Vector3& size, float cell, const VertexPaint& paint) {
  std::array<int, 3> steps{};
  for (int a = 0; a < 3; ++a) steps[a] = std::max(2, static_cast<int>(std::ceil(size[a] / cell)));
  // Each quad has its own four vertices, so colours change sharply at its edges.
  auto vertices = [&] { return 8 * (steps[0] * steps[1] + steps[1] * steps[2] + steps[0] * steps[2]); };
  // A unit box with cell 0.5 starts at 2 steps an axis, 8 * 12 = 96 vertices; 3 steps give 216 and
  // 4 give 384, which passes 320 and ends the loop. The 8 is two opposite faces times four
  // vertices a quad.
  while (vertices() < kDenseVertices)
    for (int& s : steps) ++s;
  auto at = [&](int axis, int i) {
    return -0.5f * size[axis] + size[axis] * static_cast<float>(i) / static_cast<float>(steps[axis]);
  };
  MeshBuilder m;
  for (int a = 0; a < 3; ++a) {
    // The two axes lying in the face, taken cyclically: for a = 1 (y) they are 2 (z) and 0 (x).
    const int u = (a + 1) % 3, w = (a + 2) % 3;
    for (int side : {-1, 1}) {
      Vector3 normal(0);
      normal[a] = static_cast<float>(side);
      for (int i = 0; i < steps[u]; ++i)
        for (int j = 0; j < steps[w]; ++j) {
          auto corner = [&](int di, int dj) {
            Vector3 p;
            p[a] = at(a, side > 0 ? steps[a] : 0);
            p[u] = at(u, i + di);
            p[w] = at(w, j + dj);
            return p;
          };
          // The midpoint of two opposite corners is the quad's centre; paint is asked once there
          // and all four vertices take its answer.
          const Vector3 mid = (corner(0, 0) + corner(1, 1)) * 0.5f;
          const engine::Color colour = paint(mid, normal);
          const uint32_t q0 = m.Add(corner(0, 0), normal, colour), q1 = m.Add(corner(1, 0), normal, colour);
          const uint32_t q2 = m.Add(corner(1, 1), normal, colour), q3 = m.Add(corner(0, 1), normal, colour);
          m.Tri(q0, q1, q2, normal);
          m.Tri(q0, q2, q3, normal);
        }
    }
  }
  return m.Make("Box");
}

// The radii must not be zero, as the normals divide by them. The vertex count follows from `grid`
// alone: 8 steps give 45 vertices a face, 360 in all.
std::shared_ptr<engine::Mesh> GemMesh(const Vector3& radii, int grid, const VertexPaint& paint) {
  const int g = std::max(grid, 2);
  // Lattice points |a| + |b| + |c| = g, in integers so that a zero has no sign.
  auto at = [&](int a, int b, int c) {
    return Vector3(radii.x * static_cast<float>(a), radii.y * static_cast<float>(b), radii.z * static_cast<float>(c)) /
           static_cast<float>(g);
  };
  MeshBuilder m;
  for (int octant = 0; octant < 8; ++octant) {
    // Each bit of the octant flips one axis: 5 is binary 101, so x and z are negative and y
    // positive.
    const int sx = octant & 1 ? -1 : 1, sy = octant & 2 ? -1 : 1, sz = octant & 4 ? -1 : 1;
    // The face lies on the plane where x/rx + y/ry + z/rz = 1 (with signs), whose normal is the
    // reciprocal of the radii, not the radii themselves.
    const Vector3 outward = glm::normalize(
        Vector3(static_cast<float>(sx) / radii.x, static_cast<float>(sy) / radii.y, static_cast<float>(sz) / radii.z));
    // The sum of the face's three tips divided by 3 is its centre, so the whole face gets one
    // colour.
    const engine::Color colour = paint(at(sx * g, sy * g, sz * g) / 3.0f, outward);
    // The ids start afresh for each face: neighbours repeat the vertices on their common edge,
    // each with its own normal and colour.
    std::map<std::pair<int, int>, uint32_t> ids;
    for (int i = 0; i <= g; ++i)
      for (int j = 0; i + j <= g; ++j) ids[{i, j}] = m.Add(at(sx * i, sy * j, sz * (g - i - j)), outward, colour);
    for (int i = 0; i < g; ++i)
      for (int j = 0; i + j < g; ++j) {
        m.Tri(ids[{i, j}], ids[{i + 1, j}], ids[{i, j + 1}], outward);
        // The upside-down triangle between upright ones, missing along the last diagonal. With g =
        // 2 there are 3 upright and 1 inverted, 4 in all.
        if (i + j + 2 <= g) m.Tri(ids[{i + 1, j}], ids[{i + 1, j + 1}], ids[{i, j + 1}], outward);
      }
  }
  return m.Make("Gem");
}

// Needs at least 3 sides, 1 band and 1 ring: the side normals, the level division and ring[0] rely
// on them.
std::shared_ptr<engine::Mesh> DrumMesh(float radius, float height, int sides, int bands, int rings,
                                       const VertexPaint& paint) {
  constexpr float kTwoPi = 6.28318530718f;
  std::vector<float> cosines, sines;
  for (int k = 0; k < sides; ++k) {
    const float angle = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
    cosines.push_back(std::cos(angle));
    sines.push_back(std::sin(angle));
  }
  // The index wraps, so the last side ends on exactly the first side's points: with 12 sides, k =
  // 12 reads entry 0. Side and caps share these tables, which makes their edges meet exactly.
  auto rim = [&](int k, float r, float y) {
    const size_t s = static_cast<size_t>(k % sides);
    return Vector3(r * cosines[s], y, r * sines[s]);
  };
  auto level = [&](int b) { return -0.5f * height + height * static_cast<float>(b) / static_cast<float>(bands); };
  MeshBuilder m;
  // The side: each band its own rows, so its colour stays in it.
  for (int b = 0; b < bands; ++b)
    for (int k = 0; k < sides; ++k) {
      const Vector3 out = glm::normalize(rim(k, 1, 0) + rim(k + 1, 1, 0));
      const engine::Color colour = paint((rim(k, radius, level(b)) + rim(k + 1, radius, level(b + 1))) * 0.5f, out);
      const uint32_t a = m.Add(rim(k, radius, level(b)), out, colour);
      const uint32_t c = m.Add(rim(k + 1, radius, level(b)), out, colour);
      const uint32_t d = m.Add(rim(k + 1, radius, level(b + 1)), out, colour);
      const uint32_t e = m.Add(rim(k, radius, level(b + 1)), out, colour);
      m.Tri(a, c, d, out);
      m.Tri(a, d, e, out);
    }
  // The caps: rings from the centre out, the outer ring on the side's edge.
  for (int cap : {-1, 1}) {
    const float y = level(cap > 0 ? bands : 0);
    const Vector3 out(0, static_cast<float>(cap), 0);
    const engine::Color colour = paint(Vector3(0, y, 0), out);
    const uint32_t centre = m.Add(Vector3(0, y, 0), out, colour);
    std::vector<std::vector<uint32_t>> ring(static_cast<size_t>(rings));
    // The outermost ring uses `radius` itself, not a scaled product that could round differently
    // from the side's edge.
    for (int r = 0; r < rings; ++r)
      for (int k = 0; k < sides; ++k)
        ring[static_cast<size_t>(r)].push_back(
            m.Add(rim(k, r + 1 == rings ? radius : radius * static_cast<float>(r + 1) / static_cast<float>(rings), y),
                  out, colour));
    // Each sector is one triangle at the centre, then two for every further ring outwards.
    for (int k = 0; k < sides; ++k) {
      const size_t k1 = static_cast<size_t>(k), k2 = static_cast<size_t>((k + 1) % sides);
      m.Tri(centre, ring[0][k1], ring[0][k2], out);
      for (size_t r = 1; r < ring.size(); ++r) {
        m.Tri(ring[r - 1][k1], ring[r][k1], ring[r][k2], out);
        m.Tri(ring[r - 1][k1], ring[r][k2], ring[r - 1][k2], out);
      }
    }
  }
  return m.Make("Drum");
}

engine::Entity* BreakablePiece(engine::Entity* parent, std::string_view name, const std::string& tag,
                               const std::shared_ptr<engine::Mesh>& mesh, const Vector3& position,
                               const engine::Color& inner, const Vector3& euler) {
  // One hull per mesh: templates that share a mesh share its hull too.
  static std::map<const engine::Mesh*, std::weak_ptr<const engine::mesh::Hull>> hulls;
  // A mesh not seen before and one whose hull has been released both give null here, and the hull
  // is built. The map holds only weak references, so it does not keep hulls alive.
  std::shared_ptr<const engine::mesh::Hull> hull = hulls[mesh.get()].lock();
  if (!hull) {
    hull = std::make_shared<const engine::mesh::Hull>(engine::mesh::FromRenderMesh(*mesh));
    hulls[mesh.get()] = hull;
  }
  engine::Entity* holder = Holder(parent, name, position);
  holder->SetTag(tag);
  holder->transform().SetLocalEulerAngles(euler);
  holder->Add<BreakableItem>();
  engine::Entity* body = engine::Entity::Create("Mesh", &holder->transform());
  body->SetTag(tag);
  body->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
  body->Add<engine::MeshRenderer>()->SetSharedMaterial(FlatMaterial(engine::Color::White()));
  // The box is the mesh's local bounds, so the mesh must arrive with its bounds computed, as
  // MeshFrom leaves it.
  BoxCollider(body, mesh->bounds().size(), mesh->bounds().center);
  body->Add<ShatterTool>()->hull = hull;
  body->Add<PieceColorMapper>()->innerColor = inner;
  // This is the child, not the holder: to move or remove the whole piece, go through its parent.
  return body;
}

// The entity is created without a parent or position, which are left to the caller. With low 0.7,
// a lifetime of 2 gives particles living 1.4 to 2; speed instead starts from half its figure
// whatever `low` is.
engine::Entity* BurstOf(const std::string& name, const Burst& b) {
  engine::Entity* root = engine::Entity::Create(name);
  auto* ps = root->Add<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = b.playOnAwake;
  ps->duration = b.lifetime;
  ps->startLifetime = engine::FloatRange(b.lifetime * b.low, b.lifetime);
  ps->startSpeed = engine::FloatRange(b.speed * 0.5f, b.speed);
  ps->startSize = engine::FloatRange(b.size * b.low, b.size);
  ps->startColor = Hex(b.colour);
  ps->rateOverTime = 0;
  // With the steady rate at zero this single burst at time 0 is the only emission, so a count of
  // zero emits nothing until the caller sets a rate or burst.
  if (b.count > 0) ps->bursts.push_back({0.0f, b.count});
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = b.radius;
  ps->gravityModifier = b.gravity;
  if (b.world) ps->simulationSpace = engine::SimulationSpace::World;
  root->Add<engine::ParticleRenderer>()->SetSharedMaterial(FlatMaterial(Hex(b.colour)));
  return root;
}

}  // namespace content::models
