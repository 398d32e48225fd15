/*
 * Sets up the game's globals, a runtime and a stock of templates, so that a test can build waves
 * and step through them without a real scene. The constructor does the common part; a test then
 * adds its barriers, sets the level table and calls MakeLoader(), in that order, because the
 * loader works from what is registered by then. After that NextWave() moves the run on, Frames()
 * lets time pass and Wave() looks at the result. Templates, resource dictionaries and managers are
 * shared by the whole process, so the destructor resets the game's globals again.
 */
#pragma once

// A shooting scene's wave builder on a bare runtime: small templates of a track segment, a wave
// object, targets and barriers registered with the resource registry, a configuration and a
// level table set by hand.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/levels/WaveMoveScript.h"

namespace track_test {

// A fixed frame length keeps runs repeatable: Frames(60) is one second.
inline constexpr float kFrame = 1.0f / 60.0f;

// A wave of a level table row.
inline Class::waveData Row(int id, const std::string& target, const std::string& barrier, bool boss = false,
                           const std::string& bossName = "", float speed = 1.0f) {
  Class::waveData w;
  w.wave = id;
  w.TargteName = target;
  w.BarrierName = barrier;
  w.isBoss = boss;
  w.BossTargetName = bossName;
  w.MaxHP = 2;
  w.speed = speed;
  return w;
}

// Keep one alive at a time: both the constructor and the destructor reset the game's globals, so a
// second world would wipe the state that the first one points to.
class World {
 public:
  World() {
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    engine::physics::Install(rt);
    engine::tween::Install(rt);
    // Fetched after the reset, so that the pointer belongs to the fresh state; the same goes for
    // the resource registry below.
    gm = GameManager::Instance();
    gm->LevelType = GamEnum::eLevelType::Normal;
    Configuration c;
    c.DefaultTargetName = "Target";
    c.DeafultTargetCount = 1;
    c.EasyRallyCount = 10;
    c.RallySpeedRiseRate = 0.1f;
    c.RallySpeedRiseInterval = 5;
    c.MaxRallySpeed = 1.5f;
    gm->Config = c;
    resources = ResourceMananger::Instance();
    engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
    Template("Segment", [] {
      engine::Entity* e = engine::Entity::Create("Segment");
      engine::Entity::Create("Road", &e->transform());
      return e;
    });
    Template("Wave", [] {
      engine::Entity* e = engine::Entity::Create("Wave");
      auto* level = e->Add<Level>();
      // Target and Barrier point to children of the wave's own entity, 4 - 1.5 = 2.5 apart along
      // z.
      level->Target = &engine::Entity::Create("Target", &e->transform())->transform();
      level->Target->SetLocalPosition(engine::Vector3(0, 0, 4));
      level->Barrier = &engine::Entity::Create("Barrier", &e->transform())->transform();
      level->Barrier->SetLocalPosition(engine::Vector3(0, 0, 1.5f));
      return e;
    });
    // This has to follow the assignment of `resources`, because AddTarget() writes into its
    // dictionary. "Target" must be among the names, as the configuration above makes it the
    // default target.
    for (const char* name : {"Target", "Target1", "Target2", "BossTarget_01"}) AddTarget(name);
  }
  ~World() {
    // A test may have quit the runtime itself. Quitting comes before the reset, so the shutdown
    // runs while the globals are still in place.
    if (!rt.quitting()) rt.Quit();
    GameGlobals::ResetAll();
  }
  // A copy would quit and reset a second time, over pointers it shares with the first.
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  engine::Entity* Template(const std::string& name, engine::Templates::Builder builder) {
    // The registry keeps the builder after this call returns, so builders must capture by value,
    // as AddTarget() and AddBarrier() do; a reference to their arguments would dangle.
    engine::Templates::Register("Test/" + name, std::move(builder));
    return engine::Templates::Get("Test/" + name);
  }

  // A target: the root breakable, under it a dense disc that cuts into pieces.
  void AddTarget(const std::string& name) {
    engine::Entity* t = Template(name, [name] {
      engine::Entity* root = engine::Entity::Create(name);
      root->Add<BreakableItem>();
      engine::Entity* disc = engine::Entity::Create("Disc", &root->transform());
      // The disc sits away from the root's origin, so the two positions cannot stand in for each
      // other.
      disc->transform().SetLocalPosition(engine::Vector3(0.5f, 1.2f, 0.3f));
      auto mesh = engine::Primitives::Sphere(3);
      disc->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
      disc->Add<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Flat"));
      disc->Add<engine::physics::ColliderMesh>()->SetMesh(*mesh);
      // The cutting tool is on the disc while the breakable is on the root; a barrier piece
      // carries both itself.
      disc->Add<ShatterTool>();
      return root;
    });
    // The key is the plain name, without the "Test/" that the template registry uses.
    resources->TargetPrefabDic[name] = t;
  }

  // A barrier of boxes tagged "Barrier", diamonds tagged "Diamond" and, when `moveTime` is over
  // 0, a mover with two waypoints of that time and a rotator of twice that time.
  engine::Entity* AddBarrier(const std::string& name, int boxes = 1, int diamonds = 0, float moveTime = 0) {
    engine::Entity* b = Template(name, [name, boxes, diamonds, moveTime] {
      engine::Entity* root = engine::Entity::Create(name);
      auto piece = [root](const char* tag, float x) {
        engine::Entity* e = engine::Entity::Create(tag, &root->transform());
        e->SetTag(tag);
        // Boxes take x = 0, 1, 2 and so on, diamonds -1, -2 and so on, so no two pieces share a
        // place: two of each stand at 0, 1, -1 and -2.
        e->transform().SetLocalPosition(engine::Vector3(x, 1, 0));
        auto mesh = engine::Primitives::Cube(4);
        e->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
        e->Add<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Flat"));
        e->Add<engine::physics::ColliderBox>();
        e->Add<BreakableItem>();
        e->Add<ShatterTool>();
      };
      for (int i = 0; i < boxes; ++i) piece("Barrier", static_cast<float>(i));
      for (int i = 0; i < diamonds; ++i) piece("Diamond", -1.0f - static_cast<float>(i));
      if (moveTime > 0) {
        // One turn lasts as long as both waypoints together: a moveTime of 0.5 gives a turn of 1 s
        // and two moves of 0.5 s.
        root->Add<ObjectRotate>()->RotateTime = moveTime * 2;
        auto* mover = root->Add<WaveMoveScript>();
        for (float x : {-1.0f, 1.0f}) {
          engine::Entity* point = engine::Entity::Create("Point", &root->transform());
          point->transform().SetLocalPosition(engine::Vector3(x, 0, 0));
          WaveMoveScript::moveData d;
          d.pos = &point->transform();
          d.moveTime = moveTime;
          mover->movePos.push_back(d);
        }
      }
      return root;
    });
    resources->BarrierPrefabDic[name] = b;
    return b;
  }

  // The table holds this one level, and a second call replaces it. The saved level number is set
  // to match, so that the level in play is the one in the table.
  void SetLevel(std::vector<Class::waveData> waves, int number = 1) {
    Class::ListLevelData level;
    level.Level = number;
    level.sceneIndex = 4;
    level.waveDatas = std::move(waves);
    Class::LevelData table;
    table.listLevelDatas.push_back(level);
    gm->LevelData = table;
    SaveDataCom::Instance().shootingLevel = number;
  }

  // The scene's wave builder, made as a scene makes it: fields first, then created.
  LoadWave& MakeLoader() {
    engine::Entity* e = engine::Entity::Create("LoadWave");
    // While the entity is inactive, the loader's creation is held back. Added to an active entity,
    // it would be created with both prefab fields still unset.
    e->SetActive(false);
    loadWave = e->Add<LoadWave>();
    loadWave->PrepabWave = engine::Templates::Get("Test/Wave");
    loadWave->ScenePrefab = engine::Templates::Get("Test/Segment");
    e->SetActive(true);
    return *loadWave;
  }

  // Opens the next wave and activates it, as a target's death does; the activation builds one
  // more wave.
  void NextWave() {
    // Call this after MakeLoader(), and keep the order: the movement is stopped, then the wave is
    // opened, then activated.
    WaveMananger::Get()->OnStopMove(0);
    WaveMananger::Get()->OpenWave(0);
    WaveMananger::Get()->ActiveWave(0);
  }

  LevelBasic* Wave(int id) const {
    const Wave_Instance& line = WaveMananger::Get()->wave_Instances.at(0);
    auto it = line.WaveObjDic.find(id);
    return it == line.WaveObjDic.end() ? nullptr : it->second.Get();
  }

  void Frames(int n) { rt.StepFrames(n, kFrame); }

  // The runtime is the first member, so it exists before the constructor's body runs and outlives
  // the destructor's body. The pointers below do not own what they point to.
  engine::Runtime rt;
  GameManager* gm = nullptr;
  ResourceMananger* resources = nullptr;
  LoadWave* loadWave = nullptr;
};

}  // namespace track_test
