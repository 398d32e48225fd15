// The motions the barrier templates carry: every barrier the level table names is checked for a
// motion that can run, the families keep their designed mix, and a placed barrier moves.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "shooting/levels/LevelTable.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/QuintupleRotation.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/RotateBow.h"
#include "shooting/levels/WaveMoveScript.h"

namespace {

using engine::Entity;

enum class Kind { Still, Turn, Slide, Spin, Other };

Kind KindOf(const Entity& barrier) {
  if (barrier.Get<ObjectRotate>()) return Kind::Turn;
  if (barrier.Get<WaveMoveScript>()) return Kind::Slide;
  if (!barrier.GetAllInChildren<::Rotate>().empty()) return Kind::Spin;
  // The moving families: their motions turn, move or scale a part below the root.
  if (!barrier.GetAllInChildren<TweenStateBasic>(true).empty() || !barrier.GetAllInChildren<RotateBow>().empty() ||
      !barrier.GetAllInChildren<QuintupleRotation>().empty())
    return Kind::Other;
  return Kind::Still;
}

// Whatever moves can move: a turn with an angle and a length, a slide between two set points.
void ExpectRunnable(const Entity& barrier) {
  if (const ObjectRotate* r = barrier.Get<ObjectRotate>()) {
    EXPECT_NE(r->RoatateAngle, 0.0f) << barrier.name();
    EXPECT_GT(r->RotateTime, 0.0f) << barrier.name();
  }
  if (const WaveMoveScript* m = barrier.Get<WaveMoveScript>()) {
    ASSERT_EQ(m->movePos.size(), 2u) << barrier.name();
    for (const auto& w : m->movePos) {
      ASSERT_TRUE(w.pos) << barrier.name();
      EXPECT_GT(w.moveTime, 0.0f) << barrier.name();
    }
    EXPECT_NE(m->movePos[0].pos->localPosition(), m->movePos[1].pos->localPosition()) << barrier.name();
  }
}

class MotionTemplates : public ::testing::Test {
 protected:
  void SetUp() override { content::RegisterShootingTemplates(); }
  engine::Runtime rt;
};

TEST_F(MotionTemplates, EachFamilyHasItsMixOfMotions) {
  struct Family {
    const char* folder;
    std::vector<std::string> names;
    std::map<Kind, int> mix;
  };
  const std::vector<Family> families = {
      {content::kEasy1Folder, content::Easy1BarrierNames(), {{Kind::Still, 3}, {Kind::Turn, 3}, {Kind::Slide, 3}}},
      {content::kEasy2Folder, content::Easy2BarrierNames(), {{Kind::Turn, 5}, {Kind::Slide, 5}}},
      {content::kCubeFolder, content::CubeBarrierNames(), {{Kind::Turn, 4}, {Kind::Slide, 4}}},
      {content::kNotCubeFolder, content::FrameBarrierNames(), {{Kind::Turn, 8}}},
      {content::kRallyFolder, content::RallyBarrierNames(), {{Kind::Turn, 7}, {Kind::Slide, 3}}},
      {content::kDiamondFolder, content::DiamondBarrierNames(), {{Kind::Spin, 4}}},
  };
  for (const Family& f : families) {
    std::map<Kind, int> mix;
    for (const std::string& name : f.names) {
      Entity* t = engine::Templates::Get(std::string(f.folder) + "/" + name);
      ASSERT_NE(t, nullptr) << name;
      ++mix[KindOf(*t)];
      ExpectRunnable(*t);
    }
    EXPECT_EQ(mix, f.mix) << f.folder;
  }
  // The two full turns of the cube family go opposite ways.
  const Entity* a = engine::Templates::Get(std::string(content::kCubeFolder) + "/Barrier_Cube_01");
  const Entity* b = engine::Templates::Get(std::string(content::kCubeFolder) + "/Barrier_Cube_02");
  EXPECT_EQ(a->Get<ObjectRotate>()->AngelBeiShu, 1);
  EXPECT_EQ(b->Get<ObjectRotate>()->AngelBeiShu, -1);
}

// Every barrier the shipped level table names, found the way the table's loader finds it.
TEST_F(MotionTemplates, MostBarriersOfTheLevelTableMove) {
  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  std::map<std::string, const Entity*> byName;
  for (const char* folder : {content::kEasy1Folder, content::kEasy2Folder, content::kCubeFolder,
                             content::kNotCubeFolder, content::kDiamondFolder, content::kSwingFolder,
                             content::kPathFolder, content::kFairFolder, content::kPickUpFolder})
    for (const std::string& path : engine::Templates::PathsIn(folder)) {
      const Entity* t = engine::Templates::Get(path);
      byName[t->name()] = t;
    }
  int waves = 0, moving = 0;
  for (const auto& level : table->listLevelDatas)
    for (const auto& wave : level.waveDatas) {
      if (wave.BarrierName.empty()) continue;
      auto it = byName.find(wave.BarrierName);
      ASSERT_NE(it, byName.end()) << wave.BarrierName;
      ++waves;
      moving += KindOf(*it->second) != Kind::Still;
    }
  EXPECT_GT(waves, 2000);
  EXPECT_GT(moving, waves * 9 / 10);
}

// Placed in a scene, a turning barrier turns and a sliding one slides, each on its own.
TEST_F(MotionTemplates, PlacedBarriersMove) {
  Entity* holder = Entity::Create("Barrier");
  Entity* turning = engine::Clone(*engine::Templates::Get(std::string(content::kEasy2Folder) + "/Barrier_Easy2_01"),
                                  &holder->transform());
  Entity* sliding = engine::Clone(*engine::Templates::Get(std::string(content::kEasy2Folder) + "/Barrier_Easy2_02"),
                                  &holder->transform());
  Entity* still = engine::Clone(*engine::Templates::Get(std::string(content::kEasy1Folder) + "/Barrier_Easy1_01"),
                                &holder->transform());
  for (int f = 0; f < 50; ++f) rt.Step(0.02f);  // 1 s
  EXPECT_GT(turning->transform().localEulerAngles().y, 1.0f);
  EXPECT_NE(sliding->transform().localPosition().x, 0.0f);
  EXPECT_EQ(still->transform().localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(still->transform().localEulerAngles(), engine::Vector3(0, 0, 0));
  // The slide jumped to its first point, then heads for the other.
  const float x1 = sliding->transform().localPosition().x;
  for (int f = 0; f < 50; ++f) rt.Step(0.02f);
  EXPECT_GT(sliding->transform().localPosition().x, x1);
}

}  // namespace
