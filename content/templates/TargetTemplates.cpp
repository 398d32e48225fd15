#include <cmath>
#include <memory>
#include <vector>

#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/mesh/Hull.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/PieceColorMapper.h"
#include "shooting/levels/ShatterTool.h"

namespace content {

namespace {
using engine::Color;
using engine::Vector3;

constexpr int kSegments = 32;
constexpr float kPi = 3.14159265358979f;
// A disc's centre stands this many sizes over the road: below the eye, so the aim meets a still
// target's outer rings and only a tap on the bullseye crosses its double zone.
constexpr float kCentreOverSize = 1.2f;

struct DiscLook {
  float radius;
  float thickness;
  // Band colours from the centre out; each band is an equal share of the radius.
  std::vector<Color> bands;
  Color back;
};

// A bullseye disc facing the player (-z) in the x-y plane: front rings of vertex colour, a plain
// back and a rim. Every band edge is a ring of vertices, so the disc is dense enough to cut into
// pieces of more than 40 vertices, and the colours stay sharp across the bands. Positions are
// computed the same way wherever a ring repeats, so the mesh is closed at its seams.
std::shared_ptr<engine::Mesh> DiscMesh(const DiscLook& look) {
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<uint32_t> t;
  const float h = look.thickness * 0.5f;
  const int bands = static_cast<int>(look.bands.size());
  auto at = [&](int band, int seg, float z) {
    const float r = look.radius * static_cast<float>(band) / static_cast<float>(bands);
    const float a = 2.0f * kPi * static_cast<float>(seg % kSegments) / static_cast<float>(kSegments);
    return band == 0 ? Vector3(0, 0, z) : Vector3(r * std::cos(a), r * std::sin(a), z);
  };
  auto add = [&](const Vector3& p, const Vector3& normal, const Color& colour) {
    v.push_back(p);
    n.push_back(normal);
    c.push_back(colour);
    return static_cast<uint32_t>(v.size() - 1);
  };
  // One face: a fan in the centre band, quads between the rings of the others.
  auto face = [&](float z, const Vector3& normal, bool front) {
    for (int b = 0; b < bands; ++b) {
      const Color colour = front ? look.bands[static_cast<size_t>(b)] : look.back;
      std::vector<uint32_t> inner, outer;
      for (int s = 0; s < kSegments; ++s) {
        if (b > 0) inner.push_back(add(at(b, s, z), normal, colour));
        outer.push_back(add(at(b + 1, s, z), normal, colour));
      }
      const uint32_t centre = b == 0 ? add(at(0, 0, z), normal, colour) : 0;
      for (int s = 0; s < kSegments; ++s) {
        const size_t s1 = static_cast<size_t>(s), s2 = static_cast<size_t>((s + 1) % kSegments);
        if (b == 0) {
          if (front)
            t.insert(t.end(), {centre, outer[s2], outer[s1]});
          else
            t.insert(t.end(), {centre, outer[s1], outer[s2]});
          continue;
        }
        const uint32_t a1 = inner[s1], a2 = inner[s2], b1 = outer[s1], b2 = outer[s2];
        if (front)
          t.insert(t.end(), {a1, b2, b1, a1, a2, b2});
        else
          t.insert(t.end(), {a1, b1, b2, a1, b2, a2});
      }
    }
  };
  face(-h, Vector3(0, 0, -1), true);
  face(h, Vector3(0, 0, 1), false);
  const Color rim = look.bands.back();
  for (int s = 0; s < kSegments; ++s) {
    const float mid = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(kSegments);
    const Vector3 out(std::cos(mid), std::sin(mid), 0);
    const uint32_t f1 = add(at(bands, s, -h), out, rim), f2 = add(at(bands, s + 1, -h), out, rim);
    const uint32_t b1 = add(at(bands, s, h), out, rim), b2 = add(at(bands, s + 1, h), out, rim);
    t.insert(t.end(), {f1, f2, b2, f1, b2, b1});
  }
  return models::MeshFrom("TargetDisc", std::move(v), std::move(n), std::move(c), std::move(t));
}

// The double-score zone over the disc's centre rings: a trigger just in front of the face that a
// tap on the bullseye crosses (the aim above it meets the disc's outer rings). It is a sibling of the disc, so a
// break's pieces (copies of the disc) do not carry it, and the break turns it off with the target's colliders.
void DoubleZone(engine::Entity* root, const DiscLook& disc, float centre, int rings) {
  const float radius = disc.radius * static_cast<float>(rings) / static_cast<float>(disc.bands.size());
  const DiscLook look{radius, 0.02f * disc.radius, {disc.bands.front()}, disc.back};
  const auto mesh = DiscMesh(look);
  auto shape = std::make_shared<const engine::physics::MeshShape>(mesh->vertices(), mesh->AllTriangles());
  engine::Entity* zone = engine::Entity::Create(kDoubleZoneName, &root->transform());
  zone->SetTag(kDoubleZoneName);
  zone->transform().SetLocalPosition(Vector3(0, centre, -0.5f * disc.thickness - look.thickness));
  auto* collider = zone->Add<engine::physics::ColliderMesh>();
  collider->SetMesh(shape);
  collider->SetTrigger(true);
}

// A standing target on a post: the disc carries the shatter component and its collider; the
// root the hit points and the breakable state. The disc breaks into pieces and the post goes
// with it, so nothing stands on the track the player runs on. The disc is the first renderer
// under the root (a bomb that vanishes hides its first renderer).
engine::Entity* BuildTarget(const std::string& name, float size, bool boss, int variant, float centre,
                            bool doubleZone) {
  const char* tag = boss ? "Boss" : "Target";
  engine::Entity* root = engine::Entity::Create(name);
  root->SetTag(tag);
  static const unsigned kReds[] = {0xFF5A4F, 0xFF4D4D, 0xE0393E};
  static const unsigned kBossRims[] = {0x7B3FE4, 0x5B2BB5, 0x9A4DFF};
  const Color red = Hex(kReds[variant % 3]);
  const Color white = Hex(0xFFFFFF);
  const Color gold = Hex(0xFFC200);
  DiscLook look{0.5f * size, 0.16f * size, {}, Hex(0xD9DCE3)};
  if (boss)
    look.bands = {gold, red, white, red, Hex(kBossRims[variant % 3])};
  else
    look.bands = {red, white, red, white, red};

  engine::Entity* disc = engine::Entity::Create("Disc", &root->transform());
  disc->SetTag(tag);
  disc->transform().SetLocalPosition(Vector3(0, centre, 0));
  auto mesh = DiscMesh(look);
  disc->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* renderer = disc->Add<engine::MeshRenderer>();
  renderer->SetSharedMaterial(models::FlatMaterial(white));
  auto* collider = disc->Add<engine::physics::ColliderMesh>();
  auto shape = std::make_shared<const engine::physics::MeshShape>(mesh->vertices(), mesh->AllTriangles());
  collider->SetMesh(shape);
  // Made once with the template: every copy shares it until its own cut.
  disc->Add<ShatterTool>()->hull = std::make_shared<const engine::mesh::Hull>(engine::mesh::FromRenderMesh(*mesh));
  auto* mapper = disc->Add<PieceColorMapper>();
  mapper->innerColor = Hex(0xF3E9D2);  // the board's core, past the painted bands
  for (size_t b = 0; b < look.bands.size(); ++b)
    mapper->bands.push_back(
        {look.radius * static_cast<float>(b + 1) / static_cast<float>(look.bands.size()) - 0.02f * size,
         look.bands[b]});

  engine::Entity* post =
      models::Part(root, "Post", models::Shape::Cylinder, Hex(0x6B6F7A), Vector3(0, centre * 0.5f, 0.05f),
                   Vector3(0.12f * size, centre * 0.5f, 0.12f * size));
  // The centre two rings: a shot that meets the bullseye scores double.
  if (doubleZone) DoubleZone(root, look, centre, 2);
  root->Add<BreakableItem>()->goesWith.emplace_back(post);
  auto* target = root->Add<BossTarget>();
  target->isBoss = boss;
  target->SetRenderObj(renderer);
  if (boss) {
    engine::Entity* glow = models::Part(root, BossTarget::kDieEffName, models::Shape::Sphere, Hex(0xFFC200, 0.35f),
                                        Vector3(0, centre, 0.1f), Vector3(size * 1.3f, size * 1.3f, 0.3f * size));
    glow->SetActive(false);
  }
  return root;
}
}  // namespace

engine::Entity* BuildPlainTarget(const std::string& name, float centreHeight) {
  return BuildTarget(name, 1.0f, false, 0, centreHeight, false);
}

void RegisterTargets() {
  const auto targets = TargetNames();
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::string name = targets[i];
    const int variant = static_cast<int>(i);
    engine::Templates::Register(std::string(kTargetFolder) + "/" + name, [name, variant] {
      return BuildTarget(name, 1.0f, false, variant, kCentreOverSize, true);
    });
  }
  const auto bosses = BossTargetNames();
  for (size_t i = 0; i < bosses.size(); ++i) {
    const std::string name = bosses[i];
    const int variant = static_cast<int>(i);
    engine::Templates::Register(std::string(kBossTargetFolder) + "/" + name, [name, variant] {
      const float size = 1.6f + 0.1f * static_cast<float>(variant);
      return BuildTarget(name, size, true, variant, kCentreOverSize * size, true);
    });
  }
}

}  // namespace content
