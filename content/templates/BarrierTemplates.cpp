#include <cmath>
#include <map>
#include <tuple>

#include "content/templates/ModelKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/ShatterTool.h"

namespace content {

namespace {
using engine::Color;
using engine::Vector3;

enum class Look { Metal, Barrel, Gem, Cartridge };

// One breakable piece of a barrier: a box (size), a gem (half extents) or a drum (diameter,
// height) at a local position and Euler rotation.
struct Piece {
  Look look;
  Vector3 size;
  Vector3 position;
  Vector3 euler{0};
};

using Pieces = std::vector<Piece>;

// Grey metal whose front (-z) carries a band of yellow and black hazard stripes across the
// middle; the wave's level colour tints the metal.
Color PaintMetal(const Vector3& size, const Vector3& p, const Vector3& n) {
  const bool front = n.z < -0.5f;
  const float band = std::max(0.12f, 0.2f * size.y);
  if (front && std::fabs(p.y) < band) {
    const int stripe = static_cast<int>(std::floor((p.x + p.y) / 0.25f));
    return kit::Hex(stripe % 2 ? 0x26262B : 0xFFC200);
  }
  return kit::Hex(n.y > 0.5f ? 0xE9EBEF : 0xD6D9DF);
}

// Barrels: pale drums with two dark hoops; the cartridge of a bullet pick-up: brass with a
// copper tip.
Color PaintDrum(Look look, float height, const Vector3& p) {
  const float t = p.y / height + 0.5f;  // 0 at the bottom, 1 at the top
  if (look == Look::Cartridge) return kit::Hex(t > 0.72f ? 0xD2693A : (t < 0.08f ? 0x9C7424 : 0xF0C44E));
  return kit::Hex((t > 0.2f && t < 0.3f) || (t > 0.7f && t < 0.8f) ? 0x3C4150 : 0xD9DCE3);
}

// Meshes are shared by every barrier with the same piece.
std::shared_ptr<engine::Mesh> MeshOf(const Piece& piece) {
  static std::map<std::tuple<Look, float, float, float>, std::shared_ptr<engine::Mesh>> cache;
  auto& slot = cache[{piece.look, piece.size.x, piece.size.y, piece.size.z}];
  if (slot) return slot;
  const Vector3 s = piece.size;
  switch (piece.look) {
    case Look::Metal:
      slot = kit::BoxMesh(s, 0.25f, [s](const Vector3& p, const Vector3& n) { return PaintMetal(s, p, n); });
      break;
    case Look::Gem:
      slot = kit::GemMesh(s, 8, [](const Vector3& p, const Vector3&) {
        return kit::Hex((p.x > 0) == (p.z > 0) ? 0x3ED6FF : 0x9BEBFF);
      });
      break;
    case Look::Barrel:
    case Look::Cartridge:
      slot = kit::DrumMesh(0.5f * s.x, s.y, 20, 4, 3, [look = piece.look, h = s.y](const Vector3& p, const Vector3&) {
        return PaintDrum(look, h, p);
      });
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
  if (look == Look::Gem) return kit::Hex(0xC9F6FF);
  if (look == Look::Cartridge) return kit::Hex(0xB07A2A);
  return kit::Hex(0x5A5F6B);
}

// The shapes. `w` widens or narrows a shape a little by its number, so members of a family
// differ without changing kind. The target stands 2.5 m behind at x 0, its centre 1.2 m up.
Piece Box(const Vector3& size, const Vector3& centre, const Vector3& euler = Vector3(0)) {
  return {Look::Metal, size, centre, euler};
}
Pieces Crate(float side, float x) { return {Box(Vector3(side), Vector3(x, side * 0.5f, 0))}; }
Pieces LowWall(float width, float x) { return {Box(Vector3(width, 0.85f, 0.4f), Vector3(x, 0.425f, 0))}; }
Pieces TwinPillars(float gap, float height) {
  return {Box(Vector3(0.45f, height, 0.45f), Vector3(-gap * 0.5f, height * 0.5f, 0)),
          Box(Vector3(0.45f, height, 0.45f), Vector3(gap * 0.5f, height * 0.5f, 0))};
}
Pieces Stack(float side, float x) {
  return {Box(Vector3(side), Vector3(x, side * 0.5f, 0)),
          Box(Vector3(side * 0.7f), Vector3(x + side * 0.2f, side * 1.35f, 0), Vector3(0, 20, 0))};
}
// The tallest step stays under the eye's height (1.5 m), so a shot over the steps is clear.
Pieces Steps(float x) {
  Pieces out;
  for (int s = 0; s < 3; ++s) {
    const float h = 0.4f + 0.4f * static_cast<float>(s);
    out.push_back(Box(Vector3(0.6f, h, 0.6f), Vector3(x + 0.62f * static_cast<float>(s), h * 0.5f, 0)));
  }
  return out;
}
Pieces Gate(float width, float height) {
  Pieces out = TwinPillars(width, height);
  for (Piece& p : out) p.size = Vector3(0.28f, height, 0.28f);
  out.push_back(Box(Vector3(width + 0.28f, 0.3f, 0.3f), Vector3(0, height + 0.15f, 0)));
  return out;
}
Pieces Hoop(float side, float lift) {
  // A square window the target shows through; its bars cover the rim.
  const float bar = 0.24f, half = side * 0.5f;
  return {Box(Vector3(side + bar, bar, bar), Vector3(0, lift - half, 0)),
          Box(Vector3(side + bar, bar, bar), Vector3(0, lift + half, 0)),
          Box(Vector3(bar, side - bar, bar), Vector3(-half, lift, 0)),
          Box(Vector3(bar, side - bar, bar), Vector3(half, lift, 0)),
          Box(Vector3(0.3f, lift - half - bar * 0.5f, 0.3f), Vector3(0, (lift - half - bar * 0.5f) * 0.5f, 0))};
}
Pieces Arch(float width) {
  Pieces out = Gate(width, 2.2f);
  // A block hung under the beam, clear of the shot through the arch even when it rocks.
  out.push_back(Box(Vector3(0.7f, 0.45f, 0.35f), Vector3(0, 1.975f, 0)));
  return out;
}
Pieces Ladder(float width) {
  Pieces out = TwinPillars(width, 2.4f);
  for (Piece& p : out) p.size = Vector3(0.22f, 2.4f, 0.22f);
  for (float y : {0.55f, 1.85f}) out.push_back(Box(Vector3(width, 0.22f, 0.22f), Vector3(0, y, 0)));
  return out;
}
Pieces CrossBar(float width) {
  return {Box(Vector3(width, 0.3f, 0.3f), Vector3(0, 1.2f, 0)), Box(Vector3(0.3f, 1.05f, 0.3f), Vector3(0, 0.525f, 0))};
}
Pieces RevolvingDoor(float size) {
  // Two walls facing each other across the turning axis, which the line of fire crosses: facing
  // the player they close the line, turned edge-on they let the shot through between them.
  // (Plates through the axis itself would close it at every angle.)
  const float apart = size * 0.5f;
  return {Box(Vector3(size, size, 0.2f), Vector3(0, size * 0.5f, -apart)),
          Box(Vector3(size, size, 0.2f), Vector3(0, size * 0.5f, apart))};
}
Pieces Block(float side, float x) {
  return {Box(Vector3(side, side, side * 0.6f), Vector3(x, side * 0.5f, 0)),
          Box(Vector3(side * 0.5f, side * 0.5f, side * 0.5f), Vector3(x, side * 1.25f, 0), Vector3(0, 45, 0))};
}
Pieces LBlock(float arm) {
  return {Box(Vector3(arm, 0.55f, 0.55f), Vector3(arm * 0.5f - 0.3f, 0.275f, 0)),
          Box(Vector3(0.55f, arm, 0.55f), Vector3(-0.3f, arm * 0.5f + 0.55f, 0))};
}
Pieces CubePair(float side) {
  return {Box(Vector3(side), Vector3(-0.9f, side * 0.5f, 0)), Box(Vector3(side), Vector3(0.9f, side * 0.5f, 0))};
}
Pieces Barrels(int count, float x) {
  Pieces out;
  for (int b = 0; b < count; ++b)
    out.push_back({Look::Barrel, Vector3(0.7f, 1.0f, 0.7f), Vector3(x + 0.75f * static_cast<float>(b), 0.5f, 0)});
  if (count > 1) out.push_back({Look::Barrel, Vector3(0.7f, 1.0f, 0.7f), Vector3(x + 0.375f, 1.5f, 0)});
  return out;
}
Pieces SpinnerBar(float width, float lift) {
  return {Box(Vector3(width, 0.28f, 0.28f), Vector3(0, lift, 0)),
          Box(Vector3(0.34f, lift - 0.14f, 0.34f), Vector3(0, (lift - 0.14f) * 0.5f, 0))};
}
Pieces Gems(int count) {
  Pieces out;
  for (int d = 0; d < count; ++d)
    out.push_back({Look::Gem, Vector3(0.38f, 0.55f, 0.38f),
                   Vector3(-0.7f * static_cast<float>(count - 1) + 1.4f * static_cast<float>(d),
                           1.0f + 0.3f * static_cast<float>(d % 2), 0)});
  return out;
}
// A floating cartridge beside the line of fire: shot, it gives one super-gun charge.
Pieces WithBullet(Pieces pieces, float x) {
  pieces.push_back({Look::Cartridge, Vector3(0.34f, 0.8f, 0.34f), Vector3(x, 1.3f, -0.4f)});
  return pieces;
}

// The shapes of every barrier, by family and number (1-based).
Pieces ShapeOf(std::string_view folder, int v) {
  const float f = static_cast<float>(v);
  if (folder == kEasy1Folder) {
    switch (v) {
      case 1:
        return Crate(1.2f, -1.1f);
      case 2:
        return Crate(1.2f, 1.1f);
      case 3:
        return LowWall(2.4f, 0);
      case 4:
        return TwinPillars(1.5f, 2.2f);
      case 5:
        return WithBullet(Stack(1.0f, -1.2f), 1.3f);
      case 6:
        return Steps(-1.4f);
      case 7:
        return Crate(0.9f, 0);
      case 8:
        return LowWall(1.6f, 0);
      default:
        return CubePair(0.9f);
    }
  }
  if (folder == kEasy2Folder) {
    switch (v) {
      case 1:
        return Gate(1.6f, 2.0f);
      case 2:
        return Crate(1.0f, 0);
      case 3:
        return WithBullet(Steps(-0.6f), -1.3f);
      case 4:
        return Barrels(2, -0.4f);
      case 5:
        return LowWall(3.0f, 0);
      case 6:
        return TwinPillars(0.9f, 2.6f);
      case 7:
        return WithBullet(TwinPillars(1.3f, 2.0f), 1.6f);
      case 8:
        return Stack(0.9f, 0);
      case 9:
        return Barrels(3, -0.75f);
      default:
        return Block(1.1f, 0);
    }
  }
  if (folder == kCubeFolder) {
    switch ((v - 1) / 2) {
      case 0:
        return RevolvingDoor(1.9f + 0.2f * (f - 1));
      case 1:
        return Block(1.2f + 0.2f * (f - 3), 0);
      case 2:
        return v == 5 ? WithBullet(LBlock(1.6f), 1.5f) : LBlock(1.9f);
      default:
        return CubePair(0.8f + 0.15f * (f - 7));
    }
  }
  if (folder == kNotCubeFolder) {
    switch (v) {
      case 1:
        return Gate(1.8f, 2.0f);
      case 2:
        return Hoop(1.3f, 1.2f);
      case 3:
        return WithBullet(Arch(2.0f), -1.6f);
      case 4:
        return Ladder(1.5f);
      case 5:
        return Gate(2.6f, 2.4f);
      case 6:
        return Hoop(1.1f, 1.25f);
      case 7:
        return WithBullet(CrossBar(2.4f), 1.5f);
      default:
        return Ladder(2.0f);
    }
  }
  if (folder == kRallyFolder) {
    if (v % 3 == 0) return RevolvingDoor(1.7f + 0.1f * f);
    if (v % 2 == 1) return v == 1 ? Crate(1.0f, 0) : (v == 5 ? Barrels(2, -0.4f) : TwinPillars(1.0f, 2.3f));
    return v % 4 == 0 ? SpinnerBar(2.2f + 0.2f * f, 1.3f) : Gate(1.7f + 0.1f * f, 2.1f);
  }
  return Gems(v);  // diamonds: one to four gems
}

engine::Entity* BuildBarrier(const std::string& name, std::string_view folder, int variant) {
  engine::Entity* root = engine::Entity::Create(name);
  root->SetTag(folder == kDiamondFolder ? "Diamond" : "Barrier");
  for (const Piece& piece : ShapeOf(folder, variant)) {
    engine::Entity* body = kit::BreakablePiece(root, NameOf(piece.look), TagOf(piece.look), MeshOf(piece),
                                               piece.position, InnerOf(piece.look), piece.euler);
    if (piece.look != Look::Cartridge) continue;
    // Pick-ups turn on the spot, so they read as something to take. The break's own settings
    // know no "Bullet": a gentle burst of three cuts, not the default blast.
    body->transform().parent()->entity().Add<::Rotate>();
    auto* tool = body->Get<ShatterTool>();
    tool->force = 4;
    tool->upwardsModifier = 0.5f;
    tool->cuts = 3;
  }
  return root;
}

void RegisterFamily(const char* folder, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    const int variant = static_cast<int>(i) + 1;
    engine::Templates::Register(std::string(folder) + "/" + name, [name, variant, folder] {
      engine::Entity* barrier = BuildBarrier(name, folder, variant);
      AddBarrierMotion(*barrier, folder, variant);
      return barrier;
    });
  }
}
}  // namespace

void RegisterBarriers() {
  RegisterFamily(kEasy1Folder, Easy1BarrierNames());
  RegisterFamily(kEasy2Folder, Easy2BarrierNames());
  RegisterFamily(kCubeFolder, CubeBarrierNames());
  RegisterFamily(kNotCubeFolder, FrameBarrierNames());
  RegisterFamily(kRallyFolder, RallyBarrierNames());
  RegisterFamily(kDiamondFolder, DiamondBarrierNames());
}

}  // namespace content
