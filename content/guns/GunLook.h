#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/models/ModelKit.h"
#include "engine/render/FlatProjection.h"

// What a gun looks like, as parts: one description per kind and tier, from which the gun
// templates (with arms and without), the home display, the carousels and the board's pictures
// are all made, so a gun is the same gun wherever it shows. The barrel points along +z, the top
// is +y, the body's centre is the origin.
namespace content {

struct GunPart {
  std::string name;
  models::Shape shape;
  engine::Color colour;
  engine::Vector3 position, scale, euler;
};

struct GunLook {
  std::vector<GunPart> parts;
  engine::Vector3 firePoint{0};
  float bodyLength = 0;  // where the hands go
};

// Gun level 1..40: its kind's silhouette, its tier's colours, and more parts with each tier
// (a sight, an accent stripe, a muzzle brake and a foregrip or bipod, gold trim and a glowing
// core), a little longer with each level.
GunLook GunLookOf(int level);
// Super gun 0..2: a pulse rifle, a rocket launcher and a rotary gun in their glow colours.
GunLook SuperGunLook(int index);
// How pictures see a gun: from its left side, the barrel to the right, the top a little towards
// the viewer.
engine::Matrix4 GunSidePose();
// The parts under `parent`, each a flat-coloured primitive.
void BuildLook(engine::Entity* parent, const GunLook& look);
// The parts as pieces to draw without the GPU (no entity made: safe on a painter thread).
std::vector<engine::FlatPiece> LookPieces(const GunLook& look);

}  // namespace content
