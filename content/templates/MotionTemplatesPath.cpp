// The path family: blocks that travel across the lane along curves and waypoints, couriers sent
// out by a spawner, and crates that are tossed or hop into the line of fire (x 0, about 1.27 m
// up) and out of it again.
#include <cmath>

#include "content/models/ModelKit.h"
#include "content/templates/BarrierKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/MotionTemplatesProps.h"
#include "engine/core/Transform.h"
#include "shooting/levels/BezierCurve.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/JumpMove.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/PathMoverRotate.h"
#include "shooting/levels/PathRoll.h"

namespace content {

namespace {
using barrier::Box;
using engine::Entity;
using engine::Vector3;

engine::Transform* Dot(Entity* parent, const Vector3& at) {
  return &models::Holder(parent, "MoveDot", at)->transform();
}

// A block that runs along an S-shaped curve across the lane and back, between two posts.
void Curve(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(0.25f, 1.4f, 0.25f), Vector3(-2.15f, 0.7f, 0.3f)),
                         Box(Vector3(0.25f, 1.4f, 0.25f), Vector3(2.15f, 0.7f, 0.3f))});
  Entity* runner = barrier::Pivot(root, "Runner", Vector3(-1.9f, barrier::kLineOfFire, 0));
  barrier::Add(runner, Box(Vector3(0.6f), Vector3(0)));
  auto* curve = runner->Add<BezierCurve>();
  // Up over the line on the left, down under it on the right: the curve crosses x 0 at the line.
  static const float kLift[BezierCurve::kControlPoints] = {0, 0.55f, 0.55f, 0, 0, -0.55f, -0.55f, 0};
  for (int i = 0; i < BezierCurve::kControlPoints; ++i)
    curve->moveTran.emplace_back(
        &models::Holder(root, "CurvePoint",
                        Vector3(-1.9f + 3.8f * static_cast<float>(i) / 7, barrier::kLineOfFire + kLift[i], 0))
             ->transform());
  curve->moveTime = 2.6f;
  curve->Ease = engine::Easing::InOutSine;
  curve->m_LoopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  curve->moveTarget = &runner->transform();
  curve->Sample();
}

// A slab that patrols three points; it turns edge-on at the middle one, so the line is open while
// it stands there and as it goes on, and closed as it comes back facing the player.
void Patrol(Entity* root) {
  barrier::AddAll(root, barrier::Posts(2.1f, 1.0f, 0.3f));
  Entity* slab = barrier::Pivot(root, "Patrol", Vector3(-1.2f, barrier::kLineOfFire, 0));
  barrier::Add(slab, Box(Vector3(1.2f, 0.9f, 0.18f), Vector3(0)));
  auto* patrol = slab->Add<PathMoverRotate>();
  patrol->RotateType = GamEnum::RotateType::Y;
  patrol->MovePeriod = -1;
  for (auto [x, turn] : {std::pair(-1.2f, 0.0f), std::pair(0.0f, 90.0f), std::pair(1.2f, 0.0f)}) {
    WaveMoveScript::moveData w;
    w.pos = Dot(root, Vector3(x, barrier::kLineOfFire, 0));
    w.moveTime = 0.9f;
    w.Rotate = turn;
    w.RotateTime = 0.35f;
    w.Ease = engine::Easing::InOutSine;
    patrol->movePos.push_back(w);
  }
}

// Two huts at the sides of the lane; every 3 s the left one sends out a courier that crosses to
// the right one with a stop and a turn on the way, and is gone there.
void Couriers(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(0.8f, 1.8f, 0.9f), Vector3(-2.0f, 0.9f, 0)),
                         Box(Vector3(0.8f, 1.8f, 0.9f), Vector3(2.0f, 0.9f, 0))});
  auto* spawner = root->Add<BulleyeRoll>();
  spawner->InstacneTime = 3;
  spawner->InsTanceType = GamEnum::InsTanceType::RandomOne;
  for (int kind = 0; kind < 2; ++kind) {
    Entity* courier =
        barrier::SolidMetal(root, kind ? "Courier" : "Van", kind ? Vector3(0.55f) : Vector3(0.7f, 0.45f, 0.5f),
                            Vector3(-2.0f, barrier::kLineOfFire, 0));
    auto* path = courier->Add<PathRoll>();
    path->movePos = {{Dot(root, Vector3(-0.9f, barrier::kLineOfFire, 0)), 0.15f, 0.3f, 90, 0.6f},
                     {Dot(root, Vector3(0.9f, barrier::kLineOfFire, 0)), 0.15f, 0.3f, 90, 0.9f},
                     {Dot(root, Vector3(2.0f, barrier::kLineOfFire, 0)), 0, 0, 0, 0.6f}};
    courier->SetActive(false);
    spawner->target.emplace_back(courier);
  }
  // The right hut's aerial: it carries a point tween that nothing shows.
  Entity* aerial = models::Part(root, "Aerial", models::Shape::Cylinder, Hex(0x6B6F7A), Vector3(2.0f, 2.1f, 0),
                                Vector3(0.04f, 0.3f, 0.04f));
  auto* jump = aerial->Add<JumpMove>();
  jump->MovePos = {{Dot(root, Vector3(2.0f, 2.3f, 0)), 1.0f, engine::Easing::InOutSine, 0, 0}};
  props::Bottles(root, Vector3(-1.3f, 0, -0.9f));
}

// A crate tossed up from a pad through the line, and a second one beside it on its own beat.
void Tosser(Entity* root) {
  barrier::AddAll(root, {Box(Vector3(1.2f, 0.25f, 1.0f), Vector3(0, 0.125f, 0))});
  struct Toss {
    float x, height, wait;
  };
  for (const Toss& t : {Toss{0, 0.9f, 1.0f}, Toss{-1.2f, 1.4f, 0.5f}}) {
    Entity* crate = barrier::Pivot(root, "Crate", Vector3(t.x, 0.6f, 0));
    barrier::Add(crate, Box(Vector3(0.7f), Vector3(0)));
    auto* toss = crate->Add<ItemThrow>();
    toss->dir = ItemThrow::ThrowDirection::Y;
    toss->MoveDis = t.height;
    toss->TotalTime = 1.3f;
    toss->WaitTime = t.wait;
  }
  props::Sign(root, Vector3(1.3f, 0, -0.8f));
}

// A crate that rests on the road under the line and hops up into it, and a smaller one on the
// kerb hopping to its own beat.
void Hopper(Entity* root) {
  struct Hop {
    float x, size, height, rest, wait;
  };
  for (const Hop& h : {Hop{0, 0.8f, 0.95f, 0.9f, 0.4f}, Hop{1.4f, 0.55f, 0.5f, 1.3f, 0.9f}}) {
    Entity* crate = barrier::Pivot(root, "Hopper", Vector3(h.x, h.size * 0.5f, 0));
    barrier::Add(crate, Box(Vector3(h.size), Vector3(0)));
    auto* hop = crate->Add<MoveJump>();
    hop->RotateType = GamEnum::RotateType::Y;
    hop->Jumpheight = h.height;
    hop->stopTime = h.rest;
    hop->WaitTime = h.wait;
  }
  props::Crate(root, Vector3(-1.3f, 0, -0.7f));
}
}  // namespace

Entity* BuildPathBarrier(const std::string& name, int variant) {
  static const barrier::Build kFamily[] = {Curve, Patrol, Couriers, Tosser, Hopper};
  return barrier::OfFamily(kFamily, name, variant, false);
}

}  // namespace content
