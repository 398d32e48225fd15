#include <algorithm>
#include <vector>

#include "content/guns/GunAssets.h"
#include "content/templates/ModelKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "foundation/GunPropertyData.h"
#include "foundation/TableAsset.h"

namespace content {

namespace {
using engine::Vector3;
using kit::Shape;

const std::vector<GunKind>& KindsFromTable() {
  static const std::vector<GunKind> kinds = [] {
    std::vector<GunKind> out;
    std::string text, error;
    std::vector<GunPropertyData> rows;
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

// A gun silhouette of boxes along +z (the barrel points away from the viewer): body, barrel,
// grip and magazine; long barrels for snipers, fat bodies for shotguns, a drum for submachine guns.
engine::Entity* BuildGun(int level, bool arms) {
  engine::Entity* root = engine::Entity::Create(std::to_string(level));
  root->Add<engine::Animator>();
  root->Add<engine::AudioSource>();
  engine::Entity* model = kit::Holder(root, "Model");
  const GunKind kind = GunKindOf(level);
  const engine::Color tier = GunTierColour(level);
  const engine::Color dark = kit::Hex(0x2B2D33);
  const float grow = 1.0f + 0.004f * static_cast<float>(level);
  const float bodyWidth = kind == GunKind::Shot ? 0.16f : 0.11f;
  const float bodyLength = kind == GunKind::Sniper ? 0.5f : kind == GunKind::Pistol ? 0.26f : 0.4f;
  const float barrelLength = kind == GunKind::Sniper ? 0.7f : kind == GunKind::Pistol ? 0.14f : 0.3f;
  kit::Part(model, "Body", Shape::Cube, tier, Vector3(0, 0, 0), Vector3(bodyWidth, 0.14f, bodyLength) * grow);
  kit::Part(model, "Barrel", Shape::Cylinder, dark, Vector3(0, 0.02f, (bodyLength + barrelLength) * 0.5f * grow),
            Vector3(0.045f, barrelLength * 0.5f, 0.045f) * grow, Vector3(90, 0, 0));
  kit::Part(model, "Grip", Shape::Cube, dark, Vector3(0, -0.13f, -bodyLength * 0.3f * grow),
            Vector3(0.08f, 0.18f, 0.09f), Vector3(-15, 0, 0));
  if (kind == GunKind::Submachine)
    kit::Part(model, "Drum", Shape::Cylinder, dark, Vector3(0, -0.12f, bodyLength * 0.15f * grow),
              Vector3(0.16f, 0.05f, 0.16f), Vector3(0, 0, 90));
  else
    kit::Part(model, "Magazine", Shape::Cube, dark, Vector3(0, -0.14f, bodyLength * 0.12f * grow),
              Vector3(0.07f, 0.16f, 0.1f));
  if (kind == GunKind::Sniper)
    kit::Part(model, "Scope", Shape::Cylinder, dark, Vector3(0, 0.12f, 0), Vector3(0.05f, 0.12f, 0.05f),
              Vector3(90, 0, 0));
  kit::Holder(root, "FirePoint", Vector3(0, 0.02f, (bodyLength * 0.5f + barrelLength) * grow));
  if (arms) {
    const engine::Color skin = kit::Hex(0xE8B48E);
    kit::Part(root, "ArmRight", Shape::Capsule, skin, Vector3(0.08f, -0.2f, -bodyLength * 0.5f - 0.2f),
              Vector3(0.09f, 0.25f, 0.09f), Vector3(70, 0, 0));
    kit::Part(root, "ArmLeft", Shape::Capsule, skin, Vector3(-0.1f, -0.12f, 0.05f), Vector3(0.08f, 0.25f, 0.08f),
              Vector3(70, 20, 0));
  }
  return root;
}
}  // namespace

engine::Color GunTierColour(int level) {
  static constexpr unsigned kTiers[] = {0x8C96A3, 0x35C959, 0x3E8BFF, 0x9B5CFF, 0xFFB020};
  const int tier = std::clamp((level - 1) / 8, 0, 4);
  return kit::Hex(kTiers[tier]);
}

GunKind GunKindOf(int level) {
  const auto& kinds = KindsFromTable();
  if (level >= 1 && level <= static_cast<int>(kinds.size())) return kinds[static_cast<size_t>(level - 1)];
  static constexpr GunKind kCycle[] = {GunKind::Pistol, GunKind::Submachine, GunKind::Shot, GunKind::Sniper};
  return kCycle[static_cast<size_t>((level - 1 + 400) % 4)];
}

void RegisterGunModels() {
  for (int level = 1; level <= kGunCount; ++level) {
    const std::string name = std::to_string(level);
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
