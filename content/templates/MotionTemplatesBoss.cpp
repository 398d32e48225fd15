// Bosses that move: each is a copy of a plain boss with a gentle motion of its own and the shot
// reactions a target carries (a wobble, pennants to knock over, a crack to shake, cards to
// flip). The motion pauses with its wave when the boss dies, so the fever finds it still.
#include <string>

#include "content/models/ModelKit.h"
#include "content/templates/MotionTemplatesProps.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/RotateOne.h"
#include "shooting/levels/ShakeCrack.h"
#include "shooting/levels/ShootingFollow.h"
#include "shooting/levels/TargetAnimaTion.h"
#include "shooting/levels/TargetSwing.h"
#include "shooting/levels/TwennScale.h"

namespace content {

namespace {
using engine::Entity;
using engine::Vector3;
using models::Shape;

// Where the boss's disc is drawn (its template stands at the origin).
engine::Bounds DiscBounds(const Entity& boss) {
  const engine::Transform* disc = boss.transform().Child("Disc");
  const auto* renderer = disc ? disc->entity().Get<engine::MeshRenderer>() : nullptr;
  return renderer ? renderer->bounds() : engine::Bounds(Vector3(0, 2, 0), Vector3(1.6f));
}
float DiscTop(const Entity& boss) { return DiscBounds(boss).max().y; }

// Two pennants on the disc's top edge that a reaction knocks over one by one.
RotateOne* Pennants(Entity* boss) {
  auto* knock = boss->Add<RotateOne>();
  knock->RotateType = GamEnum::RotateType::Z;
  const float top = DiscTop(*boss);
  for (size_t p = 0; p < 2; ++p) {
    const float side = p == 0 ? -1.0f : 1.0f;
    Entity* hinge = models::Holder(boss, "Pennant", Vector3(0.35f * side, top, 0.05f));
    models::Part(hinge, "Pole", Shape::Cylinder, Hex(0x6B6F7A), Vector3(0, 0.25f, 0), Vector3(0.03f, 0.25f, 0.03f));
    models::Part(hinge, "Cloth", Shape::Cube, Hex(0xFFC200), Vector3(0.1f * side, 0.42f, 0),
                 Vector3(0.2f, 0.14f, 0.02f));
    knock->transforms[p] = &hinge->transform();
  }
  return knock;
}

// Rocks from side to side on its foot; knocked, it shakes and drops its pennants.
void Rocking(Entity* boss) {
  auto* rock = boss->Add<ObjectSwing>();
  rock->M_Rotate = GamEnum::RotateType::Z;
  rock->SwingAngle = 6;
  rock->SwingPeriod = 1.4f;
  rock->Ease = engine::Easing::InOutSine;
  auto* wobble = boss->Add<TargetSwing>();
  wobble->roType = TargetSwing::RoType::摇晃靶子;
  auto* answer = boss->Add<TargetAnimaTion>();
  answer->M_Transform = wobble;
  answer->rotateOne = Pennants(boss);
  answer->Tran = &boss->transform();
}

// Hops on the spot; a hit kicks it back, knocks a pennant, shakes its crack on hard hits, flashes
// its hint and flips the next card beside it.
void Hopping(Entity* boss) {
  auto* hop = boss->Add<MoveJump>();
  hop->RotateType = GamEnum::RotateType::Y;
  hop->Jumpheight = 0.35f;
  hop->stopTime = 0.9f;
  hop->WaitTime = 0.6f;
  auto* kick = boss->Add<TargetSwing>();
  kick->roType = TargetSwing::RoType::圆形靶子;
  const float centre = DiscBounds(*boss).center.y;
  // The reaction's parent holds the crack first: the reaction finds it there.
  Entity* answer = models::Holder(boss, "Answer", Vector3(0));
  Entity* crack = models::Holder(answer, "Crack", Vector3(0, centre, -0.15f));
  for (int c = 0; c < 3; ++c)
    models::Part(crack, "Line", Shape::Cube, Hex(0x26262B), Vector3(0.12f * static_cast<float>(c - 1), 0.2f, 0),
                 Vector3(0.03f, 0.35f, 0.01f), Vector3(0, 0, 25.0f * static_cast<float>(c - 1)));
  crack->Add<ShakeCrack>();
  Entity* follow = models::Holder(answer, "Follow", Vector3(0));
  auto* reaction = follow->Add<ShootingFollow>();
  reaction->Swing = kick;
  reaction->RotateOne = Pennants(boss);
  reaction->Tran = &boss->transform();
  reaction->RedHint = true;
  for (int f = 0; f < 2; ++f) {
    Entity* glow = models::Part(answer, f ? "Flash12" : "Flash10", Shape::Quad, Hex(0xFF4D4D, 0.6f),
                                Vector3(0, centre, -0.2f), Vector3(1.0f + 0.3f * static_cast<float>(f)));
    auto* renderer = glow->Get<engine::MeshRenderer>();
    renderer->SetEnabled(false);
    (f ? reaction->FlashRenderer5 : reaction->FlashRenderer10) = renderer;
  }
  reaction->ShotActionObj = props::FlipCards(boss, Vector3(1.4f, 0, 0));
}

// Breathes in and out; beside it its score board and a flag.
void Pulsing(Entity* boss) {
  auto* breathe = boss->Add<TwennScale>();
  breathe->Scale = Vector3(1.07f);
  breathe->Time = 0.7f;
  breathe->loopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  breathe->Ease = engine::Easing::InOutSine;
  props::ScoreBoard(boss, Vector3(0, DiscTop(*boss) + 0.35f, 0.05f));
  props::Flag(boss, Vector3(-1.3f, 0, 0.2f));
}
}  // namespace

void RegisterMovingBosses() {
  using Build = void (*)(Entity*);
  static const Build kBuilds[] = {Rocking, Hopping, Pulsing};
  const auto names = MovingBossTargetNames();
  const auto bases = BossTargetNames();
  for (size_t i = 0; i < names.size() && i < std::size(kBuilds); ++i) {
    const std::string name = names[i];
    const std::string base = std::string(kBossTargetFolder) + "/" + bases[i % bases.size()];
    const Build build = kBuilds[i];
    engine::Templates::Register(std::string(kBossTargetFolder) + "/" + name, [name, base, build]() -> Entity* {
      const Entity* plain = engine::Templates::Get(base);
      if (!plain) {
        engine::Log::Error("moving boss " + name + ": no boss template " + base);
        return nullptr;
      }
      Entity* boss = engine::Clone(*plain);
      boss->SetName(name);
      build(boss);
      return boss;
    });
  }
}

}  // namespace content
