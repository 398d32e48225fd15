#include "content/templates/BarrierKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "content/models/ModelKit.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/ShatterTool.h"

namespace content::barrier {

namespace {
using engine::Color;
using engine::Vector3;

// Grey metal whose front (-z) carries a band of yellow and black hazard stripes across the
// middle; the wave's level colour tints the metal.
Color PaintMetal(const Vector3& size, const Vector3& p, const Vector3& n) {
  const bool front = n.z < -0.5f;
  const float band = std::max(0.12f, 0.2f * size.y);
  if (front && std::fabs(p.y) < band) {
    const int stripe = static_cast<int>(std::floor((p.x + p.y) / 0.25f));
    return Hex(stripe % 2 ? 0x26262B : 0xFFC200);
  }
  return Hex(n.y > 0.5f ? 0xE9EBEF : 0xD6D9DF);
}

// Barrels: pale drums with two dark hoops; the cartridge of a bullet pick-up: brass with a
// copper tip.
Color PaintDrum(Look look, float height, const Vector3& p) {
  const float t = p.y / height + 0.5f;  // 0 at the bottom, 1 at the top
  if (look == Look::Cartridge) return Hex(t > 0.72f ? 0xD2693A : (t < 0.08f ? 0x9C7424 : 0xF0C44E));
  return Hex((t > 0.2f && t < 0.3f) || (t > 0.7f && t < 0.8f) ? 0x3C4150 : 0xD9DCE3);
}

// Meshes are shared by every barrier with the same piece.
std::shared_ptr<engine::Mesh> MeshOf(const Piece& piece) {
  static std::map<std::tuple<Look, float, float, float>, std::shared_ptr<engine::Mesh>> cache;
  auto& slot = cache[{piece.look, piece.size.x, piece.size.y, piece.size.z}];
  if (slot) return slot;
  const Vector3 s = piece.size;
  switch (piece.look) {
    case Look::Metal:
      slot = models::BoxMesh(s, 0.25f, [s](const Vector3& p, const Vector3& n) { return PaintMetal(s, p, n); });
      break;
    case Look::Gem:
      slot = models::GemMesh(
          s, 8, [](const Vector3& p, const Vector3&) { return Hex((p.x > 0) == (p.z > 0) ? 0x3ED6FF : 0x9BEBFF); });
      break;
    case Look::Barrel:
    case Look::Cartridge:
      slot = models::DrumMesh(
          0.5f * s.x, s.y, 20, 4, 3,
          [look = piece.look, h = s.y](const Vector3& p, const Vector3&) { return PaintDrum(look, h, p); });
      break;
  }
  return slot;
}

const char* TagOf(Look look) {
  if (look == Look::Gem) return "Diamond";
  if (look == Look::Cartridge) return "Bullet";
  return "Barrier";
}

const char* NameOf(Look look) {
  if (look == Look::Gem) return "DiamondPiece";
  if (look == Look::Cartridge) return "BulletPickUp";
  return "Piece";
}

Color InnerOf(Look look) {
  if (look == Look::Gem) return Hex(0xC9F6FF);
  if (look == Look::Cartridge) return Hex(0xB07A2A);
  return Hex(0x5A5F6B);
}
}  // namespace

Piece Box(const Vector3& size, const Vector3& centre, const Vector3& euler) {
  return {Look::Metal, size, centre, euler};
}
Pieces Posts(float x, float height, float z) {
  const Vector3 post(0.3f, height, 0.3f);
  return {Box(post, Vector3(-x, height * 0.5f, z)), Box(post, Vector3(x, height * 0.5f, z))};
}
void Gantry(engine::Entity* root, float x, float height, float z, const Vector3& beam, float beamY) {
  AddAll(root, Posts(x, height, z));
  Add(root, Box(beam, Vector3(0, beamY, z)));
}
Piece GemAt(const Vector3& centre) { return {Look::Gem, Vector3(0.38f, 0.55f, 0.38f), centre}; }
Piece BarrelAt(const Vector3& centre) { return {Look::Barrel, Vector3(0.7f, 1.0f, 0.7f), centre}; }
Piece CartridgeAt(const Vector3& centre) { return {Look::Cartridge, Vector3(0.34f, 0.8f, 0.34f), centre}; }

engine::Entity* Root(const std::string& name, bool diamonds) {
  engine::Entity* root = engine::Entity::Create(name);
  root->SetTag(diamonds ? "Diamond" : "Barrier");
  return root;
}

engine::Entity* Add(engine::Entity* parent, const Piece& piece) {
  engine::Entity* body = models::BreakablePiece(parent, NameOf(piece.look), TagOf(piece.look), MeshOf(piece),
                                                piece.position, InnerOf(piece.look), piece.euler);
  if (piece.look != Look::Cartridge) return body;
  // Pick-ups turn on the spot, so they read as something to take. The break's own settings
  // know no "Bullet": a gentle burst of three cuts, not the default blast.
  body->transform().parent()->entity().Add<::Rotate>();
  auto* tool = body->Get<ShatterTool>();
  tool->force = 4;
  tool->upwardsModifier = 0.5f;
  tool->cuts = 3;
  return body;
}

void AddAll(engine::Entity* parent, const Pieces& pieces) {
  for (const Piece& piece : pieces) Add(parent, piece);
}

engine::Entity* SolidMetal(engine::Entity* parent, std::string_view name, const Vector3& size,
                           const Vector3& position) {
  engine::Entity* block = models::Holder(parent, name, position);
  block->SetTag("Barrier");
  block->Add<engine::MeshFilter>()->SetSharedMesh(MeshOf(Box(size, Vector3(0))));
  // Made in play, it never takes the level's tint: a steel grey of its own.
  block->Add<engine::MeshRenderer>()->SetSharedMaterial(models::FlatMaterial(Hex(0xA9AEB8)));
  models::BoxCollider(block, size);
  return block;
}

engine::Entity* OfFamily(std::span<const Build> family, const std::string& name, int variant, bool diamonds) {
  if (variant < 1 || variant > static_cast<int>(family.size())) return nullptr;
  engine::Entity* root = Root(name, diamonds);
  family[static_cast<size_t>(variant - 1)](root);
  return root;
}

engine::Entity* Pivot(engine::Entity* parent, std::string_view name, const Vector3& position, const Vector3& euler) {
  engine::Entity* pivot = models::Holder(parent, name, position);
  pivot->transform().SetLocalEulerAngles(euler);
  return pivot;
}

}  // namespace content::barrier
