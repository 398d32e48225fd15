/*
 * Describes guns as lists of coloured primitive shapes, then turns such a list into entities or
 * into flat pieces for drawing. GunLookOf derives the parts from a gun's level, while SuperGunLook
 * has three fixed designs; both also set the fire point and body length. BuildLook and LookPieces
 * read the same list, so a part added to a look reaches both outputs. The barrel points along +z,
 * and positions are relative to the gun's origin.
 */
#include "content/guns/GunLook.h"

#include <algorithm>
#include <cmath>

#include "content/art/Palette.h"
#include "content/guns/GunAssets.h"
#include "content/templates/ShotTemplates.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using models::Shape;

// Linear blend: f = 0 gives a and f = 1 gives b. The result is opaque whatever the alpha of the
// inputs.
Color Mix(const Color& a, const Color& b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
}

// The silhouette of a kind: body and barrel sizes (metres).
struct Frame {
  float bodyWidth, bodyHeight, bodyLength, barrelLength, barrelRadius;
};

Frame FrameOf(GunKind kind) {
  switch (kind) {
    case GunKind::Pistol:
      return {0.09f, 0.11f, 0.26f, 0.08f, 0.032f};
    case GunKind::Submachine:
      return {0.1f, 0.13f, 0.38f, 0.2f, 0.032f};
    case GunKind::Shot:
      return {0.13f, 0.15f, 0.4f, 0.36f, 0.05f};
    case GunKind::Sniper:
      // Leaves the switch for the return below it, which also covers a value outside the enum.
      break;
  }
  return {0.09f, 0.12f, 0.5f, 0.7f, 0.026f};
}

}  // namespace

GunLook GunLookOf(int level) {
  const GunKind kind = GunKindOf(level);
  // Integer division makes tiers of eight levels: 8 gives 7 / 8 = 0, 9 gives 1 and 40 gives 39 / 8
  // = 4. The clamp keeps higher levels in the last tier.
  const int tier = std::clamp((level - 1) / 8, 0, 4);
  const Frame f = FrameOf(kind);
  // Stretches the body and barrel lengths alone, up to 1.24 times at level 40; width, height and
  // barrel radius stay those of the kind.
  const float grow = 1.0f + 0.006f * static_cast<float>(std::clamp(level, 1, 40));
  const Color body = GunTierColour(level);
  const Color dark = Hex(0x2B2D33);
  const Color grip = Hex(0x3A3F4A);
  const Color accent = Mix(body, Color::White(), 0.5f);
  const Color trim = Hex(0xFFE9A8);
  const float L = f.bodyLength * grow, W = f.bodyWidth, H = f.bodyHeight, B = f.barrelLength * grow;
  GunLook look;
  auto add = [&](const char* name, Shape shape, const Color& c, Vector3 at, Vector3 size, Vector3 euler = Vector3(0)) {
    look.parts.push_back({name, shape, c, at, size, euler});
  };
  // A cylinder's unit height is two: its y scale is half its length.
  auto tube = [&](const char* name, const Color& c, Vector3 at, float radius, float length) {
    // The 90 degree turn about x lays the cylinder's y axis along the gun's z axis, so length runs
    // along the barrel.
    add(name, Shape::Cylinder, c, at, Vector3(radius * 2, length * 0.5f, radius * 2), Vector3(90, 0, 0));
  };
  add("Body", Shape::Cube, body, Vector3(0), Vector3(W, H, L));
  const float barrelY = kind == GunKind::Pistol ? H * 0.15f : H * 0.1f;
  // Centred at half of L + B, the barrel runs from the body's front face at L / 2 to L / 2 + B.
  // The muzzle and the fire point below build on that end.
  tube("Barrel", dark, Vector3(0, barrelY, (L + B) * 0.5f), f.barrelRadius, B);
  add("Grip", Shape::Cube, grip, Vector3(0, -H * 0.5f - 0.07f, -L * (kind == GunKind::Pistol ? 0.3f : 0.22f)),
      Vector3(W * 0.8f, 0.17f, 0.075f), Vector3(-14, 0, 0));
  add("Trigger", Shape::Cube, dark, Vector3(0, -H * 0.5f - 0.03f, -L * 0.05f), Vector3(W * 0.3f, 0.06f, 0.06f));
  switch (kind) {
    case GunKind::Pistol:
      // Sits at the foot of the grip, whose lower end is 0.07 + 0.085 = 0.155 under the body
      // before tilting, and shares the grip's tilt so the two stay aligned.
      add("Magazine", Shape::Cube, accent, Vector3(0, -H * 0.5f - 0.16f, -L * 0.33f), Vector3(W * 0.85f, 0.03f, 0.08f),
          Vector3(-14, 0, 0));
      break;
    case GunKind::Submachine:
      // Turned about z instead of x, so the drum's axis lies across the gun.
      add("Drum", Shape::Cylinder, dark, Vector3(0, -H * 0.5f - 0.05f, L * 0.18f), Vector3(0.15f, 0.05f, 0.15f),
          Vector3(0, 0, 90));
      add("Stock", Shape::Cube, grip, Vector3(0, -0.01f, -L * 0.5f - 0.08f), Vector3(W * 0.5f, H * 0.7f, 0.16f));
      break;
    case GunKind::Shot:
      tube("Pump", accent, Vector3(0, barrelY - f.barrelRadius * 2.2f, L * 0.5f + B * 0.35f), f.barrelRadius * 0.9f,
           B * 0.45f);
      add("Stock", Shape::Cube, Mix(body, dark, 0.45f), Vector3(0, -0.03f, -L * 0.5f - 0.12f),
          Vector3(W * 0.85f, H * 1.05f, 0.24f), Vector3(-8, 0, 0));
      break;
    case GunKind::Sniper:
      add("Magazine", Shape::Cube, dark, Vector3(0, -H * 0.5f - 0.06f, L * 0.15f), Vector3(W * 0.7f, 0.12f, 0.08f));
      // The scope grows with the tier, from radius 0.035 and length 0.26 to 0.051 and 0.34 at tier
      // 4.
      tube("Scope", dark, Vector3(0, H * 0.5f + 0.05f, L * 0.1f), 0.035f + 0.004f * static_cast<float>(tier),
           0.26f + 0.02f * static_cast<float>(tier));
      add("Stock", Shape::Cube, Mix(body, dark, 0.35f), Vector3(0, -0.03f, -L * 0.5f - 0.14f),
          Vector3(W * 0.8f, H * 1.2f, 0.28f));
      break;
  }
  // The tier extras add up: a tier 3 gun has the sight, rail and stripes as well as its muzzle.
  if (tier >= 1) {
    add("Sight", Shape::Cube, dark, Vector3(0, H * 0.5f + 0.015f, L * 0.4f), Vector3(W * 0.3f, 0.03f, 0.03f));
    add("Rail", Shape::Cube, dark, Vector3(0, H * 0.5f + 0.008f, -L * 0.1f), Vector3(W * 0.5f, 0.016f, L * 0.5f));
  }
  if (tier >= 2) {
    // The stripe is 0.006 thick and centred 0.002 outside the body, so it sinks in by 0.001 and
    // stands out by 0.005. Faces in the same plane would flicker.
    add("StripeLeft", Shape::Cube, accent, Vector3(-W * 0.5f - 0.002f, 0, 0), Vector3(0.006f, H * 0.22f, L * 0.8f));
    add("StripeRight", Shape::Cube, accent, Vector3(W * 0.5f + 0.002f, 0, 0), Vector3(0.006f, H * 0.22f, L * 0.8f));
  }
  if (tier >= 3) {
    tube("Muzzle", dark, Vector3(0, barrelY, L * 0.5f + B + 0.03f), f.barrelRadius * 1.6f, 0.07f);
    if (kind == GunKind::Sniper) {
      add("BipodLeft", Shape::Cube, dark, Vector3(-0.04f, -0.12f, L * 0.5f + B * 0.4f), Vector3(0.015f, 0.2f, 0.015f),
          Vector3(0, 0, -20));
      add("BipodRight", Shape::Cube, dark, Vector3(0.04f, -0.12f, L * 0.5f + B * 0.4f), Vector3(0.015f, 0.2f, 0.015f),
          Vector3(0, 0, 20));
    } else {
      add("Foregrip", Shape::Cube, grip, Vector3(0, -H * 0.5f - 0.05f, L * 0.42f), Vector3(W * 0.6f, 0.1f, 0.05f));
    }
  }
  if (tier >= 4) {
    add("TrimTop", Shape::Cube, trim, Vector3(0, H * 0.5f + 0.003f, L * 0.3f), Vector3(W * 0.9f, 0.008f, L * 0.25f));
    add("Core", Shape::Sphere, Hex(palette::kCyan), Vector3(0, 0, -L * 0.2f), Vector3(W * 1.08f, H * 0.5f, H * 0.5f));
  }
  // The muzzle is centred 0.03 past the barrel and is 0.07 long, so its front lies 0.03 + 0.035 =
  // 0.065 further out. Change this offset together with the muzzle part.
  const float tip = L * 0.5f + B + (tier >= 3 ? 0.065f : 0.0f);
  look.firePoint = Vector3(0, barrelY, tip);
  look.bodyLength = L;
  return look;
}

GunLook SuperGunLook(int index) {
  const Color glow = Hex(SuperGunGlow(index));
  const Color dark = Hex(0x2B2D33);
  // Index 1 is the launcher and 2 the rotary gun; any other value falls through to the pulse
  // rifle, here and in the branches below.
  const Color shell = index == 1 ? Hex(0x5B6B3A) : index == 2 ? Hex(0x4A4F5C) : Hex(0xE9EEF5);
  GunLook look;
  auto add = [&](const char* name, Shape shape, const Color& c, Vector3 at, Vector3 size, Vector3 euler = Vector3(0)) {
    look.parts.push_back({name, shape, c, at, size, euler});
  };
  auto tube = [&](const char* name, const Color& c, Vector3 at, float radius, float length) {
    add(name, Shape::Cylinder, c, at, Vector3(radius * 2, length * 0.5f, radius * 2), Vector3(90, 0, 0));
  };
  add("Grip", Shape::Cube, dark, Vector3(0, -0.15f, -0.12f), Vector3(0.07f, 0.17f, 0.08f), Vector3(-14, 0, 0));
  if (index == 1) {
    // A rocket launcher: a fat olive tube, the warhead's red cone in front.
    tube("Body", shell, Vector3(0, 0.02f, 0), 0.1f, 0.8f);
    tube("BandFront", glow, Vector3(0, 0.02f, 0.3f), 0.106f, 0.04f);
    tube("BandBack", glow, Vector3(0, 0.02f, -0.3f), 0.106f, 0.04f);
    add("Warhead", Shape::Sphere, glow, Vector3(0, 0.02f, 0.42f), Vector3(0.17f, 0.17f, 0.3f));
    add("Sight", Shape::Cube, dark, Vector3(-0.12f, 0.09f, 0.05f), Vector3(0.05f, 0.08f, 0.1f));
    look.firePoint = Vector3(0, 0.02f, 0.58f);
  } else if (index == 2) {
    // A rotary gun: six barrels round a hub, a drum body and an ammunition box.
    add("Body", Shape::Cylinder, shell, Vector3(0, 0, -0.05f), Vector3(0.22f, 0.14f, 0.22f), Vector3(90, 0, 0));
    for (int i = 0; i < 6; ++i) {
      // Steps of a sixth of a turn, in radians, spread the barrels evenly on a circle of radius
      // 0.055.
      const float a = static_cast<float>(i) * 1.0471976f;
      tube("Barrel", dark, Vector3(std::cos(a) * 0.055f, std::sin(a) * 0.055f, 0.3f), 0.018f, 0.5f);
    }
    tube("Hub", glow, Vector3(0, 0, 0.12f), 0.085f, 0.04f);
    tube("Ring", glow, Vector3(0, 0, 0.48f), 0.08f, 0.03f);
    add("Ammo", Shape::Cube, glow, Vector3(0.15f, -0.06f, -0.08f), Vector3(0.1f, 0.12f, 0.16f));
    // Just ahead of the barrels, which end at 0.3 + 0.25 = 0.55.
    look.firePoint = Vector3(0, 0, 0.56f);
  } else {
    // A pulse rifle: a white shell, glowing coils round its barrel and a glowing core.
    add("Body", Shape::Cube, shell, Vector3(0), Vector3(0.13f, 0.16f, 0.5f));
    add("Fin", Shape::Cube, shell, Vector3(0, 0.11f, -0.05f), Vector3(0.03f, 0.08f, 0.3f));
    tube("Barrel", dark, Vector3(0, 0.01f, 0.42f), 0.035f, 0.36f);
    // The coils sit at z 0.3, 0.4 and 0.5, within the barrel's span of 0.24 to 0.6.
    for (int i = 0; i < 3; ++i)
      tube("Coil", glow, Vector3(0, 0.01f, 0.3f + 0.1f * static_cast<float>(i)), 0.06f, 0.03f);
    add("Core", Shape::Sphere, glow, Vector3(0.0f, 0.0f, -0.05f), Vector3(0.14f, 0.1f, 0.28f));
    look.firePoint = Vector3(0, 0.01f, 0.62f);
  }
  // One fixed value for the three designs, not measured from their parts: the launcher's tube
  // alone is 0.8 long.
  look.bodyLength = 0.5f;
  return look;
}

// The right-hand matrix acts first: the yaw swings the barrel from the z axis onto the x axis. The
// 18 degree turn about x then leaves the barrel's direction alone and rolls the gun about its
// length. Swapping the factors would tilt the barrel instead.
engine::Matrix4 GunSidePose() {
  return glm::mat4_cast(engine::math::FromEuler(Vector3(18, 0, 0))) *
         glm::mat4_cast(engine::math::FromEuler(Vector3(0, 90, 0)));
}

void BuildLook(engine::Entity* parent, const GunLook& look) {
  for (const GunPart& p : look.parts) models::Part(parent, p.name, p.shape, p.colour, p.position, p.scale, p.euler);
}

std::vector<engine::FlatPiece> LookPieces(const GunLook& look) {
  std::vector<engine::FlatPiece> pieces;
  for (const GunPart& p : look.parts) {
    // Read from right to left: scale along the shape's own axes, then rotate, then move. Scaling
    // after the rotation would skew tilted parts such as the grip.
    const engine::Matrix4 m = glm::translate(engine::Matrix4(1.0f), p.position) *
                              glm::mat4_cast(engine::math::FromEuler(p.euler)) *
                              glm::scale(engine::Matrix4(1.0f), p.scale);
    pieces.push_back({models::MeshOf(p.shape), m, p.colour});
  }
  return pieces;
}

}  // namespace content
