// The content the levels name: every target, boss, barrier, diamond and track of the shipped level
// table, the rally lists and the scene table resolves to a template; everything that breaks is
// dense and cuts into closed pieces; the barriers come in many shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/scenes/ShootingScenes.h"
#include "content/templates/ArenaTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/Resource.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveDataAwared.h"
#include "tests/ExpectFaults.h"
#include "tests/engine/mesh/MeshChecks.h"

namespace {

using engine::Entity;

class LevelContent : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    content::RegisterShootingTemplates();
    Entity* e = Entity::Create("Resource");
    e->SetActive(false);
    content::FillResourceLists(*e->Add<Resource>());
    e->SetActive(true);
    registry = ResourceMananger::Instance();
    std::string text, error;
    ASSERT_TRUE(TableAsset::Text("Config/Config", text, error) && Configuration::FromJson(text, config, error))
        << error;
  }

  // Every template the shipped data names, by the name the data uses, looked up the way the
  // loaders look it up; `misses` collects names that find nothing.
  std::map<std::string, Entity*> Named(std::vector<std::string>& misses) {
    std::map<std::string, Entity*> out;
    auto note = [&](const std::string& name, Entity* found) {
      if (found)
        out[name] = found;
      else
        misses.push_back(name);
    };
    const auto table = GetWaveDataJsonToObject();
    EXPECT_TRUE(table.has_value());
    if (table)
      for (const auto& level : table->listLevelDatas)
        for (const auto& wave : level.waveDatas) {
          if (!wave.BarrierName.empty()) note(wave.BarrierName, registry->GetBarrierPrefab(wave.BarrierName));
          if (wave.isBoss) note(wave.BossTargetName, registry->GetTargetPrefab(wave.BossTargetName));
          if (!wave.TargteName.empty()) note(wave.TargteName, registry->GetTargetPrefab(wave.TargteName));
        }
    const Resource* lists = engine::FindFirst<Resource>();
    for (const auto* list : {&lists->EasyBarrierNames, &lists->RallyBarrierNames, &lists->DiamondBarrierNames}) {
      EXPECT_TRUE(list->has_value() && !(*list)->empty()) << "every rally list is filled";
      if (list->has_value())
        for (const std::string& name : **list) note(name, registry->GetBarrierPrefab(name));
    }
    for (int n = 0; n < config.DeafultTargetCount; ++n) {
      const std::string name = config.DefaultTargetName + (n == 0 ? "" : std::to_string(n));
      note(name, registry->GetTargetPrefab(name));
    }
    note(config.DiamondEnvName, registry->GetEnvironmentPrefab(config.DiamondEnvName));
    for (const content::ShootingSceneRow& row : content::ShootingSceneRows())
      note(row.environment, registry->GetEnvironmentPrefab(row.environment));
    return out;
  }

  engine::Runtime rt;
  ResourceMananger* registry = nullptr;
  Configuration config;
};

TEST_F(LevelContent, EveryNameOfTheLevelTableTheRallyListsAndTheScenesResolves) {
  engine::LogCapture log;
  std::vector<std::string> misses;
  const auto named = Named(misses);
  std::string missing;
  for (const std::string& name : misses) missing += " " + name;
  EXPECT_EQ(missing, "");
  // Every kind is there: targets, bosses, the barrier families, diamonds and tracks.
  for (const char* name :
       {"Target", "Target2", "BossTarget_03", "BossTarget_06", "Barrier_Easy1_09", "Barrier_Easy2_10",
        "Barrier_Cube_08", "Barrier_Frame_08", "Barrier_Rally_10", "Barrier_Swing_06", "Barrier_Path_05",
        "Barrier_Fair_06", "Diamond_04", "PickUp_04", "Env_Diamond"})
    EXPECT_TRUE(named.count(name)) << name;
  // A rally scene's track is found by its name in the registry.
  for (int n = 0; n < config.RallyMapCount; ++n) {
    const std::string scene = "SimpleMain" + std::to_string(config.RallyMap + n);
    const auto& rows = content::ShootingSceneRows();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Name() == scene; });
    ASSERT_NE(row, rows.end()) << scene;
    EXPECT_TRUE(named.count(row->environment)) << scene;
  }
  EXPECT_EQ(log.CountErrors(), 0u);
}

// Breakable pieces have hundreds of vertices (the cutter drops pieces of 40 or fewer), and the
// pre-cut a wave gives them leaves closed pieces that keep the breakable's tag.
TEST_F(LevelContent, EverythingThatBreaksIsDenseAndCutsIntoClosedPieces) {
  std::vector<std::string> misses;
  int breakables = 0;
  for (const auto& [name, prefab] : Named(misses)) {
    Entity* copy = engine::Clone(*prefab);
    for (ShatterTool* tool : copy->GetAllInChildren<ShatterTool>(true)) {
      SCOPED_TRACE(name + "/" + tool->entity().Path());
      ++breakables;
      const auto* filter = tool->entity().Get<engine::MeshFilter>();
      ASSERT_NE(filter, nullptr);
      EXPECT_GE(filter->sharedMesh()->vertices().size(), 300u);
      EXPECT_EQ(meshtest::ClosedFault(engine::mesh::FromRenderMesh(*filter->sharedMesh())), "") << "whole";
      const engine::MeshRenderer* renderer = tool->entity().Get<engine::MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      EXPECT_NE(tool->entity().GetInParents<BreakableItem>(), nullptr) << "something remembers the break";
      EXPECT_NE(tool->entity().Get<engine::physics::Collider>(), nullptr) << "a shot can find it";
      tool->Shatter(renderer->bounds().center);
      int pieces = 0;
      for (const auto& ref : tool->allSmallObjs) {
        const Entity* piece = ref.Get();
        if (!piece) continue;
        ++pieces;
        EXPECT_EQ(piece->tag(), tool->entity().tag());
        const auto data = engine::mesh::FromRenderMesh(*piece->Get<engine::MeshFilter>()->sharedMesh());
        EXPECT_EQ(meshtest::ClosedFault(data), "")
            << "piece " << piece->name() << ", " << data.vertices.size() << " vertices";
        EXPECT_GT(engine::mesh::SignedVolume(data), 0) << "piece " << piece->name() << " faces out";
      }
      EXPECT_GE(pieces, 2) << "a break shows pieces";
    }
    engine::DestroyNow(copy);
  }
  EXPECT_GT(breakables, 45);
}

// Tags decide what a shot and a break do: a gem pays a diamond, a cartridge a super-gun charge,
// and breaking one piece leaves its neighbours hittable.
TEST_F(LevelContent, PickUpsPayAndBreakAlone) {
  struct Case {
    const char* barrier;
    const char* tag;
    int diamonds, bullets;
  };
  const Case cases[] = {{"Diamond_03", "Diamond", 1, 0}, {"Barrier_Frame_03", "Bullet", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.barrier);
    Entity* barrier = engine::Clone(*registry->GetBarrierPrefab(c.barrier));
    std::vector<ShatterTool*> tagged;
    for (ShatterTool* tool : barrier->GetAllInChildren<ShatterTool>(true))
      if (tool->entity().CompareTag(c.tag)) tagged.push_back(tool);
    ASSERT_FALSE(tagged.empty());
    ShatterTool* first = tagged.front();
    first->Shatter(first->entity().Get<engine::MeshRenderer>()->bounds().center);
    GameManager* manager = GameManager::Instance();
    const int bullets = SaveDataCom::Instance().ShootingBullet, diamonds = manager->WaveDataAwared.Diamond;
    first->entity().GetInParents<BreakableItem>()->Break();
    EXPECT_EQ(SaveDataCom::Instance().ShootingBullet - bullets, c.bullets);
    EXPECT_EQ(manager->WaveDataAwared.Diamond - diamonds, c.diamonds);
    EXPECT_FALSE(first->entity().Get<engine::physics::Collider>()->enabled());
    for (ShatterTool* other : barrier->GetAllInChildren<ShatterTool>(true)) {
      if (other == first) continue;
      EXPECT_TRUE(other->entity().Get<engine::physics::Collider>()->enabled());
    }
    engine::DestroyNow(barrier);
  }
}

// Every target and boss the levels place scores double at its bullseye only: a ray through the
// disc's centre crosses the "Double" zone on its way to the disc; the aim (the eye's level, 1.5
// over the road) meets the disc above or below its centre rings, and so does a ray half a radius
// off the centre; a broken target has no zone left. The arena's pop-ups score by their own rings.
TEST_F(LevelContent, EveryLevelTargetScoresDoubleAtItsBullseyeOnly) {
  std::vector<std::string> misses;
  int targets = 0;
  auto tagsOn = [](const engine::Vector3& from) {
    std::vector<std::string> tags;
    for (const auto& hit : engine::physics::Physics::RayAll(engine::Ray(from, engine::Vector3(0, 0, 1)), 50))
      tags.push_back(hit.tag);
    return tags;
  };
  for (const auto& [name, prefab] : Named(misses)) {
    if (!prefab->Get<BossTarget>()) continue;
    SCOPED_TRACE(name);
    ++targets;
    Entity* copy = engine::Clone(*prefab);
    copy->transform().SetPosition(engine::Vector3(0, 0, 10));
    const std::string tag = copy->tag();
    const auto* disc = copy->transform().Child("Disc");
    ASSERT_NE(disc, nullptr);
    const engine::Vector3 centre(0, disc->position().y, 0);
    EXPECT_EQ(tagsOn(centre), (std::vector<std::string>{"Double", tag})) << "the bullseye, in front of the disc";
    EXPECT_EQ(tagsOn(engine::Vector3(0, 1.5f, 0)), (std::vector<std::string>{tag})) << "the aim of a still target";
    const float radius = disc->entity().Get<engine::MeshRenderer>()->bounds().size().x * 0.5f;
    // The third ring from the centre: still the disc, no longer the bullseye.
    for (const engine::Vector3 off : {engine::Vector3(0, 0.5f, 0), engine::Vector3(-0.5f, 0, 0)})
      EXPECT_EQ(tagsOn(centre + off * radius), (std::vector<std::string>{tag})) << "off the bullseye";
    copy->Get<BreakableItem>()->Break();
    EXPECT_TRUE(tagsOn(centre).empty()) << "a broken target has no zone left";
    engine::DestroyNow(copy);
  }
  EXPECT_GE(targets, 6);
  content::RegisterArenaTemplates();
  Entity* arena = engine::Templates::Get(content::kArenaTargetTemplate);
  ASSERT_NE(arena, nullptr);
  for (const auto* c : arena->GetAllInChildren<engine::physics::Collider>(true)) EXPECT_NE(c->entity().tag(), "Double");
}

// The barriers the level table names, told apart as a player sees them: the size of what they
// draw and how many vertices they have.
TEST_F(LevelContent, TheLevelBarriersComeInManyShapes) {
  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  std::set<std::string> names;
  for (const auto& level : table->listLevelDatas)
    for (const auto& wave : level.waveDatas)
      if (!wave.BarrierName.empty()) names.insert(wave.BarrierName);
  // The plain families' 39 and the moving families' 21.
  EXPECT_EQ(names.size(), 60u);
  std::set<std::tuple<int, int, int, size_t>> shapes;
  for (const std::string& name : names) {
    Entity* copy = engine::Clone(*registry->GetBarrierPrefab(name));
    engine::Vector3 low(1e9f), high(-1e9f);
    size_t vertices = 0;
    for (engine::MeshRenderer* r : copy->GetAllInChildren<engine::MeshRenderer>(true)) {
      low = glm::min(low, r->bounds().min());
      high = glm::max(high, r->bounds().max());
      vertices += r->entity().Get<engine::MeshFilter>()->sharedMesh()->vertices().size();
    }
    // Sizes to the decimetre.
    const engine::Vector3 size = (high - low) * 10.0f;
    shapes.insert({static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                   static_cast<int>(std::lround(size.z)), vertices});
    engine::DestroyNow(copy);
  }
  EXPECT_GE(shapes.size(), 10u);
}

}  // namespace
