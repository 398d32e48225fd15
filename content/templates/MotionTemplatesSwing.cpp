// The swing family: each barrier closes the line of fire (x 0, about 1.27 m up where the barrier
// stands) for part of a cycle the player can read, and opens it for the rest.
#include "content/templates/BarrierKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/MotionTemplatesProps.h"
#include "engine/core/Transform.h"
#include "shooting/levels/BounceMananager.h"
#include "shooting/levels/BounceRotate.h"
#include "shooting/levels/ConeRotate.h"
#include "shooting/levels/ObjectStandUp.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/RotateMove.h"
#include "shooting/levels/VerticalSwitch.h"

namespace content {

namespace {
using barrier::Box;
using engine::Entity;
using engine::Vector3;
using GamEnum::RotateType;

// A weight on a rod under a beam, swinging ±35° through the line.
void Pendulum(Entity* root) {
  barrier::Gantry(root, 1.6f, 3.1f, 0.2f, Vector3(3.5f, 0.3f, 0.3f), 3.2f);
  Entity* pivot = barrier::Pivot(root, "Pendulum", Vector3(0, 3.0f, 0));
  barrier::AddAll(pivot, {Box(Vector3(0.12f, 1.1f, 0.12f), Vector3(0, -0.55f, 0)),
                          Box(Vector3(0.7f, 0.7f, 0.5f), Vector3(0, -1.7f, 0))});
  auto* swing = pivot->Add<ObjectSwing>();
  swing->M_Rotate = RotateType::Z;
  swing->SwingAngle = 35;
  swing->SwingPeriod = 1.2f;
  swing->Ease = engine::Easing::InOutSine;
  props::FlipCards(root, Vector3(1.25f, 0, -0.8f));
}

// A paddle hinged at its foot: upright it closes the line; it flips flat to a random side, rests,
// and comes back up.
void Flipper(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(1.7f, 0.25f, 0.5f), Vector3(0, 0.125f, 0))});
  Entity* flap = barrier::Pivot(root, "Flap", Vector3(0, 0.25f, 0));
  barrier::Add(flap, Box(Vector3(1.0f, 1.5f, 0.2f), Vector3(0, 0.75f, 0)));
  auto* flip = flap->Add<VerticalSwitch>();
  flip->M_Rotate = RotateType::Z;
  flip->SwingAngle = 80;
  flip->SwingPeriod = 0.45f;
  flip->DeayTime = 1.3f;
  props::Keg(root, Vector3(-1.2f, 0, -0.7f));
}

// A wall lying flat behind its hinge that, every other try or so, stands up for a while.
void StandUp(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(0.7f), Vector3(-1.5f, 0.35f, 0)), Box(Vector3(0.7f), Vector3(1.5f, 0.35f, 0))});
  Entity* hinge = barrier::Pivot(root, "Wall", Vector3(0, 0, 0.3f), Vector3(80, 0, 0));
  barrier::Add(hinge, Box(Vector3(1.6f, 1.7f, 0.2f), Vector3(0, 0.85f, 0)));
  auto* stand = hinge->Add<ObjectStandUp>();
  stand->stand = ObjectStandUp::StandDirection::X;
  stand->standAngle = 0;
  stand->waitTime = 0.7f;
  stand->DelayTime = 1.1f;
  stand->ResetTime = 0.6f;
  props::Melon(root, Vector3(-1.5f, 0.7f, 0));
}

// Two doors on side hinges, one behind the other, resting open; the conductor slams them shut
// in turn and they swing open again.
void SlamDoors(Entity* root) {
  barrier::Gantry(root, 1.35f, 2.2f, 0, Vector3(3.0f, 0.3f, 0.3f), 2.35f);
  auto* conductor = root->Add<BounceMananager>();
  conductor->BounceperiodTime = 1.5f;
  conductor->tweens.clear();
  for (int d = 0; d < 2; ++d) {
    const float side = d == 0 ? -1.0f : 1.0f;
    Entity* hinge = barrier::Pivot(root, "Door", Vector3(0.6f * side, 0, 0.35f * side));
    barrier::Add(hinge, Box(Vector3(1.2f, 1.9f, 0.12f), Vector3(-0.6f * side, 0.95f, 0)));
    auto* door = hinge->Add<BounceRotate>();
    door->M_Rotate = RotateType::Y;
    door->minangle = 85;  // open, edge-on: the front one toward the player, the back one away
    door->maxangle = 0;   // shut
    door->Rotate = door->minangle;
    door->BounceTime = 0.45f;
    conductor->tweens.emplace_back(door);
  }
  props::ScoreBoard(root, Vector3(0, 2.75f, -0.05f));
}

// A paddle on an axle across the lane, tumbling round it under a slight tilt: it closes the line
// when it stands in front of or behind the axle, and opens it above and below.
void Tumbler(Entity* root) {
  barrier::AddAll(root, barrier::Posts(1.35f, 1.5f, 0));
  Entity* axle = barrier::Pivot(root, "Tumbler", Vector3(0, barrier::kLineOfFire, 0));
  barrier::AddAll(axle, {Box(Vector3(1.3f, 0.9f, 0.14f), Vector3(0, 0, -0.55f)),
                         Box(Vector3(0.14f, 0.14f, 0.6f), Vector3(-0.72f, 0, -0.27f)),
                         Box(Vector3(0.14f, 0.14f, 0.6f), Vector3(0.72f, 0, -0.27f)),
                         Box(Vector3(0.5f, 0.16f, 0.16f), Vector3(-0.95f, 0, 0)),
                         Box(Vector3(0.5f, 0.16f, 0.16f), Vector3(0.95f, 0, 0))});
  auto* cone = axle->Add<ConeRotate>();
  cone->ExcursionAngle = 8;
  cone->RoatatePeriod = 3.2f;
}

// A boom on a post that lifts, holds, drops across the lane and holds again, by its script.
void BoomGate(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(0.35f, 1.5f, 0.35f), Vector3(-1.45f, 0.75f, 0.2f)),
                         Box(Vector3(0.25f, 1.15f, 0.25f), Vector3(1.45f, 0.575f, 0.2f))});
  Entity* boom = barrier::Pivot(root, "Boom", Vector3(-1.45f, 1.3f, 0));
  barrier::Add(boom, Box(Vector3(2.9f, 0.22f, 0.22f), Vector3(1.45f, 0, 0)));
  auto* script = boom->Add<RotateMove>();
  script->M_Rotate = RotateType::Z;
  script->Ease = engine::Easing::InOutSine;
  script->waitTime = 0.4f;
  script->Ro = 0;
  script->rotateDatas = {{80, 0.7f, 1.3f}, {0, 0.7f, 0.9f}};
}
}  // namespace

Entity* BuildSwingBarrier(const std::string& name, int variant) {
  static const barrier::Build kFamily[] = {Pendulum, Flipper, StandUp, SlamDoors, Tumbler, BoomGate};
  return barrier::OfFamily(kFamily, name, variant, false);
}

}  // namespace content
