// Targets on the first shooting scene: hit points by level, damage, the deaths of each level
// type on a timeline of game and real time, the slow motion after a kill through a "Double"
// area (also while the stamina offer pauses the game) and the arena bomb's timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/Configuration.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelData.h"
#include "tests/shooting/levels/BossWorld.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

using boss_test::Timeline;
using engine::Vector3;
using shooting_test::World;

// Kills targets placed by hand and checks what each level type makes of the death: breaking,
// opening the next wave, running on, winning, or just counting. Level loads the scene with one
// target per wave, and the targets then take hits through LostBlood. The timeline records events
// with their game and real time from its last Start, so a test starts it just before the part it
// checks. Tests that depend on which wave is the last call SetWaveCount between Level and the
// kill, and a boss has to be asked for before Level.
class BossTargetTest : public ::testing::Test {
 protected:
  void Level(GamEnum::eLevelType type, int waves, int shootingLevel = 10) {
    // The level sets the hit points the targets get: the default of 10 gives a normal target 18.
    SaveDataCom::Instance().shootingLevel = shootingLevel;
    player = w.Load([&] {
      manager = GameManager::Instance();
      manager->LevelType = type;
      World::HandPlacedWaves();
      // Wave ids start at 1, so wave n is targets[n - 1]. Only the last wave can hold the boss.
      for (int id = 1; id <= waves; ++id) targets.push_back(Wave(id, id == waves && boss));
    });
    ASSERT_NE(player, nullptr);
    gun = World::GiveStandInGun(*player);
    timeline = Timeline::Listen(
        *player, {EventTypeEnum::LevelAweradShowReset, EventTypeEnum::GameOver, EventTypeEnum::GenerateNextTarget,
                  EventTypeEnum::ArenaBomb, EventTypeEnum::BossCombo});
    w.Frames(6);
  }

  BossTarget* Wave(int id, bool isBoss) {
    waveCount = id;
    return boss_test::PlaceTargetWave(id, isBoss);
  }

  // Sets the wave count that a kill in a normal level is measured against. After wave 1 the index
  // is 2: with n = 1 that is past the end and the level is won, with n = 3 wave 2 opens. The
  // number of targets actually placed does not matter for this.
  void SetWaveCount(int n) {
    manager->WaveLevelData.emplace();
    manager->WaveLevelData->waveDatas.resize(static_cast<size_t>(n));
  }

  // Real time, whatever the game's speed: at the 0.1 of the slow motion, one second here is 0.1 s
  // of game time, and in a pause it is none.
  void RealSeconds(float seconds) { boss_test::RealSeconds(w, seconds); }

  // Declared first and so destroyed last, after the members that point into it.
  World w;
  Player* player = nullptr;
  GameManager* manager = nullptr;
  shooting_test::StandInGun* gun = nullptr;
  Timeline* timeline = nullptr;
  std::vector<BossTarget*> targets;
  int waveCount = 0;
  // Read by Level while it places the waves, so setting it afterwards changes nothing.
  bool boss = false;
};

// The function is static and needs no scene. The rows show more hit points than levels in between
// (10 gives 18, 25 gives 37), and from 49 on just the level itself.
TEST(BossTargetHitPoints, FollowTheLevelInSinglePrecision) {
  const int table[][2] = {{1, 1}, {2, 3}, {10, 18}, {25, 37}, {49, 49}, {50, 50}, {60, 60}, {100, 100}, {0, 0}};
  for (const auto& row : table) EXPECT_EQ(BossTarget::LevelHitPoints(row[0]), row[1]) << "level " << row[0];
}

TEST_F(BossTargetTest, InitGivesNormalTargetsAndBossesTheirHitPoints) {
  Level(GamEnum::eLevelType::Normal, 1);
  BossTarget* t = targets[0];
  struct Case {
    int level;
    bool isBoss;
    int hp;
    float rate;
    float blood;
  };
  // The columns are the level, whether it is a boss, the hit points passed to Init, BossHpRate,
  // and the hit points expected. Level 25 has 37, so a boss at rate 1.5 gets 55.5; level 10 has
  // 18, so a boss at rate 0 gets 36.
  const Case cases[] = {
      {10, false, 3, 2.5f, 18},                          // the table's hit points give way to the level's
      {10, true, 3, 2.5f, 45},                           // a boss: BossHpRate x H, not truncated
      {25, true, 3, 1.5f, 55.5f}, {10, true, 3, 0, 36},  // no rate: twice H
      {1, false, 7, 2.5f, 1},     {1, true, 7, 2.5f, 2.5f}, {50, false, 1, 2.5f, 1},  // 1 stays 1
  };
  for (const Case& c : cases) {
    SaveDataCom::Instance().shootingLevel = c.level;
    manager->Config->BossHpRate = c.rate;
    // Marks the target dead first, so the check at the end of the loop proves that Init revives
    // it, as a pooled target needs.
    t->isDie = true;
    t->Init(c.isBoss, c.hp);
    EXPECT_FLOAT_EQ(t->maxBlood, c.blood) << c.level << " " << c.isBoss;
    EXPECT_FLOAT_EQ(t->Blood, c.blood);
    EXPECT_FALSE(t->isDie);
  }
  // A wave placed with 1 hit point after the same pooled target was a boss keeps it a boss.
  t->Init(true, 5);
  t->Init(false, 1);
  EXPECT_TRUE(t->isBoss);
}

TEST_F(BossTargetTest, ABossIsInitialisedWithItsGlowAndFinalBullet) {
  boss = true;
  Level(GamEnum::eLevelType::Normal, 1);
  BossTarget* b = targets[0];
  ASSERT_NE(b->_DieEff.Get(), nullptr);
  EXPECT_EQ(b->_DieEff->entity().name(), BossTarget::kDieEffName);
  EXPECT_NE(b->FinalBullet.Get(), nullptr);
  ASSERT_NE(b->RenderObj(), nullptr);
  EXPECT_EQ(b->RenderObj()->entity().name(), "Disc") << "the template's renderer, remapped to the copy";
  EXPECT_EQ(b->_DieAudio,
            (std::vector<AudioType>{AudioType::target_broken1, AudioType::target_broken2, AudioType::target_broken3}));
}

TEST_F(BossTargetTest, DamageLowersTheFractionAndTheLastHitKills) {
  Level(GamEnum::eLevelType::Normal, 2);
  BossTarget* t = targets[0];
  ASSERT_FLOAT_EQ(t->maxBlood, 18);
  // Returns the fraction left, not the points: 18 - 4.5 = 13.5, which is 0.75 of the full 18.
  EXPECT_FLOAT_EQ(t->LostBlood(4.5f), 13.5f / 18);
  EXPECT_FLOAT_EQ(t->LostBlood(4.5f), 9.0f / 18);
  const int kills = manager->KillNum;
  EXPECT_EQ(t->LostBlood(9), 0.0f) << "exactly the hit points left kill";
  EXPECT_TRUE(t->isDie);
  EXPECT_EQ(manager->KillNum, kills + 1);
  // Counted after the kill, so that only events from the extra hit below could change it.
  const size_t events = timeline->lines.size();
  EXPECT_EQ(t->LostBlood(5), 0.0f);
  EXPECT_EQ(timeline->lines.size(), events) << "a hit on a dead normal target sends nothing";
  EXPECT_EQ(manager->KillNum, kills + 1);
  // The hit of 5 on the dead target took nothing off; otherwise this would be -5.
  EXPECT_FLOAT_EQ(t->Blood, 0);
}

TEST_F(BossTargetTest, HitsOnADeadBossCountAndSendBossCombo) {
  boss = true;
  Level(GamEnum::eLevelType::Normal, 1);
  BossTarget* b = targets[0];
  manager->HitBossTime = 0;
  b->LostBlood(1);
  EXPECT_EQ(manager->HitBossTime, 1);
  // Set by hand rather than by a killing hit, so no fever starts and only the answer to hits on a
  // dead boss is tested.
  b->isDie = true;
  timeline->Start();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b->LostBlood(1), 0.0f);
  EXPECT_EQ(manager->HitBossTime, 4) << "every hit on a boss counts, also after its death";
  // Three equal lines, one for each hit. No frame runs between Start and the hits, so both clocks
  // stay at zero.
  EXPECT_EQ(timeline->lines, (std::vector<std::string>(3, "0.00/0.00 BossCombo")));
}

TEST_F(BossTargetTest, ANormalDeathBreaksOpensTheNextWaveAndRunsOn) {
  Level(GamEnum::eLevelType::Normal, 3);
  SetWaveCount(3);
  timeline->Start();
  targets[0]->LostBlood(100);
  EXPECT_TRUE(targets[0]->entity().Get<BreakableItem>()->isBroken);
  EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), 3);
  EXPECT_EQ(WaveMananger::Get()->GetCurrentTarget(0), targets[1]);
  // The flag is up at once, although the player only starts to move 0.7 s later.
  EXPECT_TRUE(player->_isRunning);
  RealSeconds(1.5f);
  // The first three lines are also checked for their order within the kill. The arrival follows
  // from 0.7 s of waiting plus 10 m at 20 m/s: 0.7 + 0.5 = 1.20.
  EXPECT_EQ(timeline->lines, (std::vector<std::string>{
                                 "0.00/0.00 running",
                                 "0.00/0.00 GenerateNextTarget 0",
                                 "0.00/0.00 LevelAweradShowReset",
                                 "1.20/1.20 arrived",
                             }));
  EXPECT_NEAR(player->transform().position().z, 10.0f, 1e-4f) << "the run starts 0.7 s after the kill";
}

TEST_F(BossTargetTest, TheLastWavesDeathWinsTheLevel) {
  Level(GamEnum::eLevelType::Normal, 2);
  SetWaveCount(1);  // index 2 after the first wave: this was the last
  timeline->Start();
  targets[0]->LostBlood(100);
  // Long enough for the 1.2 s a run to wave 2 would take, so the unchanged position below shows
  // that none began. The "running" line still appears, as it is written before the win.
  RealSeconds(1.5f);
  EXPECT_EQ(timeline->lines, (std::vector<std::string>{
                                 "0.00/0.00 running",
                                 "0.00/0.00 LevelAweradShowReset",
                                 "0.00/0.00 GameOver won",
                             }));
  EXPECT_TRUE(player->particleObjs->activeSelf()) << "the win effects";
  EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), 2) << "no wave opened";
  EXPECT_FLOAT_EQ(player->transform().position().z, 0.0f) << "no run";
}

TEST_F(BossTargetTest, ABossDeathStartsTheFeverInsteadOfBreaking) {
  boss = true;
  Level(GamEnum::eLevelType::Normal, 1);
  SetWaveCount(1);
  manager->HitBossTime = 0;
  timeline->Start();
  targets[0]->LostBlood(1e6f);
  EXPECT_TRUE(targets[0]->isDie);
  EXPECT_TRUE(targets[0]->InFever());
  EXPECT_FALSE(targets[0]->entity().Get<BreakableItem>()->isBroken) << "it breaks when the fever ends";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  // Checked without stepping a frame: the fever holds back everything that a normal death sends at
  // once.
  EXPECT_TRUE(timeline->lines.empty()) << "no run and no win yet";
}

TEST_F(BossTargetTest, ARallyTargetDiesOnceAndTheRunGoesOnWithoutTheEndTest) {
  Level(GamEnum::eLevelType::Rally, 3);
  // With a count of 0, a test for the last wave would end the level at this first kill. The next
  // wave opens all the same, so rally kills do not look at the count.
  SetWaveCount(0);
  // One hit point each, so the single point of damage below is exactly enough to kill.
  for (BossTarget* t : targets) t->Init(false, 1);
  timeline->Start();
  const int kills = manager->KillNum;
  targets[0]->LostBlood(1);
  targets[0]->Die();  // a second kill in the same frame (two pellets)
  // KillNum goes up with both calls, while the wave, the run and the events happen once.
  EXPECT_EQ(manager->KillNum, kills + 2);
  EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), 3) << "one wave opened, not two";
  RealSeconds(1.5f);
  EXPECT_EQ(timeline->lines, (std::vector<std::string>{
                                 "0.00/0.00 running",
                                 "0.00/0.00 GenerateNextTarget 0",
                                 "0.00/0.00 LevelAweradShowReset",
                                 "1.20/1.20 arrived",
                             }));
  EXPECT_TRUE(targets[0]->entity().Get<BreakableItem>()->isBroken);
}

TEST_F(BossTargetTest, AnArenaDeathIsAtOnceAndABombCostsItsPenalty) {
  Level(GamEnum::eLevelType::Arena, 3);
  timeline->Start();
  targets[0]->isBomb = true;
  targets[0]->LostBlood(100);
  EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), 3);
  EXPECT_TRUE(targets[0]->entity().Get<BreakableItem>()->isBroken);
  EXPECT_FALSE(targets[0]->isDie) << "arena targets never set it";
  RealSeconds(1.5f);
  // The penalty is sent before the next wave opens. Neither "running" nor LevelAweradShowReset
  // appears, unlike in a normal or rally kill.
  EXPECT_EQ(timeline->lines, (std::vector<std::string>{
                                 "0.00/0.00 ArenaBomb",
                                 "0.00/0.00 GenerateNextTarget 0",
                             }))
      << "the player does not run";
}

TEST_F(BossTargetTest, AFreeMoveKillOnlyCounts) {
  Level(GamEnum::eLevelType::FreeMove, 2);
  const int kills = manager->KillNum;
  timeline->Start();
  targets[0]->LostBlood(100);
  RealSeconds(1);
  EXPECT_EQ(manager->KillNum, kills + 1);
  EXPECT_TRUE(timeline->lines.empty());
  // The target stays whole and no wave, run or win follows; the kill count is the only thing this
  // test sees change.
  EXPECT_FALSE(targets[0]->entity().Get<BreakableItem>()->isBroken);
}

TEST_F(BossTargetTest, AKillThroughADoubleAreaSlowsTheGameForOneRealSecond) {
  Level(GamEnum::eLevelType::Normal, 3);
  SetWaveCount(3);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Stands for a shot that passed through a "Double" area; with it set, the kill starts the slow
  // motion.
  gun->isShootDouble = true;
  timeline->Start();
  targets[0]->LostBlood(100);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_EQ(gun->GunAnimator->updateMode, engine::AnimatorUpdate::Normal) << "the gun slows with the game";
  RealSeconds(0.7f);
  EXPECT_NEAR(camera->fieldOfView, 30, 0.5f) << "zoomed in over 0.7 s of real time";
  // Now 0.99 s after the kill, just inside the slow second; the next 0.05 s step crosses its end.
  RealSeconds(0.29f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  RealSeconds(0.05f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(gun->GunAnimator->updateMode, engine::AnimatorUpdate::UnscaledTime);
  RealSeconds(1.5f);
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f) << "back after a 0.3 s hold and 0.1 s";
  // One real second holds 0.1 s of game time: the run starts at 0.7 s of game time, 1.6 s real.
  ASSERT_EQ(timeline->lines.size(), 4u);
  // The 10 m take another 0.5 s at normal speed: 0.7 + 0.5 = 1.20 of game time and 1.6 + 0.5 =
  // 2.10 of real time.
  EXPECT_EQ(timeline->lines.back(), "1.20/2.10 arrived");
}

// The pair holds low-effect mode first and the shot through the "Double" area second.
class NoSlowMotion : public BossTargetTest, public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(NoSlowMotion, InLowEffectModeOrWithoutTheDoubleArea) {
  const auto [lowEffect, throughDouble] = GetParam();
  Level(GamEnum::eLevelType::Normal, 3);
  SetWaveCount(3);
  manager->isLowEffect = lowEffect;
  gun->isShootDouble = throughDouble;
  targets[0]->LostBlood(100);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(targets[0]->entity().Get<BreakableItem>()->isBroken);
}
// The fourth combination, normal effects with a "Double" shot, is the one that does slow the game
// and has its own test above.
INSTANTIATE_TEST_SUITE_P(Kills, NoSlowMotion,
                         ::testing::Values(std::make_pair(true, true), std::make_pair(false, false),
                                           std::make_pair(true, false)));

TEST_F(BossTargetTest, TheSlowMotionsEndWaitsForTheStaminaPause) {
  Level(GamEnum::eLevelType::Normal, 3);
  SetWaveCount(3);
  TiliManager* meter = TiliManager::Find();
  ASSERT_NE(meter, nullptr);
  gun->isShootDouble = true;
  targets[0]->LostBlood(100);
  RealSeconds(0.5f);
  meter->AddTili(-TiliManager::tili());  // the last point spent: the game pauses
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Now 1.5 s after the kill, so the slow second has run out while the game was paused.
  RealSeconds(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the slow motion's end leaves the pause in place";
  meter->CloseOffer();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "and the offer's close restores normal speed";
}

TEST_F(BossTargetTest, ASlowMotionCutShortByTheTargetGoingAwayGivesTheSpeedBack) {
  Level(GamEnum::eLevelType::Normal, 3);
  SetWaveCount(3);
  gun->isShootDouble = true;
  targets[0]->LostBlood(100);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  targets[0]->entity().SetActive(false);  // back to the pool
  // No frame is stepped in between: switching the target off restores the speed within the same
  // call, and an inactive target could not be relied on to do it later.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BossTargetTest, TheBombVanishesDestroyTimeAfterItIsShown) {
  Level(GamEnum::eLevelType::Arena, 3);
  BossTarget* bomb = targets[1];
  bomb->isBomb = true;
  bomb->DestroyTime = 2;
  engine::Entity& holder = bomb->transform().parent()->entity();
  // The scene has already shown the bomb once, so it is hidden and shown again to start the timer
  // with the DestroyTime of 2 set just above.
  holder.SetActive(false);
  holder.SetActive(true);  // shown: the timer starts
  ASSERT_TRUE(bomb->_AutoDestroy.running());
  RealSeconds(1);
  holder.SetActive(false);  // hidden before its time: the timer stops
  EXPECT_FALSE(bomb->_AutoDestroy.running());
  // With the 1 s before hiding this makes 3 s, so a timer that only paused its effect would
  // already have fired.
  RealSeconds(2);
  holder.SetActive(true);  // shown again: a fresh 2 s
  timeline->Start();
  RealSeconds(1.9f);
  EXPECT_TRUE(timeline->lines.empty());
  // Read 0.1 s before the bomb is due, so the step of 1 checked below can only come from its
  // vanishing.
  const int index = WaveMananger::Get()->GetCurrentIndex(0);
  RealSeconds(0.2f);
  ASSERT_EQ(timeline->lines.size(), 1u);
  // Cuts off the ten characters of the time stamp ("0.00/0.00 " in form), as the exact frame on
  // which the timer fires is not part of the test.
  EXPECT_EQ(timeline->lines[0].substr(10), "GenerateNextTarget 0") << "its lane moves on, no penalty";
  EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), index + 1);
  // The bomb goes by switching off its renderer and the colliders under its holder; nothing
  // shatters and the BreakableItem stays unbroken.
  EXPECT_FALSE(bomb->RenderObj()->enabled());
  for (auto* c : holder.GetAllInChildren<engine::physics::Collider>()) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(bomb->entity().Get<BreakableItem>()->isBroken) << "unbroken";
  EXPECT_FALSE(bomb->_AutoDestroy.running());
}

}  // namespace
