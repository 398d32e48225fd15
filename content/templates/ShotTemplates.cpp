#include "content/templates/ShotTemplates.h"

#include <string>

#include "content/art/Palette.h"
#include "content/guns/GunLook.h"
#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/play/BulletWithHurt.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerGunsSound.h"

namespace content {

namespace {
using engine::Vector3;
using models::Shape;

engine::Entity* Particles(const std::string& name, models::Burst b, bool world) {
  b.world = world;
  return models::BurstOf(name, b);
}

// The ring where a barrier was hit, with a core of sparks as its first child. Its colour is the
// ring material's emission and the core's colour (white particles under them), which the gun
// turns to the scene's barrier colour.
engine::Entity* BuildHitCircle() {
  engine::Entity* ring = Particles("HitCircle", {0xFFFFFF, 0.5f, 0.6f, 0.4f, 12, 0.3f}, true);
  const engine::Color red = Hex(palette::kRed);
  auto material = models::FlatMaterial(engine::Color::White());
  material->SetColor(GunsBasic::kRingEmission, red);
  ring->Get<engine::ParticleRenderer>()->SetSharedMaterial(material);
  engine::Entity* core = Particles("Core", {0xFFFFFF, 0.25f, 0.3f, 0.3f, 6, 0.1f}, true);
  core->Get<engine::ParticleRenderer>()->SetSharedMaterial(models::FlatMaterial(red));
  core->transform().SetParent(&ring->transform(), false);
  return ring;
}

// A short gold tracer.
engine::Entity* BuildBullet() {
  engine::Entity* root = engine::Entity::Create("Bullet");
  models::Part(root, "Tracer", Shape::Capsule, Hex(palette::kGold), Vector3(0), Vector3(0.025f, 0.09f, 0.025f),
               Vector3(90, 0, 0));
  root->Add<BulletWithHurt>();
  root->SetActive(false);
  return root;
}

// Super gun `index` of its own look (SuperGunLook), with its muzzle.
engine::Entity* BuildSuperGun(int index) {
  engine::Entity* root = engine::Entity::Create(std::to_string(index));
  const GunLook look = SuperGunLook(index);
  BuildLook(root, look);
  models::Holder(root, "FirePoint", look.firePoint);
  return root;
}
}  // namespace

unsigned SuperGunGlow(int index) { return index == 1 ? palette::kRed : index == 2 ? palette::kGold : palette::kCyan; }

void RegisterShotTemplates() {
  engine::Templates::Register(kBulletTemplate, BuildBullet);
  // Emitted one particle per shot: a big, brief flash.
  engine::Templates::Register(kFireSplashTemplate, [] {
    return Particles("FireSplash", {0xFFE9A8, 0.22f, 0.2f, 0.07f, 0, 0.01f}, false);
  });
  engine::Templates::Register(kHitCircleTemplate, BuildHitCircle);
  engine::Templates::Register(kHitSplashTemplate, [] {
    return Particles("HitSplash", {0xD9DDE3, 0.12f, 4.0f, 0.35f, 16, 0.05f}, true);
  });
  engine::Templates::Register(std::string(kParticleFolder) + "/SkillParticles", [] {
    return Particles("SkillParticles", {palette::kCyan, 0.4f, 6.0f, 1.2f, 60, 0.5f}, true);
  });
  for (int i = 0; i < kSuperGunCount; ++i)
    engine::Templates::Register(std::string(Player::kSuperGunsFolder) + "/" + std::to_string(i),
                                [i] { return BuildSuperGun(i); });
}

void EquipShots(Player& player) {
  player.bulletPrefab = engine::Templates::Get(kBulletTemplate);
  player.fireSplashPrefab = engine::Templates::Get(kFireSplashTemplate);
  player.hitCirclePrefab = engine::Templates::Get(kHitCircleTemplate);
  player.hitSplashPrefab = engine::Templates::Get(kHitSplashTemplate);
  const std::string spark = std::string(kParticleFolder) + "/BulletEff";
  player.bulletHitPrefab = engine::Templates::Get(spark);
  player.bulletHitPrefab_Low = engine::Templates::Get(spark);
  engine::Transform* location = player.gunLocation.Get();
  if (!location) return;
  // On the location itself: every gun replaces the location's children.
  engine::Entity& holder = location->entity();
  auto* sounds = holder.Add<PlayerGunsSound>();
  sounds->gunsSound = holder.Add<engine::AudioSource>();
  sounds->bulletSound = holder.Add<engine::AudioSource>();
}

}  // namespace content
