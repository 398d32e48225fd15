#include <initializer_list>

#include "content/templates/BarrierKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using barrier::Box;
using barrier::Piece;
using barrier::Pieces;
using engine::Vector3;

// The shapes. `w` widens or narrows a shape a little by its number, so members of a family
// differ without changing kind. The target stands 2.5 m behind at x 0, its centre 1.2 m up.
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
  for (int b = 0; b < count; ++b) out.push_back(barrier::BarrelAt(Vector3(x + 0.75f * static_cast<float>(b), 0.5f, 0)));
  if (count > 1) out.push_back(barrier::BarrelAt(Vector3(x + 0.375f, 1.5f, 0)));
  return out;
}
Pieces SpinnerBar(float width, float lift) {
  return {Box(Vector3(width, 0.28f, 0.28f), Vector3(0, lift, 0)),
          Box(Vector3(0.34f, lift - 0.14f, 0.34f), Vector3(0, (lift - 0.14f) * 0.5f, 0))};
}
Pieces Gems(int count) {
  Pieces out;
  for (int d = 0; d < count; ++d)
    out.push_back(barrier::GemAt(Vector3(-0.7f * static_cast<float>(count - 1) + 1.4f * static_cast<float>(d),
                                         1.0f + 0.3f * static_cast<float>(d % 2), 0)));
  return out;
}
// A floating cartridge beside the line of fire: shot, it gives one super-gun charge.
Pieces WithBullet(Pieces pieces, float x) {
  pieces.push_back(barrier::CartridgeAt(Vector3(x, 1.3f, -0.4f)));
  return pieces;
}

// Shape number v (1-based) of a family's list; any other number takes its last shape.
Pieces Numbered(int v, std::initializer_list<Pieces> shapes) {
  const size_t n = shapes.size();
  return shapes.begin()[v >= 1 && static_cast<size_t>(v) <= n ? static_cast<size_t>(v) - 1 : n - 1];
}

// The shapes of every barrier, by family and number (1-based).
Pieces ShapeOf(std::string_view folder, int v) {
  const float f = static_cast<float>(v);
  if (folder == kEasy1Folder)
    return Numbered(
        v, {Crate(1.2f, -1.1f), Crate(1.2f, 1.1f), LowWall(2.4f, 0), TwinPillars(1.5f, 2.2f),
            WithBullet(Stack(1.0f, -1.2f), 1.3f), Steps(-1.4f), Crate(0.9f, 0), LowWall(1.6f, 0), CubePair(0.9f)});
  if (folder == kEasy2Folder)
    return Numbered(v, {Gate(1.6f, 2.0f), Crate(1.0f, 0), WithBullet(Steps(-0.6f), -1.3f), Barrels(2, -0.4f),
                        LowWall(3.0f, 0), TwinPillars(0.9f, 2.6f), WithBullet(TwinPillars(1.3f, 2.0f), 1.6f),
                        Stack(0.9f, 0), Barrels(3, -0.75f), Block(1.1f, 0)});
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
  if (folder == kNotCubeFolder)
    return Numbered(v, {Gate(1.8f, 2.0f), Hoop(1.3f, 1.2f), WithBullet(Arch(2.0f), -1.6f), Ladder(1.5f),
                        Gate(2.6f, 2.4f), Hoop(1.1f, 1.25f), WithBullet(CrossBar(2.4f), 1.5f), Ladder(2.0f)});
  if (folder == kRallyFolder) {
    if (v % 3 == 0) return RevolvingDoor(1.7f + 0.1f * f);
    if (v % 2 == 1) return v == 1 ? Crate(1.0f, 0) : (v == 5 ? Barrels(2, -0.4f) : TwinPillars(1.0f, 2.3f));
    return v % 4 == 0 ? SpinnerBar(2.2f + 0.2f * f, 1.3f) : Gate(1.7f + 0.1f * f, 2.1f);
  }
  return Gems(v);  // diamonds: one to four gems
}

engine::Entity* BuildBarrier(const std::string& name, std::string_view folder, int variant) {
  engine::Entity* root = barrier::Root(name, folder == kDiamondFolder);
  barrier::AddAll(root, ShapeOf(folder, variant));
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
