// The arena loader on a bare runtime: three lanes of two waves each at the start, each on its
// lane's two points, the bomb share, the pop-up's slide times by arena level, a lane advancing on
// its own, and a lane's oldest wave retired with its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/WaveLoader_Arena.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/TrackWorld.h"

namespace {

using engine::Vector3;

// Runs the arena's wave loader in a small track world and checks what it builds, registers and
// retires. The fixture sets the level type, registers the target templates and lays out the lane
// points; MakeArena then fills a LoadWave and switches it on, and the opening waves are read back
// without a frame being stepped. Advance drives one lane through the shared WaveMananger. The
// tests compare two records of the same waves: the loader's list for each lane and the registry's
// lines.
class ArenaLoaderTest : public ::testing::Test {
 protected:
  ArenaLoaderTest() {
    w.gm->LevelType = GamEnum::eLevelType::Arena;
    target = PopUp("ArenaTarget", "Test/ArenaTarget");
    PopUp("BombTarget", WaveLoader_Arena::kBombPath);
    lanes = engine::Entity::Create("Lanes");
    // Points are stored lane by lane, so lane n owns entries 2n and 2n + 1: lane 2 has points 4
    // and 5, at x -3 and 3 and z 20. MakeArena hands them over in this order.
    for (int lane = 0; lane < 3; ++lane)
      for (float x : {-3.0f, 3.0f}) {
        engine::Entity* p = engine::Entity::Create("P", &lanes->transform());
        p->transform().SetPosition(Vector3(x, 0, 10.0f + 5.0f * static_cast<float>(lane)));
        points.push_back(&p->transform());
      }
  }

  // A target that pops up: the track world's target with the pop-up rotator on its root.
  engine::Entity* PopUp(const std::string& name, const std::string& path) {
    engine::Templates::Register(path, [name] {
      engine::Entity* root = engine::Entity::Create(name);
      root->Add<BreakableItem>();
      engine::Entity* disc = engine::Entity::Create("Disc", &root->transform());
      auto mesh = engine::Primitives::Sphere(3);
      disc->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
      disc->Add<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Flat"));
      disc->Add<engine::physics::ColliderMesh>()->SetMesh(*mesh);
      disc->Add<ShatterTool>();
      root->Add<RotateAangle>()->Time = 0.1f;
      return root;
    });
    return engine::Templates::Get(path);
  }

  LoadWave& MakeArena(bool withTarget = true, bool withPoints = true) {
    engine::Entity* e = engine::Entity::Create("LoadWave");
    // Held inactive until its fields are filled, since the first waves are built on activation and
    // need the target and the points by then.
    e->SetActive(false);
    LoadWave* lw = e->Add<LoadWave>();
    lw->PrepabWave = engine::Templates::Get("Test/Wave");
    if (withTarget) lw->TargetPrefab = target;
    if (withPoints)
      for (engine::Transform* p : points) lw->BornPos.emplace_back(p);
    e->SetActive(true);
    return *lw;
  }

  // Precondition: the level type was Arena when the LoadWave was switched on, as the result of the
  // cast is used directly.
  static WaveLoader_Arena& Loader(LoadWave& lw) { return *dynamic_cast<WaveLoader_Arena*>(lw.Loader()); }

  // Every built wave of every lane, as the lane keeps it.
  static std::vector<LevelBasic*> Waves(LoadWave& lw, int lane) {
    std::vector<LevelBasic*> out;
    auto& lanes = Loader(lw)._DicLineWaveIndex;
    // A lane with no entry gives an empty list; find keeps the question from adding that lane to
    // the loader's map.
    if (auto it = lanes.find(lane); it != lanes.end())
      for (const auto& wave : it->second.levelBasics) out.push_back(wave.Get());
    return out;
  }

  // Opens and activates a lane's next wave, as a kill there does.
  static void Advance(int lane) {
    // The order matters: opening makes the next wave current, and activating it sends the request
    // that the loader answers with one new wave. Each call therefore builds one wave on this lane.
    WaveMananger::Get()->OnStopMove(lane);
    WaveMananger::Get()->OpenWave(lane);
    WaveMananger::Get()->ActiveWave(lane);
  }

  track_test::World w;
  engine::Entity* target = nullptr;
  engine::Entity* lanes = nullptr;
  std::vector<engine::Transform*> points;
};

TEST_F(ArenaLoaderTest, TheStartBuildsTwoWavesOnEachLaneOnItsOwnPoints) {
  LoadWave& lw = MakeArena();
  ASSERT_NE(dynamic_cast<WaveLoader_Arena*>(lw.Loader()), nullptr) << "the arena's own loader";
  EXPECT_TRUE(lw.scenelist.empty()) << "no track segments";
  const WaveMananger* registry = WaveMananger::Get();
  EXPECT_EQ(registry->wave_Instances.size(), 3u);
  for (int lane = 0; lane < 3; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    ASSERT_EQ(Waves(lw, lane).size(), 2u);
    const auto& line = registry->wave_Instances.at(lane);
    EXPECT_EQ(line.WaveObjDic.size(), 2u);
    EXPECT_TRUE(line.WaveObjDic.count(1) && line.WaveObjDic.count(2));
    const std::set<engine::Transform*> own = {points[2 * lane], points[2 * lane + 1]};
    for (LevelBasic* wave : Waves(lw, lane)) {
      EXPECT_EQ(wave->LineInArena, lane);
      EXPECT_TRUE(own.count(wave->transform().parent())) << "hung on one of its lane's points";
      ASSERT_NE(wave->ShootTarget.Get(), nullptr);
      auto* popUp = wave->ShootTarget->entity().Get<RotateAangle>();
      ASSERT_NE(popUp, nullptr);
      EXPECT_TRUE(popUp->isTargetMove);
      EXPECT_FLOAT_EQ(popUp->waitTime, 0.3f);
      EXPECT_TRUE(own.count(popUp->TargetMoveTo.Get()));
      EXPECT_NE(popUp->TargetMoveTo.Get(), wave->transform().parent()) << "it slides to the lane's other point";
      EXPECT_FLOAT_EQ(wave->ShootTarget->maxBlood, 1);
      EXPECT_EQ(wave->BarrierObj.Get(), nullptr);
    }
  }
}

TEST_F(ArenaLoaderTest, SlideTimesShortenWithTheArenaLevelAndBombsOutliveTheirSlide) {
  struct Case {
    int arenaLevel;
    float min, max;
  };
  // Level 10 divides both ends of the level 0 range by 1.5: 1.9 becomes about 1.27 and 3.0 becomes
  // 2.0.
  for (const Case& c : {Case{0, 1.9f, 3.0f}, Case{10, 1.9f / 1.5f, 2.0f}}) {
    SCOPED_TRACE("arena level " + std::to_string(c.arenaLevel));
    SaveDataCom::Instance().ArenaLevel = c.arenaLevel;
    // The registry keeps the first wave given under an id, so the previous case's waves must go
    // before a new loader counts from 1 again.
    WaveMananger::Get()->Clear();
    LoadWave& lw = MakeArena();
    int bombs = 0, built = 0;
    for (int n = 0; n < 200; ++n) {
      Advance(n % 3);
      for (int lane = 0; lane < 3; ++lane) {
        const LevelBasic* wave = Waves(lw, lane).back();
        const BossTarget* t = wave->ShootTarget.Get();
        const auto* popUp = t->entity().Get<RotateAangle>();
        EXPECT_GE(popUp->MoveTime, c.min - 1e-4f);
        EXPECT_LE(popUp->MoveTime, c.max + 1e-4f);
        // Only the lane just advanced has a new wave at its back. Counting the other two would
        // count the same bombs again; this way built ends at 200.
        if (lane == n % 3) {
          ++built;
          if (t->isBomb) {
            ++bombs;
            // A slide of 1.9 s gives a DestroyTime of 2.5 s.
            EXPECT_FLOAT_EQ(t->DestroyTime, popUp->MoveTime + 0.6f);
            EXPECT_EQ(t->entity().name().rfind("BombTarget", 0), 0u) << "built from the bomb template";
          }
        }
      }
    }
    // Two draws in ten are bombs: over 200 waves, between 10 % and 30 % for any seed worth having.
    EXPECT_GT(bombs, built / 10);
    // With 200 built, the bounds mean more than 20 and fewer than 60 bombs, around an expected 40.
    EXPECT_LT(bombs, built * 3 / 10);
    engine::DestroyNow(&lw.entity());
  }
}

TEST_F(ArenaLoaderTest, ALaneAdvancesAloneAndRetiresItsOldestWaveWithItsTarget) {
  LoadWave& lw = MakeArena();
  const std::vector<LevelBasic*> first = Waves(lw, 1);
  // Taken before the advances, while the first wave still holds its target. Both pointers stay
  // readable afterwards because retiring switches the objects off and does not destroy them.
  BossTarget* firstTarget = first[0]->ShootTarget.Get();
  Advance(1);
  Advance(1);
  EXPECT_EQ(Waves(lw, 0).size(), 2u) << "the other lanes build nothing";
  EXPECT_EQ(Waves(lw, 2).size(), 2u);
  // Two waves at the start and two more make four, less the one retired by the fourth. The first
  // advance retires nothing.
  ASSERT_EQ(Waves(lw, 1).size(), 3u);
  EXPECT_EQ(Loader(lw)._DicLineWaveIndex.at(1).wave, 4) << "the lane's counter: waves 3 and 4 built";
  EXPECT_EQ(Waves(lw, 1)[0], first[1]) << "the fourth wave retired the lane's first";
  EXPECT_FALSE(first[0]->entity().activeSelf()) << "back in the pool";
  EXPECT_FALSE(firstTarget->entity().activeSelf()) << "with its target";
  const auto& line = WaveMananger::Get()->wave_Instances.at(1);
  EXPECT_TRUE(line.WaveObjDic.count(3) && line.WaveObjDic.count(4));
  EXPECT_EQ(WaveMananger::Get()->wave_Instances.at(0).WaveObjDic.size(), 2u);
}

TEST_F(ArenaLoaderTest, WithoutTheArenaTargetOrTheLanePointsNothingIsBuilt) {
  const ExpectFaults declared{"arena: no lane points for lane 0", "arena: no lane points for lane 1",
                              "arena: no lane points for lane 2"};
  for (const bool withTarget : {false, true}) {
    SCOPED_TRACE(withTarget ? "no lane points" : "no arena target");
    WaveMananger::Get()->Clear();
    // The two flags are opposites, so each pass lacks just one thing: first the target, then the
    // points.
    LoadWave& lw = MakeArena(withTarget, !withTarget);
    EXPECT_TRUE(WaveMananger::Get()->wave_Instances.empty());
    EXPECT_TRUE(Loader(lw)._DicLineWaveIndex.empty());
    engine::DestroyNow(&lw.entity());
  }
}

// The two members kept from an earlier arena that nothing calls: the delayed build waits 0.3 s of
// game time before adding its lane's wave, and the rally speed is the rally loader's.
TEST_F(ArenaLoaderTest, TheDelayedBuildWaitsAndTheRallySpeedIsTheRallys) {
  const PartialWorldFaults partialWorld;  // its player looks for gun folders no provider lists
  LoadWave& lw = MakeArena();
  ASSERT_EQ(Waves(lw, 1).size(), 2u);
  WaveLoader_Arena& loader = Loader(lw);
  lw.StartRoutine([&loader] { return loader.DelayInstanceWave(1); });
  // 0.25 s falls short of the 0.3 s delay; the next 0.1 s brings the total to 0.35 s.
  w.rt.StepSeconds(0.25f);
  EXPECT_EQ(Waves(lw, 1).size(), 2u) << "not before 0.3 s";
  w.rt.StepSeconds(0.1f);
  EXPECT_EQ(Waves(lw, 1).size(), 3u);
  EXPECT_EQ(Waves(lw, 0).size(), 2u) << "only its own lane";

  // Whole-number division makes the steps: wave 7 gives 7 / 5 = 1 and speed 1.1, wave 12 gives
  // 1.2, and wave 40 would give 1.8 but is held at 1.5.
  for (const int wave : {0, 7, 12, 40}) {
    SCOPED_TRACE("rally wave " + std::to_string(wave));
    w.gm->RallyWave = wave;
    // 1 + 0.1 x (wave / 5), at most 1.5.
    EXPECT_FLOAT_EQ(WaveLoader_Arena::GetRallySpeed(), std::min(1.5f, 1 + 0.1f * static_cast<float>(wave / 5)));
  }
}

}  // namespace
