/*
 * Makes the free-move target by cloning the first game target and adding a trigger box in front of
 * its centre. The game targets must be registered before this builder runs.
 */
#include "content/templates/FreeMoveTemplates.h"

#include <string>

#include "content/art/Palette.h"
#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"

namespace content {

namespace {
using engine::Vector3;

// The game's targets hold their disc centre this high above the root.
constexpr float kDiscCentre = 1.2f;

engine::Entity* BuildFreeMoveTarget() {
  engine::Entity* source = engine::Templates::Get(std::string(kTargetFolder) + "/" + TargetNames()[0]);
  if (!source) {
    engine::Log::Error("FreeMoveTemplates: no game target to copy");
    return engine::Entity::Create("Target");
  }
  // The zone goes on a clone, so the game's own target stays as it was.
  engine::Entity* target = engine::Clone(*source);
  target->SetName("Target");
  // The box spans 1.02 to 1.38 in height and -0.14 to -0.10 in z.
  engine::Entity* zone = models::Part(target, "Double", models::Shape::Cube, Hex(palette::kGold, 0.35f),
                                      Vector3(0, kDiscCentre, -0.12f), Vector3(0.36f, 0.36f, 0.04f));
  zone->SetTag("Double");
  zone->Add<engine::physics::ColliderBox>()->SetTrigger(true);
  return target;
}
}  // namespace

void RegisterFreeMoveTemplates() { engine::Templates::Register(kFreeMoveTargetTemplate, BuildFreeMoveTarget); }

}  // namespace content
