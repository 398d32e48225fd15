#include "content/templates/ArenaTemplates.h"

#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/models/ModelKit.h"
#include "content/templates/BarrierKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/physics/ColliderBox.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/levels/WaveLoader_Arena.h"

namespace content {

namespace {
using engine::Vector3;

constexpr const char* kArenaWaveTemplate = "LevelPrefeb/Wave/ArenaLevelBasic";
constexpr const char* kArenaBarrierName = "ArenaBarrier";

// Lane L's two points: across the range at depth kLaneZ[L], each farther lane a little higher.
constexpr float kLaneZ[] = {11, 16, 21};
constexpr float kLaneY[] = {0, 0.5f, 1.0f};
constexpr float kLaneHalfWidth = 3.2f;
// The pop-up: lying back, then standing in a quarter second.
constexpr float kLyingAngle = -90, kStandSeconds = 0.25f;
// The target template's disc: its centre's height and its width.
constexpr float kDiscHeight = 1.2f, kDiscWidth = 1.0f, kDiscFront = 0.1f;
constexpr int kRings = 5;
constexpr float kRingGap = 0.02f;

// The slab gliding across the range between the first two lanes, at the eye's height.
constexpr float kBarrierZ = 13.5f, kBarrierHeight = 1.5f, kBarrierTravel = 3.0f, kGlideSeconds = 2.5f;

engine::Entity* PopUpCopy(const std::string& name) {
  engine::Entity* copy = BuildPlainTarget(name, kDiscHeight);
  auto* popUp = copy->Add<RotateAangle>();
  popUp->StartAngle = Vector3(kLyingAngle, 0, 0);
  popUp->Angle = 0;
  popUp->Time = kStandSeconds;
  popUp->RotateType = GamEnum::RotateType::X;
  // The scoring rings in front of the disc, the centre's "5" nearest the player: the arena ray
  // scores by the nearest one it meets.
  for (int ring = 1; ring <= kRings; ++ring) {
    engine::Entity* zone = models::Holder(copy, std::to_string(ring),
                                          Vector3(0, kDiscHeight, -kDiscFront - kRingGap * static_cast<float>(ring)));
    zone->SetTag(std::to_string(ring));
    const float side = kDiscWidth * static_cast<float>(kRings + 1 - ring) / static_cast<float>(kRings);
    zone->Add<engine::physics::ColliderBox>()->SetSize(Vector3(side, side, 0.01f));
    zone->Get<engine::physics::ColliderBox>()->SetTrigger(true);
  }
  return copy;
}
}  // namespace

void RegisterArenaTemplates() {
  engine::Templates::Register(kArenaTargetTemplate, [] {
    engine::Entity* target = PopUpCopy("ArenaTarget");
    // The gold centre ring marks the arena target.
    models::Part(target, "Ring", models::Shape::Cylinder, Hex(palette::kGold), Vector3(0, kDiscHeight, -0.1f),
                 Vector3(0.22f, 0.02f, 0.22f))
        ->transform()
        .SetLocalEulerAngles(Vector3(90, 0, 0));
    return target;
  });
  engine::Templates::Register(WaveLoader_Arena::kBombPath, [] {
    engine::Entity* bomb = PopUpCopy("BombTarget");
    // A dark disc (its first renderer, which a bomb that times out hides) with a red fuse on top.
    if (auto* disc = bomb->GetInChildren<engine::MeshRenderer>(true))
      disc->SetSharedMaterial(models::FlatMaterial(Hex(palette::kNight)));
    models::Part(bomb, "Fuse", models::Shape::Sphere, Hex(palette::kRed), Vector3(0, 1.8f, 0),
                 Vector3(0.22f, 0.22f, 0.22f));
    return bomb;
  });
  engine::Templates::Register(kArenaWaveTemplate, [] {
    engine::Entity* root = engine::Entity::Create("LevelBasic");
    auto* level = root->Add<Level>();
    // The target hangs on the lane point itself: its slide ends on the lane's other point.
    level->Target = &models::Holder(root, "Target", Vector3(0, 0, 0))->transform();
    level->Barrier = &models::Holder(root, "Barrier", Vector3(0, 0, 0))->transform();
    return root;
  });
}

void PlaceArenaLanes(LoadWave& loader) {
  engine::Entity* lanes = engine::Entity::Create("ArenaLanes");
  for (int lane = 0; lane < WaveLoader_Arena::kLanes; ++lane)
    for (float side : {-1.0f, 1.0f}) {
      engine::Entity* point = models::Holder(lanes, "Lane" + std::to_string(lane) + (side < 0 ? "L" : "R"),
                                             Vector3(side * kLaneHalfWidth, kLaneY[lane], kLaneZ[lane]));
      loader.BornPos.emplace_back(&point->transform());
    }
  loader.TargetPrefab = engine::Templates::Get(kArenaTargetTemplate);
  loader.PrepabWave = engine::Templates::Get(kArenaWaveTemplate);
  PlaceArenaBarrier();
}

void PlaceArenaBarrier() {
  // A shot that meets it costs nothing in the arena: the screen pops it, flashes it and slows its
  // glide for a moment.
  engine::Entity* root = engine::Entity::Create(kArenaBarrierName);
  root->transform().SetPosition(Vector3(-kBarrierTravel, 0, kBarrierZ));
  barrier::SolidMetal(root, "Slab", Vector3(1.0f, 0.8f, 0.2f), Vector3(0, kBarrierHeight, 0));
  auto* glide = root->Add<TweenStateBasic>();
  glide->m_Tween = engine::tween::MoveAxis(root->transform(), engine::tween::Axis::X, kBarrierTravel, kGlideSeconds)
                       .Loop(-1, engine::LoopType::Yoyo);
}

}  // namespace content
