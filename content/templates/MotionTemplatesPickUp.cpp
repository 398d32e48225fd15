// Gem waves on the move: every gem a shot can take while it rises, circles, hops or swings. No
// piece of these costs a hit point.
#include "content/models/ModelKit.h"
#include "content/templates/BarrierKit.h"
#include "content/templates/MotionTemplates.h"
#include "engine/core/Transform.h"
#include "shooting/levels/ConeRotate.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/RotateBow.h"
#include "shooting/levels/TwennScale.h"

namespace content {

namespace {
using barrier::GemAt;
using engine::Entity;
using engine::Vector3;
using models::Shape;

// Three gems carried up by balloons, each starting after its own short wait; at the top a
// balloon is back at the road and rises again.
void Balloons(Entity* root) {
  static const unsigned kSkins[] = {0xFF4D4D, 0xFFC200, 0x35C959};
  for (int b = 0; b < 3; ++b) {
    // The name marks it a balloon: it rises instead of being tossed.
    Entity* balloon = barrier::Pivot(root, "气球", Vector3(-1.2f + 1.2f * static_cast<float>(b), 0.4f, 0));
    barrier::Add(balloon, GemAt(Vector3(0)));
    models::Part(balloon, "String", Shape::Cylinder, Hex(0xE9EBEF), Vector3(0, 0.6f, 0), Vector3(0.02f, 0.3f, 0.02f));
    models::Part(balloon, "Skin", Shape::Sphere, Hex(kSkins[b]), Vector3(0, 1.15f, 0), Vector3(0.5f, 0.6f, 0.5f));
    auto* rise = balloon->Add<ItemThrow>();
    rise->dir = ItemThrow::ThrowDirection::Y;
    rise->MoveDis = 2.0f;
    rise->TotalTime = 3.2f;
  }
}

// Four gems circling a pole on a turning ring.
void Carousel(Entity* root) {
  models::Part(root, "Pole", Shape::Cylinder, Hex(0xFFC200), Vector3(0, 1.3f, 0.6f), Vector3(0.08f, 1.3f, 0.08f));
  Entity* ring = barrier::Pivot(root, "Ring", Vector3(0, 0, 0.6f));
  for (int g = 0; g < 4; ++g) {
    const float a = 1.5708f * static_cast<float>(g);
    barrier::Add(ring,
                 GemAt(Vector3(1.1f * std::cos(a), 1.1f + 0.35f * static_cast<float>(g % 2), 1.1f * std::sin(a))));
  }
  ring->Add<RotateBow>()->speed = 50;
}

// Three gems hopping each to its beat, the middle one also swelling and shrinking.
void Popcorn(Entity* root) {
  for (int g = 0; g < 3; ++g) {
    Entity* hopper = barrier::Pivot(root, "Hopper", Vector3(-1.1f + 1.1f * static_cast<float>(g), 0.6f, 0));
    Entity* gem = barrier::Add(hopper, GemAt(Vector3(0)));
    auto* hop = hopper->Add<MoveJump>();
    hop->RotateType = GamEnum::RotateType::Y;
    hop->Jumpheight = 1.1f;
    hop->stopTime = 0.6f + 0.2f * static_cast<float>(g);
    hop->WaitTime = 0.35f * static_cast<float>(g);
    if (g != 1) continue;
    auto* pulse = gem->transform().parent()->entity().Add<TwennScale>();
    pulse->Scale = Vector3(1.35f);
    pulse->Time = 0.6f;
    pulse->loopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
    pulse->Ease = engine::Easing::InOutSine;
  }
}

// A gem swinging under a gantry, and a cartridge riding a tilted wheel beside it.
void SwingAndWheel(Entity* root) {
  models::Part(root, "Gantry", Shape::Cube, Hex(0x6B6F7A), Vector3(-0.6f, 2.8f, 0.3f), Vector3(1.6f, 0.15f, 0.15f));
  Entity* pendulum = barrier::Pivot(root, "Pendulum", Vector3(-0.6f, 2.8f, 0));
  models::Part(pendulum, "Rod", Shape::Cylinder, Hex(0xE9EBEF), Vector3(0, -0.7f, 0), Vector3(0.03f, 0.7f, 0.03f));
  barrier::Add(pendulum, GemAt(Vector3(0, -1.6f, 0)));
  auto* swing = pendulum->Add<ObjectSwing>();
  swing->M_Rotate = GamEnum::RotateType::Z;
  swing->SwingAngle = 30;
  swing->SwingPeriod = 1.0f;
  swing->Ease = engine::Easing::InOutSine;
  Entity* wheel = barrier::Pivot(root, "Wheel", Vector3(1.2f, 1.3f, 0));
  barrier::Add(wheel, barrier::CartridgeAt(Vector3(0, 0.6f, 0)));
  barrier::Add(wheel, GemAt(Vector3(0, -0.6f, 0)));
  auto* wobble = wheel->Add<ConeRotate>();
  wobble->ExcursionAngle = 10;
  wobble->RoatatePeriod = 3.0f;
}
}  // namespace

Entity* BuildPickUp(const std::string& name, int variant) {
  static const barrier::Build kFamily[] = {Balloons, Carousel, Popcorn, SwingAndWheel};
  return barrier::OfFamily(kFamily, name, variant, true);
}

}  // namespace content
