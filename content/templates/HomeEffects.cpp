#include "content/templates/HomeEffects.h"

#include <string>

#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/kit/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/UiTransform.h"
#include "merge/AddExpParticle.h"
#include "merge/ComposeGameController.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::UiTransform;

engine::Entity* Node(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size) {
  UiTransform* under = parent ? &parent->transformAs<UiTransform>() : nullptr;
  return &kit::Node(under, kit::Placement{name, {0.5f, 0.5f}, pos, size}).entity();
}

// Discs of a colour, each `size` canvas units wide, from a patch of `radius` round the effect,
// thrown out at `speed` and falling under `gravity` (canvas units); `count` in one burst, or a
// stream of `rate` a second.
struct Drops {
  unsigned color;
  float radius, size, lifetime, speed, gravity;
  float rate = 0;
  int count = 0;
};

engine::Entity* CanvasParticles(engine::Entity* parent, const std::string& name, Vector2 pos, const Drops& d) {
  engine::Entity* e = Node(parent, name, pos, {2 * d.radius, 2 * d.radius});
  auto* system = e->Add<engine::ParticleSystem>();
  system->loop = d.count == 0;
  system->duration = d.lifetime;
  system->startLifetime = engine::FloatRange(d.lifetime * 0.8f, d.lifetime);
  system->startSpeed = engine::FloatRange(d.speed * 0.5f, d.speed);
  system->startSize = engine::FloatRange(d.size * 0.7f, d.size);
  system->rateOverTime = d.rate;
  if (d.count > 0) system->bursts.push_back({0.0f, d.count});
  system->shape = engine::ParticleShape::Sphere;
  system->shapeRadius = d.radius;
  system->gravityModifier = d.gravity;
  system->colorOverLifetimeEnabled = true;
  system->colorOverLifetime = engine::Gradient({{Color::White(), 0}}, {{0, 0}, {1, 0.1f}, {1, 0.75f}, {0, 1}});
  auto* image = e->Add<engine::ui::ParticleImage>();
  const Color fill = Hex(d.color);
  image->SetTexture(Disc("ComResources/UI/Drop" + std::to_string(d.color), 64, 5, fill, Color::White())->texture());
  image->SetHitTestable(false);
  return e;
}

// A bright orb with a short trail of sparks while it flies; a burst of sparks where it lands.
engine::Entity* BuildAddExp() {
  engine::Entity* root = Node(nullptr, "AddExp", {0, 0}, {90, 90});
  engine::Entity* fly = CanvasParticles(root, "Move", {0, 0}, {palette::kGreen, 18, 34, 0.5f, 30, 0, 40});
  engine::Entity* orb = Node(fly, "Orb", {0, 0}, {72, 72});
  auto* picture = orb->Add<engine::ui::Image>();
  picture->SetSprite(Disc("ComResources/UI/ExpOrb", 72, 8, Hex(palette::kGreen), Color::White()));
  picture->SetHitTestable(false);
  engine::Entity* boom = CanvasParticles(root, "Boom", {0, 0}, {palette::kGold, 20, 40, 0.6f, 420, 0, 0, 18});
  boom->SetActive(false);
  auto* flight = root->Add<AddExpParticle>();
  flight->movePar = fly;
  flight->boomPar = boom;
  return root;
}

}  // namespace

void RegisterHomeEffects() { engine::Templates::Register(kAddExpTemplate, BuildAddExp); }

void PlaceHomeEffects(UiTransform& canvas, ComposeGameController& controller) {
  // The income boost's coins rain down the board from the top of the screen while it lasts.
  engine::Entity* rain =
      CanvasParticles(&canvas.entity(), "DropCoinsParticle", {0, 760}, {palette::kGold, 420, 64, 2.4f, 0, 70, 12});
  rain->SetActive(false);
  controller.DropCoinsParticle = rain;
  // The lucky wheel's sparkle round its result, on a canvas over every panel.
  engine::Entity* over = &kit::ScreenCanvas("BolingbolingCanvas", 60).entity();
  engine::Entity* sparkle =
      CanvasParticles(over, "BolingbolingParticle", {0, 0}, {palette::kWhite, 300, 36, 1.0f, 260, 0, 30});
  sparkle->SetActive(false);
  controller.BolingbolingParticle = sparkle;
}

}  // namespace content
