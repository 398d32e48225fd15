#include "content/art/Palette.h"
#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {
struct EffectLook {
  unsigned colour;
  float size;
  float speed;
  int burst;
  float lifetime;
};

EffectLook LookOf(const std::string& name) {
  if (name == "BOSS击中") return {palette::kRed, 0.35f, 4.0f, 24, 0.5f};
  if (name == "Double击中") return {palette::kGold, 0.3f, 3.5f, 18, 0.45f};
  if (name == "BOSS金币") return {palette::kGold, 0.4f, 5.0f, 40, 1.2f};
  if (name == "FinalBullet") return {palette::kWhite, 0.5f, 0.0f, 1, 1.0f};
  return {0xFFE9A8, 0.15f, 2.5f, 10, 0.3f};  // BulletEff and the rest: a small spark burst
}

// A one-shot burst of sparks in the effect's colour; the boss's coins fall.
engine::Entity* BuildEffect(const std::string& name) {
  const EffectLook look = LookOf(name);
  return models::BurstOf(name, {look.colour, look.size, look.speed, look.lifetime, look.burst, 0.1f, 0.6f, true, false,
                                name == "BOSS金币" ? 1.0f : 0.0f});
}
}  // namespace

void RegisterParticles() {
  for (const std::string& name : ParticleNames())
    engine::Templates::Register(std::string(kParticleFolder) + "/" + name, [name] { return BuildEffect(name); });
}

}  // namespace content
