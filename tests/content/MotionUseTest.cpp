// Where every level-object motion and shot reaction is used: for each class, the shipped templates
// that carry it and the levels of the level table, the rally lists and the arena that place them.
// A class on no template, or on fewer than ten levels and no rally list or arena, fails. The
// listing is printed (and kept as test properties). Then every moving template is placed and
// watched: what carries a motion moves.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/templates/ArenaTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/Resource.h"
#include "shooting/levels/AnimationMananger.h"
#include "shooting/levels/BezierCurve.h"
#include "shooting/levels/BounceMananager.h"
#include "shooting/levels/BounceRotate.h"
#include "shooting/levels/Broken.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/ConeRotate.h"
#include "shooting/levels/InstantiationObjMananger.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/JumpMove.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/Move.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/ObjectRoll.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ObjectStandUp.h"
#include "shooting/levels/ObjectStretchCommand.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/PathMoverRotate.h"
#include "shooting/levels/PathRoll.h"
#include "shooting/levels/PhysicsDiaup.h"
#include "shooting/levels/PvpShotDotSen.h"
#include "shooting/levels/QuintupleRotation.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/RotateBow.h"
#include "shooting/levels/RotateMove.h"
#include "shooting/levels/RotateOne.h"
#include "shooting/levels/RotateSpeed.h"
#include "shooting/levels/SetObjsOutline.h"
#include "shooting/levels/ShakeCrack.h"
#include "shooting/levels/ShootingDestroyObj.h"
#include "shooting/levels/ShootingFollow.h"
#include "shooting/levels/ShotAction.h"
#include "shooting/levels/ShotBroken.h"
#include "shooting/levels/ShotEventAniBasic.h"
#include "shooting/levels/ShotExplode.h"
#include "shooting/levels/SwingBox.h"
#include "shooting/levels/TargetAnimaTion.h"
#include "shooting/levels/TargetSwing.h"
#include "shooting/levels/TwennScale.h"
#include "shooting/levels/VerticalSwitch.h"
#include "shooting/levels/WaveMoveScript.h"
#include "shooting/levels/XiGuaShotBroken.h"

namespace {

using engine::Entity;

// A class by its exact type (a subclass is listed apart), found anywhere under a template,
// hidden parts (a spawner's originals) included.
struct Class {
  std::string name;
  std::function<bool(const Entity&)> on;
};

template <class T>
Class Of(const char* name) {
  return {name, [](const Entity& e) {
            for (const T* c : e.GetAllInChildren<T>(true))
              if (typeid(*c) == typeid(T)) return true;
            return false;
          }};
}

// Every motion of the level objects, their scene helpers and the shot reactions with their parts.
std::vector<Class> Classes() {
  return {
      Of<ObjectRotate>("ObjectRotate"),
      Of<WaveMoveScript>("WaveMoveScript"),
      Of<RotateMove>("RotateMove"),
      Of<RotateSpeed>("RotateSpeed"),
      Of<RotateAangle>("RotateAangle"),
      Of<ConeRotate>("ConeRotate"),
      Of<BounceRotate>("BounceRotate"),
      Of<BounceMananager>("BounceMananager"),
      Of<::Rotate>("Rotate"),
      Of<RotateBow>("RotateBow"),
      Of<QuintupleRotation>("QuintupleRotation"),
      Of<ObjectRoll>("ObjectRoll"),
      Of<BezierCurve>("BezierCurve"),
      Of<PathRoll>("PathRoll"),
      Of<PathMoverRotate>("PathMoverRotate"),
      Of<ItemThrow>("ItemThrow"),
      Of<ObjectSwing>("ObjectSwing"),
      Of<VerticalSwitch>("VerticalSwitch"),
      Of<ObjectStandUp>("ObjectStandUp"),
      Of<MoveJump>("MoveJump"),
      Of<TwennScale>("TwennScale"),
      Of<BulleyeRoll>("BulleyeRoll"),
      Of<InstantiationObjMananger>("InstantiationObjMananger"),
      Of<JumpMove>("JumpMove"),
      Of<Move>("Move"),
      Of<SetObjsOutline>("SetObjsOutline"),
      Of<AnimationMananger>("AnimationMananger"),
      Of<ShootingDestroyObj>("ShootingDestroyObj"),
      Of<SwingBox>("SwingBox"),
      Of<ObjectStretchCommand>("ObjectStretchCommand"),
      Of<ShootingFollow>("ShootingFollow"),
      Of<ShotBroken>("ShotBroken"),
      Of<XiGuaShotBroken>("XiGuaShotBroken"),
      Of<ShotExplode>("ShotExplode"),
      Of<PhysicsDiaup>("PhysicsDiaup"),
      Of<TargetAnimaTion>("TargetAnimaTion"),
      Of<ShotEventAniBasic>("ShotEventAniBasic"),
      Of<PvpShotDotSen>("PvpShotDotSen"),
      Of<Broken>("Broken"),
      Of<TargetSwing>("TargetSwing"),
      Of<RotateOne>("RotateOne"),
      Of<ShakeCrack>("ShakeCrack"),
      Of<ShotAction>("ShotAction"),
  };
}

std::string Join(const std::vector<std::string>& items, size_t most) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < most; ++i) out += (i ? ", " : "") + items[i];
  if (items.size() > most) out += ", ...";
  return out;
}

class MotionUse : public ::testing::Test {
 protected:
  void SetUp() override {
    content::RegisterShootingTemplates();
    content::RegisterArenaTemplates();
    Entity* e = Entity::Create("Resource");
    e->SetActive(false);
    lists = e->Add<Resource>();
    content::FillResourceLists(*lists);
    for (const std::string& path : content::ResourceListPaths())
      if (const Entity* t = engine::Templates::Get(path)) byName[t->name()] = t;
  }
  engine::Runtime rt;
  Resource* lists = nullptr;
  // The shooting templates by the names the level table and the rally lists use.
  std::map<std::string, const Entity*> byName;
};

TEST_F(MotionUse, EveryMotionAndReactionIsOnTemplatesThatLevelsOrTheRallyPlace) {
  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  const Entity* arena = engine::Templates::Get(content::kArenaTargetTemplate);
  ASSERT_NE(arena, nullptr);
  std::ostringstream listing;
  for (const Class& c : Classes()) {
    std::vector<std::string> templates;
    std::set<std::string> names;
    for (const auto& [name, t] : byName)
      if (c.on(*t)) {
        templates.push_back(name);
        names.insert(name);
      }
    const bool inArena = c.on(*arena);
    if (inArena) templates.push_back(arena->name());
    std::vector<std::string> levels;
    for (const auto& level : table->listLevelDatas) {
      bool uses = false;
      for (const auto& wave : level.waveDatas)
        uses = uses || names.count(wave.BarrierName) || (wave.isBoss && names.count(wave.BossTargetName));
      if (uses) levels.push_back(std::to_string(level.Level));
    }
    std::vector<std::string> rally;
    const std::pair<const char*, const Resource::Names*> kinds[] = {
        {"easy", &lists->EasyBarrierNames}, {"hard", &lists->RallyBarrierNames}, {"gems", &lists->DiamondBarrierNames}};
    for (const auto& [kind, list] : kinds)
      if (list->has_value())
        for (const std::string& name : **list)
          if (names.count(name)) {
            rally.push_back(kind);
            break;
          }
    const std::string line = Join(templates, 6) + " | " + std::to_string(levels.size()) + " levels (" +
                             Join(levels, 8) + ") | rally: " + (rally.empty() ? "-" : Join(rally, 3)) +
                             (inArena ? " | arena" : "");
    listing << c.name << ": " << line << "\n";
    RecordProperty(c.name, line);
    EXPECT_FALSE(templates.empty()) << c.name << " is on no template";
    EXPECT_TRUE(levels.size() >= 10 || !rally.empty() || inArena)
        << c.name << " is on " << levels.size() << " levels and on no rally list";
  }
  std::cout << listing.str();
}

// Placed and left to run, every moving-family template moves: each part that carries a motion
// is watched, and at least one of them leaves its pose within four seconds (or, for a spawner,
// copies come and go).
TEST_F(MotionUse, EveryMovingTemplateMovesWhenPlaced) {
  struct Family {
    const char* folder;
    std::vector<std::string> names;
  };
  const std::vector<Family> families = {{content::kSwingFolder, content::SwingBarrierNames()},
                                        {content::kPathFolder, content::PathBarrierNames()},
                                        {content::kFairFolder, content::FairBarrierNames()},
                                        {content::kPickUpFolder, content::PickUpNames()},
                                        {content::kBossTargetFolder, content::MovingBossTargetNames()}};
  struct Pose {
    engine::Vector3 position, euler, scale;
    bool operator==(const Pose& o) const { return position == o.position && euler == o.euler && scale == o.scale; }
  };
  auto pose = [](const engine::Transform& t) { return Pose{t.position(), t.eulerAngles(), t.lossyScale()}; };
  std::vector<Entity*> placed;
  std::vector<std::vector<std::pair<engine::Ref<engine::Transform>, Pose>>> watched;
  std::vector<size_t> counts;
  for (const Family& f : families)
    for (const std::string& name : f.names) {
      Entity* copy = engine::Clone(*engine::Templates::Get(std::string(f.folder) + "/" + name));
      copy->transform().SetPosition(engine::Vector3(10.0f * static_cast<float>(placed.size()), 0, 0));
      placed.push_back(copy);
      std::vector<std::pair<engine::Ref<engine::Transform>, Pose>> parts;
      for (engine::Transform* t : copy->GetAllInChildren<engine::Transform>())
        if (t->entity().Get<TweenStateBasic>() || t->entity().Get<RotateBow>() ||
            t->entity().Get<QuintupleRotation>() || t->entity().Get<ObjectRoll>())
          parts.emplace_back(t, pose(*t));
      EXPECT_FALSE(parts.empty()) << name;
      watched.push_back(std::move(parts));
      counts.push_back(copy->GetAllInChildren<engine::Transform>(true).size());
    }
  // Looked at every half second: a cycle may be back where it began at any one moment.
  std::vector<bool> moved(placed.size(), false);
  for (int f = 1; f <= 200; ++f) {
    rt.Step(0.02f);
    if (f % 25) continue;
    for (size_t i = 0; i < placed.size(); ++i) {
      moved[i] = moved[i] || placed[i]->GetAllInChildren<engine::Transform>(true).size() != counts[i];
      for (const auto& [part, before] : watched[i])
        moved[i] = moved[i] || !part || !(pose(*part) == before);  // a part that went (a courier) moved too
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_TRUE(moved[i]) << placed[i]->name();
}

}  // namespace
