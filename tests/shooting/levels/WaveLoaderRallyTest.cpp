// The rally loader: barrier kinds and speeds by the wave counter, diamond waves, and the
// fallback when a barrier list is empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/Configuration.h"
#include "shooting/levels/LevelBarrierRenderCollection.h"
#include "shooting/levels/WaveLoader_Rally.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/TrackWorld.h"

namespace {

using Kind = GamEnum::eBarrierTpInRally;

// Checks which barrier the rally loader picks, how fast it moves and which diamonds show. The
// fixture registers barriers whose name prefix tells their kind and whose known move time can be
// turned back into a speed, so a built wave can be judged from outside the loader. The tests reach
// the rules in three ways: playing waves through the registry, setting the counter by hand, and
// calling InstanceWave directly. The shared counter RallyWave holds the number of the next wave to
// build, so it is set before the loader is made.
class Rally : public ::testing::Test {
 protected:
  void SetUp() override {
    w.gm->LevelType = GamEnum::eLevelType::Rally;
    w.gm->RallyWave = 1;
    // Every barrier moves on two waypoints of 3 s, so a wave's speed shows as 3 / time.
    for (const char* name : {"Easy_A", "Easy_B", "Hard_A", "Hard_B", "Hard_C"}) w.AddBarrier(name, 1, 0, 3.0f);
    w.AddBarrier("Gems", 0, 4, 3.0f);
    w.resources->_EasyBarrierNames = std::vector<std::string>{"Easy_A", "Easy_B"};
    w.resources->_RallyBarrierNames = std::vector<std::string>{"Hard_A", "Hard_B", "Hard_C"};
    w.resources->_RepeatCount = 2;
    w.resources->_DiamondBarrierNames = std::vector<std::string>{"Gems"};
    // The rally's segment is the registry's environment of the scene segment's name.
    w.resources->EnvironmentPrefabDic["Segment"] = engine::Templates::Get("Test/Segment");
  }

  // Compares the start of the name only, so a suffix on a built object does no harm. A name that
  // begins with neither Easy nor Hard counts as a diamond, which a new barrier name has to
  // respect.
  static Kind KindOfBarrier(const std::string& name) {
    if (name.rfind("Easy", 0) == 0) return Kind::Easy;
    if (name.rfind("Hard", 0) == 0) return Kind::Hard;
    return Kind::Diamond;
  }

  track_test::World w;
};

// What the counter asks for, by wave number.
struct Expected {
  int from, to;
  Kind kind;
};
// Both ends of a row are included, and the rows must join without a gap, because a wave that falls
// in no row is not checked. Each block of 20 ends with two diamond waves.
const Expected kKinds[] = {{1, 9, Kind::Easy},      {10, 18, Kind::Hard}, {19, 20, Kind::Diamond}, {21, 38, Kind::Hard},
                           {39, 40, Kind::Diamond}, {41, 58, Kind::Hard}, {59, 60, Kind::Diamond}};
struct Speed {
  int from, to;
  float speed;
};
// The speed is 1 plus 0.1 for each full five waves, up to 1.5: wave 23 has four full fives and
// gets 1.4, and from wave 25 on it stays level.
const Speed kSpeeds[] = {{1, 4, 1.0f}, {5, 9, 1.1f}, {10, 14, 1.2f}, {15, 19, 1.3f}, {20, 24, 1.4f}, {25, 60, 1.5f}};

TEST_F(Rally, KindsAndSpeedsOverTheFirstSixtyWaves) {
  LoadWave& lw = w.MakeLoader();
  ASSERT_NE(dynamic_cast<WaveLoader_Rally*>(lw.Loader()), nullptr);
  EXPECT_EQ(w.gm->RallyWave, 5) << "four waves at the start";
  // Each wave as it stands when built (pooled objects are reused later).
  std::map<int, std::pair<Kind, float>> seen;
  std::map<int, bool> hasTarget;
  // Divides the 3 s the barrier was registered with by the time it was given: 2.5 s on wave 12
  // reads as speed 1.2. A failed ASSERT leaves only this lambda, not the test, so the number of
  // waves seen is checked after the loop.
  auto note = [&](int id) {
    LevelBasic* wave = w.Wave(id);
    ASSERT_NE(wave, nullptr) << id;
    engine::Entity* barrier = wave->BarrierObj.Get();
    ASSERT_NE(barrier, nullptr) << id;
    seen[id] = {KindOfBarrier(barrier->name()), 3.0f / barrier->Get<WaveMoveScript>()->movePos[0].moveTime};
    hasTarget[id] = wave->ShootTarget.Get() != nullptr;
  };
  for (int id = 1; id <= 4; ++id) note(id);
  // Wave 1 has to be open before the loop can move on from it; each step then has one more wave
  // built, which is noted at once.
  WaveMananger::Get()->OpenAllWave();
  for (int id = 5; id <= 60; ++id) {
    w.NextWave();
    note(id);
    EXPECT_LE(lw.scenelist.size(), 3u);
  }
  EXPECT_EQ(w.gm->RallyWave, 61);
  ASSERT_EQ(seen.size(), 60u);
  for (const auto& [id, got] : seen) {
    SCOPED_TRACE(id);
    for (const Expected& e : kKinds)
      if (id >= e.from && id <= e.to) {
        EXPECT_EQ(got.first, e.kind);
      }
    for (const Speed& s : kSpeeds)
      if (id >= s.from && id <= s.to) {
        EXPECT_NEAR(got.second, s.speed, 1e-5f);
      }
    EXPECT_EQ(hasTarget[id], got.first != Kind::Diamond) << "diamond waves have no target";
  }
}

// The same table through the counter alone, for every one of the 60 waves.
TEST_F(Rally, TheCounterAloneGivesTheTable) {
  LoadWave& lw = w.MakeLoader();
  auto* loader = dynamic_cast<WaveLoader_Rally*>(lw.Loader());
  ASSERT_NE(loader, nullptr);
  for (const Expected& e : kKinds)
    for (int r = e.from; r <= e.to; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(WaveLoader_Rally::KindOf(r, 10), e.kind);
      // Set by hand for each wave, so the answer does not depend on where the four waves built at
      // the start left the counter.
      w.gm->RallyWave = r;
      GamEnum::WaveType tp{};
      std::string barrier, target;
      loader->ConfigBarrier(tp, barrier, target);
      EXPECT_EQ(KindOfBarrier(barrier), e.kind);
      EXPECT_EQ(tp, e.kind == Kind::Diamond ? GamEnum::WaveType::Diamond : GamEnum::WaveType::Targte);
      EXPECT_EQ(target, e.kind == Kind::Diamond ? "" : "Target") << "no random suffix in a rally";
    }
  for (const Speed& s : kSpeeds)
    for (int r = s.from; r <= s.to; ++r) {
      w.gm->RallyWave = r;
      EXPECT_NEAR(loader->GetRallySpeed(), s.speed, 1e-5f) << r;
    }
  // By the table wave 50 would have 1.5; an interval of 0 has to give a plain 1.0 and not end in a
  // division by zero.
  w.gm->Config->RallySpeedRiseInterval = 0;
  w.gm->RallyWave = 50;
  EXPECT_FLOAT_EQ(loader->GetRallySpeed(), 1.0f) << "no interval, no rise";
}

TEST_F(Rally, AnEmptyListFallsBackToAnotherKindAndNoListsBuildNothing) {
  const ExpectFaults declared{"rally: no barrier in any list, wave not built"};
  engine::LogCapture log;
  // Cleared before the loader is made, because waves 1 to 4 are built at the start and the table
  // asks for Easy there.
  w.resources->_EasyBarrierNames.reset();
  LoadWave& lw = w.MakeLoader();
  for (int id = 1; id <= 4; ++id) {
    engine::Entity* barrier = w.Wave(id)->BarrierObj.Get();
    ASSERT_NE(barrier, nullptr) << id;
    EXPECT_EQ(KindOfBarrier(barrier->name()), Kind::Hard);
    EXPECT_NE(w.Wave(id)->ShootTarget.Get(), nullptr);
  }

  w.resources->_RallyBarrierNames.reset();
  w.resources->_DiamondBarrierNames.reset();
  const size_t segments = lw.scenelist.size();
  // Asked twice to show that a failed build leaves things as they were: the counter and the
  // segments do not move, and wave 5 is still the next one.
  lw.GenerateNext(0);
  lw.GenerateNext(0);
  EXPECT_EQ(w.gm->RallyWave, 5) << "the counter waits for a wave that can be built";
  EXPECT_EQ(lw.scenelist.size(), segments);
  EXPECT_EQ(w.Wave(5), nullptr);
  EXPECT_FALSE(log.Errors().empty());

  w.resources->_DiamondBarrierNames = std::vector<std::string>{"Gems"};
  lw.GenerateNext(0);
  ASSERT_NE(w.Wave(5), nullptr) << "the same counter again, a diamond barrier instead";
  EXPECT_EQ(w.Wave(5)->ShootTarget.Get(), nullptr);
  EXPECT_EQ(w.gm->RallyWave, 6);
}

TEST_F(Rally, TheFirstDiamondAlwaysShowsTheOthersTwoInNine) {
  LoadWave& lw = w.MakeLoader();
  ObjectPool* pool = ObjectPool::Instance();
  int later = 0, shown = 0;
  for (int n = 0; n < 200; ++n) {
    LevelBasic* wave =
        lw.Loader()->InstanceWave(100 + n, GamEnum::WaveType::Diamond, "", "Gems", "", nullptr, false, 1, 1, "Segment");
    ASSERT_NE(wave, nullptr);
    engine::Entity* barrier = wave->BarrierObj.Get();
    auto* parts = barrier->GetInChildren<LevelBarrierRenderCollection>(true);
    ASSERT_EQ(parts->diamondShatter.size(), 4u);
    EXPECT_TRUE(parts->diamondShatter[0]->entity().activeSelf()) << n;
    for (size_t d = 1; d < 4; ++d) {
      ++later;
      const bool on = parts->diamondShatter[d]->entity().activeSelf();
      shown += on ? 1 : 0;
      // A hidden diamond has its pieces from the diamond as it was built, not as it is hidden.
      if (!on) {
        EXPECT_FALSE(parts->diamondShatter[d]->HasPendingCut()) << n;
      }
    }
    // Back to the pool, so the next wave reuses the barrier.
    pool->CollectObject(barrier);
    pool->CollectObject(&wave->entity());
  }
  const double share = static_cast<double>(shown) / later;
  // Three diamonds in each of 200 waves make 600 draws. Two in nine is about 0.22, or 133 shown;
  // the bounds allow more than 90 and fewer than 180.
  EXPECT_GT(share, 0.15) << shown << " of " << later;
  EXPECT_LT(share, 0.30) << shown << " of " << later;
}

TEST_F(Rally, OutsideARallyEveryDiamondShows) {
  // Changed before the loader is made, so the same Gems barrier is built under a normal level,
  // where the diamonds after the first are not left to chance.
  w.gm->LevelType = GamEnum::eLevelType::Normal;
  w.SetLevel({});
  LoadWave& lw = w.MakeLoader();
  LevelBasic* wave = lw.Loader()->InstanceWave(1, GamEnum::WaveType::Diamond, "", "Gems", "", nullptr, false, 1, 1, "");
  ASSERT_NE(wave, nullptr);
  auto* parts = wave->BarrierObj->GetInChildren<LevelBarrierRenderCollection>(true);
  for (const auto& gem : parts->diamondShatter) EXPECT_TRUE(gem->entity().activeSelf());
}

}  // namespace
