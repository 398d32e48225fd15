/*
 * Registers two gun templates per level, one with arms and one without, from the same description,
 * so both variants share shape and fire point. Both are a root that holds the model and the fire
 * point; the armless one also gets the flowing light, the other the sleeves and hands. Separately,
 * a level's kind comes from the gun table, read once on first use, with a fixed cycle behind it
 * for levels the table does not cover.
 */
#include <algorithm>
#include <vector>

#include "content/guns/GunAssets.h"
#include "content/guns/GunLook.h"
#include "content/models/ModelKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "foundation/GunPropertyData.h"
#include "foundation/TableAsset.h"
#include "panels/GunsLiuGuang.h"

namespace content {

namespace {
using engine::Vector3;
using models::Shape;

// Kinds in table order, so row 0 is level 1. The static is filled once and kept, even when empty,
// so the table has to be readable before the first call.
const std::vector<GunKind>& KindsFromTable() {
  static const std::vector<GunKind> kinds = [] {
    std::vector<GunKind> out;
    std::string text, error;
    std::vector<GunPropertyData> rows;
    // A table that fails to load or parse gives an empty list, which sends GunKindOf to its cycle.
    if (!TableAsset::Text(GunPropertyData::kAsset, text, error) || !GunPropertyData::ReadTable(text, rows, error))
      return out;
    for (const GunPropertyData& row : rows)
      out.push_back(row.gunType == "Shot"         ? GunKind::Shot
                    : row.gunType == "Sniper"     ? GunKind::Sniper
                    : row.gunType == "Submachine" ? GunKind::Submachine
                                                  : GunKind::Pistol);
    return out;
  }();
  return kinds;
}

// The gun of its look (GunLookOf); with arms, the player's sleeves and hands on its grips.
engine::Entity* BuildGun(int level, bool arms) {
  engine::Entity* root = engine::Entity::Create(std::to_string(level));
  root->Add<engine::Animator>();
  root->Add<engine::AudioSource>();
  engine::Entity* model = models::Holder(root, "Model");
  const GunLook look = GunLookOf(level);
  BuildLook(model, look);
  models::Holder(root, "FirePoint", look.firePoint);
  if (!arms) {
    // The carousels' flowing light over the model, a wider band and a quicker sweep with the tier.
    auto* light = root->Add<GunsLiuGuang>();
    // Eight levels share a tier: level 17 gives (17 - 1) / 8 = 2, so the width is 0.25 and the
    // interval 2.2. At tier 4 they are 0.35 and 1.4, the interval still above loopOnecTime.
    const float tier = static_cast<float>(std::clamp((level - 1) / 8, 0, 4));
    light->width = 0.15f + 0.05f * tier;
    light->intervalTime = 3.0f - 0.4f * tier;
    light->offestX = -1.0f;
    light->loopOnecTime = 1.2f;
  }
  if (arms) {
    const engine::Color sleeve = Hex(0x2E3A67);
    const engine::Color cuff = Hex(0x1B1F4B);
    const engine::Color skin = Hex(0xE8B48E);
    // The barrel points along +z, so a negative z lies towards the stock. A body length of 0.5
    // puts the right hand at -0.15 and the left at +0.15, so both hands move with the gun's
    // length.
    const float back = -look.bodyLength * 0.3f;
    // The right hand round the grip, its forearm running back and down out of view.
    models::Part(root, "ArmRight", Shape::Capsule, sleeve, Vector3(0.07f, -0.3f, back - 0.28f),
                 Vector3(0.11f, 0.26f, 0.11f), Vector3(62, 0, 0));
    models::Part(root, "CuffRight", Shape::Cylinder, cuff, Vector3(0.05f, -0.22f, back - 0.1f),
                 Vector3(0.12f, 0.03f, 0.12f), Vector3(62, 0, 0));
    models::Part(root, "HandRight", Shape::Sphere, skin, Vector3(0.02f, -0.16f, back), Vector3(0.1f, 0.12f, 0.11f));
    // The left hand under the front of the gun.
    models::Part(root, "ArmLeft", Shape::Capsule, sleeve, Vector3(-0.14f, -0.27f, 0.0f), Vector3(0.1f, 0.26f, 0.1f),
                 Vector3(58, 28, 0));
    models::Part(root, "HandLeft", Shape::Sphere, skin, Vector3(-0.03f, -0.12f, look.bodyLength * 0.3f),
                 Vector3(0.1f, 0.1f, 0.12f));
  }
  return root;
}
}  // namespace

engine::Color GunTierColour(int level) {
  static constexpr unsigned kTiers[] = {0x8C96A3, 0x35C959, 0x3E8BFF, 0x9B5CFF, 0xFFB020};
  const int tier = std::clamp((level - 1) / 8, 0, 4);
  return Hex(kTiers[tier]);
}

GunKind GunKindOf(int level) {
  const auto& kinds = KindsFromTable();
  if (level >= 1 && level <= static_cast<int>(kinds.size())) return kinds[static_cast<size_t>(level - 1)];
  static constexpr GunKind kCycle[] = {GunKind::Pistol, GunKind::Submachine, GunKind::Shot, GunKind::Sniper};
  // Adding 400, a multiple of 4, leaves the remainder alone and keeps the index from going
  // negative for levels down to -399. Level 6 gives 405 % 4 = 1, a submachine gun.
  return kCycle[static_cast<size_t>((level - 1 + 400) % 4)];
}

void RegisterGunModels() {
  for (int level = 1; level <= kGunCount; ++level) {
    const std::string name = std::to_string(level);
    // The level is captured by value, so each template keeps its own after the loop has moved on.
    engine::Templates::Register(std::string(kGunsPrefabFolder) + "/" + name, [level] { return BuildGun(level, true); });
    engine::Templates::Register(std::string(kGunsNoArmsFolder) + "/" + name,
                                [level] { return BuildGun(level, false); });
  }
}

void RegisterGunAssets() {
  RegisterGunModels();
  RegisterGunDisplayModels();
  RegisterGunControllers();
  RegisterGunAudios();
}

}  // namespace content
