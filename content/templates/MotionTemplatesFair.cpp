// The fairground family: spinners, a rolling drum, a turntable that pops sparks, jaws that close
// and a wind-up arm. Each crosses the line of fire (x 0, about 1.27 m up) now and then and leaves
// it open between.
#include <cmath>

#include "content/models/ModelKit.h"
#include "content/templates/BarrierKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/MotionTemplatesProps.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "shooting/levels/InstantiationObjMananger.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/ObjectRoll.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ObjectStretchCommand.h"
#include "shooting/levels/QuintupleRotation.h"
#include "shooting/levels/RotateBow.h"
#include "shooting/levels/RotateSpeed.h"
#include "shooting/levels/TwennScale.h"

namespace content {

namespace {
using barrier::Box;
using engine::Entity;
using engine::Vector3;

// A five-spoke wheel above the lane with a bucket on each spoke tip: a bucket at the bottom
// closes the line.
void Wheel(Entity* root) {
  barrier::Gantry(root, 1.6f, 2.6f, 0.35f, Vector3(3.5f, 0.25f, 0.25f), 2.5f);
  Entity* wheel = barrier::Pivot(root, "Wheel", Vector3(0, 2.5f, 0));
  for (int s = 0; s < 5; ++s) {
    Entity* spoke = barrier::Pivot(wheel, "Spoke", Vector3(0), Vector3(0, 0, 72.0f * static_cast<float>(s)));
    barrier::AddAll(
        spoke, {Box(Vector3(0.16f, 1.1f, 0.16f), Vector3(0, -0.55f, 0)), Box(Vector3(0.45f), Vector3(0, -1.3f, 0))});
  }
  wheel->Add<QuintupleRotation>()->speed = 40;
  props::FlipCards(root, Vector3(-1.25f, 0, -0.8f));
  props::Flag(root, Vector3(1.3f, 0, -0.8f));
}

// Two walls facing each other across a turning post, as the revolving doors, turning steadily:
// facing the player they close the line, edge-on they let the shot through between them.
void Revolving(Entity* root) {
  Entity* door = barrier::Pivot(root, "Door", Vector3(0));
  barrier::AddAll(door, {Box(Vector3(1.9f, 1.9f, 0.2f), Vector3(0, 0.95f, -0.95f)),
                         Box(Vector3(1.9f, 1.9f, 0.2f), Vector3(0, 0.95f, 0.95f))});
  door->Add<RotateBow>()->speed = 45;
}

// A tall drum pushed once from the left kerb: it rolls across the lane as the wave opens and
// comes to rest past the right kerb.
void RollingDrum(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(0.9f, 0.7f, 0.4f), Vector3(-1.6f, 0.35f, 0.5f)),
                         Box(Vector3(0.9f, 0.7f, 0.4f), Vector3(1.6f, 0.35f, 0.5f))});
  // The lane's x is the drum's forward.
  Entity* lane = barrier::Pivot(root, "Lane", Vector3(-2.3f, 0, -0.6f), Vector3(0, 90, 0));
  Entity* drum = barrier::Add(lane, {barrier::Look::Barrel, Vector3(0.8f, 1.8f, 0.8f), Vector3(0, 0.9f, 0)});
  auto* body = drum->Add<engine::physics::RigidBody>();
  body->SetMass(1);
  body->SetUseGravity(false);
  body->SetDrag(0.6f);
  body->SetConstraints(engine::physics::kFreezePositionY | engine::physics::kFreezeRotation);
  drum->Add<ObjectRoll>()->speed = 150;  // 3 m/s after one step's push, about 5 m before it stops
  props::Sign(root, Vector3(1.25f, 0, -1.4f));
  props::Cart(root, Vector3(-1.2f, 0, -1.4f));
}

// A turntable carrying two pillars round; at the end of every turn it pops a spark from its top.
void Turntable(Entity* root) {
  Entity* table = barrier::Pivot(root, "Turntable", Vector3(0));
  barrier::AddAll(table, {Box(Vector3(2.3f, 0.2f, 0.6f), Vector3(0, 0.1f, 0)),
                          Box(Vector3(0.4f, 2.0f, 0.4f), Vector3(-0.9f, 1.0f, 0)),
                          Box(Vector3(0.4f, 2.0f, 0.4f), Vector3(0.9f, 1.0f, 0))});
  auto* turn = table->Add<ObjectRotate>();
  turn->M_Rotate = GamEnum::RotateType::Y;
  turn->IsRotation = GamEnum::LoopMode::Clockwise;
  turn->RoatateAngle = 360;
  turn->RotateTime = 2.6f;
  turn->StopTime = 0.5f;
  turn->Ease = engine::Easing::InOutSine;
  Entity* spark =
      models::Part(root, "Spark", models::Shape::Sphere, Hex(0xFFC200), Vector3(0, 2.2f, 0), Vector3(0.22f));
  auto* pop = spark->Add<ItemThrow>();
  pop->dir = ItemThrow::ThrowDirection::Y;
  pop->MoveDis = 1.2f;
  pop->TotalTime = 0.9f;
  pop->NeedDes = true;
  spark->SetActive(false);
  auto* sparks = table->Add<InstantiationObjMananger>();
  sparks->inversionMananger = true;
  sparks->InstacneTime = 0.2f;
  sparks->target.emplace_back(spark);
}

// Two blocks on either side of the line that swell across it until they meet, and shrink back.
void Jaws(Entity* root) {
  barrier::AddAll(root, barrier::Posts(1.9f, 1.9f, 0.2f));
  for (float side : {-1.0f, 1.0f}) {
    Entity* jaw = barrier::Pivot(root, "Jaw", Vector3(0.85f * side, barrier::kLineOfFire, 0));
    barrier::Add(jaw, Box(Vector3(0.6f, 0.8f, 0.5f), Vector3(0)));
    auto* pulse = jaw->Add<TwennScale>();
    pulse->Scale = Vector3(3.1f, 1, 1);
    pulse->Time = 1.0f;
    pulse->loopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
    pulse->Ease = engine::Easing::InOutSine;
    // How far it stretches, as the designers note it on the block.
    auto* stretch = jaw->Add<ObjectStretchCommand>();
    stretch->_X = 3.1f;
    stretch->_Y = stretch->_Z = 1;
  }
  props::Crate(root, Vector3(1.3f, 0, -0.8f));
}

// A two-bladed arm on a post at the left kerb that winds up: a turn one way, a turn back, a slow
// quarter turn, and it stops pointing up.
void WindUp(Entity* root) {
  barrier::Add(root, Box(Vector3(0.35f, 1.35f, 0.35f), Vector3(-1.0f, 0.675f, 0.3f)));
  Entity* arm = barrier::Pivot(root, "Arm", Vector3(-1.0f, 1.35f, 0));
  barrier::AddAll(arm, {Box(Vector3(1.25f, 0.22f, 0.22f), Vector3(0.625f, 0, 0)),
                        Box(Vector3(1.25f, 0.22f, 0.22f), Vector3(-0.625f, 0, 0))});
  auto* wind = arm->Add<RotateSpeed>();
  wind->M_Rotate = GamEnum::RotateType::Z;
  wind->waitTime = 0.3f;
  // 360 one way, 360 back, then 90 slowing to half speed (30 x 4 x 3/4): it ends upright.
  wind->rotateDatas = {{6, 0.4f, 60, false}, {6, 0.4f, -60, false}, {4, 0, 30, true}};
  props::Keg(root, Vector3(1.2f, 0, -0.7f));
}
}  // namespace

Entity* BuildFairBarrier(const std::string& name, int variant) {
  static const barrier::Build kFamily[] = {Wheel, Revolving, RollingDrum, Turntable, Jaws, WindUp};
  return barrier::OfFamily(kFamily, name, variant, false);
}

}  // namespace content
