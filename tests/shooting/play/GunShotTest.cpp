// The ray shot on the first shooting scene: what lies under the screen centre decides the score,
// the damage, the hit points and the next wave, by level type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelData.h"
#include "shooting/play/WaveTarget.h"
#include "tests/shooting/play/GunWorld.h"

namespace {
using GamEnum::eLevelType;
using gun_test::Box;
using gun_test::kPistol;

TEST(GunTuning, FireIntervalShrinksWithSpeedClampedToTheTableRange) {
  WaveTarget tuning;
  tuning.lowInternal = 0.6f;
  tuning.fastInternal = 0.08f;
  struct Row {
    int speed;
    float interval;
  };
  // Speeds outside 0..100 read as the nearest bound: -20 would otherwise be slower than speed 0,
  // and 250 would come back up from the floor.
  for (const Row& row : {Row{-20, 0.6f}, Row{0, 0.6f}, Row{20, 0.384f}, Row{50, 0.15f}, Row{70, 0.08f}, Row{100, 0.08f},
                         Row{250, 0.08f}})
    EXPECT_NEAR(GunsBasic::FireInterval(tuning, row.speed), row.interval, 1e-5) << "speed " << row.speed;
  struct Hurt {
    float power, rate, value;
  };
  for (const Hurt& h : {Hurt{5, 1, 5}, Hurt{6, 2.5f, 15}, Hurt{0, 1, 0}, Hurt{5, -1, 0}, Hurt{-3, 1, 0}})
    EXPECT_FLOAT_EQ(GunsBasic::HurtValue(h.power, h.rate), h.value) << h.power << " x " << h.rate;
}

TEST(GunConstruction, TheGunOfARowTakesItsPowerSpeedModelAndEffects) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, kPistol, [&] { w.TargetWave(12); });
  ASSERT_TRUE(p && p->GunUsing);
  GunsBasic& gun = w.gun();
  const WaveTarget& tuning = *w.manager().WaveTargetInfo;
  // Row 0 of the gun table: power 5, speed 20.
  EXPECT_FLOAT_EQ(gun.hurtValue, 5 * tuning.atkRate);
  EXPECT_FLOAT_EQ(gun.ShootInvernal, GunsBasic::FireInterval(tuning, 20));
  ASSERT_TRUE(gun._GunInstance);
  EXPECT_EQ(&gun._GunInstance->transform().parent()->entity(), &p->gunLocation->entity());
  EXPECT_TRUE(gun.firePoint && gun._FireSplash && gun._HitCircle && gun._HitSplash && gun._BulletHitEff);
  EXPECT_FALSE(gun._HitCircle->entity().activeSelf());
  EXPECT_TRUE(gun.audioSource && gun.audioSource->clip());
  // Each gun adds its effects to the pool: 2 impacts, 5 boss hits, 2 double hits.
  ObjectPool* pool = ObjectPool::Instance();
  ASSERT_NE(pool, nullptr);
  const size_t sparks = pool->ObjectsOf(GunsBasic::kBulletEffKey).size();
  const size_t boss = pool->ObjectsOf(GunsBasic::kBossHitName).size();
  const size_t twice = pool->ObjectsOf(GunsBasic::kDoubleHitName).size();
  // A second gun replaces the first one's model under the location.
  p->ConfigureGun(gun_test::kShotgun);
  w.Frames(1);
  EXPECT_EQ(pool->ObjectsOf(GunsBasic::kBulletEffKey).size(), sparks + 2);
  EXPECT_EQ(pool->ObjectsOf(GunsBasic::kBossHitName).size(), boss + 5);
  EXPECT_EQ(pool->ObjectsOf(GunsBasic::kDoubleHitName).size(), twice + 2);
  EXPECT_EQ(p->gunLocation->children().size(), 1u);
  EXPECT_EQ(p->GunUsing->curGunType, GamEnum::eGunType::Shot);
}

TEST(GunRay, GoesThroughTheWholePixelAtTheScreenCentre) {
  gun_test::World w;
  w.Start(eLevelType::Normal, kPistol, [&] { w.TargetWave(12); });
  engine::Screen::SetSize(1081, 1921);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Where the rays through the pixel and through the true centre meet the target's face.
  auto at = [&](float x, float y) {
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(x, y));
    const float t = (11.9f - ray.origin.z) / ray.direction.z;
    return ray.origin + ray.direction * t;
  };
  const engine::Vector3 pixel = at(540, 960), centre = at(540.5f, 960.5f);
  ASSERT_GT(std::abs(pixel.x - centre.x), 1e-3f);
  w.Tap();
  ASSERT_FALSE(w.gun().hits.empty());
  EXPECT_NEAR(w.gun().hits.front().point.x, pixel.x, 1e-4);
  EXPECT_NEAR(w.gun().hits.front().point.y, pixel.y, 1e-4);
  engine::Screen::SetSize(1080, 1920);
}

struct ShotCase {
  const char* name;
  eLevelType type;
  // What lies on the line of fire besides the wave's target at z 12 (tag and z).
  std::vector<std::pair<const char*, float>> boxes;
  // The target's place: 0 in the centre, 1 standing 3 m aside, 2 none.
  int target;
  long long score;
  int rally;
  int hurt;     // HurtTarget events
  int hpLost;   // player's hit points lost
  bool reopen;  // the gate is open again after the tap
};

class GunShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(GunShot, ScoresDamagesAndCostsAsTheLevelTypeSays) {
  const ShotCase& c = GetParam();
  gun_test::World w;
  Player* p = w.Start(c.type, kPistol, [&] {
    w.TargetWave(12, 100, c.target != 2, "Target", c.target == 1 ? 3.0f : 0.0f);
    w.TargetWave(22);
    for (const auto& [tag, z] : c.boxes) Box(tag, z, nullptr, 0, std::string(tag) == "Double");
  });
  ASSERT_TRUE(p);
  const int hp = p->_PlayerHp;
  w.Tap();
  // Normal levels count the level's number (3) per point.
  EXPECT_EQ(w.results().Score, c.score);
  EXPECT_EQ(w.results().RallyDistance, c.rally);
  int hurts = 0;
  for (const auto& e : w.log->events) hurts += e.rfind("HurtTarget", 0) == 0 ? 1 : 0;
  EXPECT_EQ(hurts, c.hurt);
  EXPECT_EQ(hp - p->_PlayerHp, c.hpLost);
  EXPECT_EQ(!p->handleInput(), c.reopen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GunShot,
    ::testing::Values(ShotCase{"NormalHit", eLevelType::Normal, {}, 0, 3, 0, 1, 0, true},
                      ShotCase{"BarrierInFront", eLevelType::Normal, {{"Barrier", 8}}, 0, 0, 0, 0, 1, true},
                      // A barrier behind the target, still within 50 units, turns the whole shot into a barrier hit.
                      ShotCase{"BarrierBehind", eLevelType::Normal, {{"Barrier", 30}}, 0, 0, 0, 0, 1, true},
                      ShotCase{"BarrierOutOfRange", eLevelType::Normal, {{"Barrier", 55}}, 0, 3, 0, 1, 0, true},
                      ShotCase{"DoubleZone", eLevelType::Normal, {{"Double", 8}}, 0, 6, 0, 1, 0, true},
                      ShotCase{"MissWhileTargetStands", eLevelType::Normal, {}, 1, 0, 0, 0, 0, true},
                      // The wave is cleared: the run begins and keeps the gate closed.
                      ShotCase{"MissOnAnEmptyWave", eLevelType::Normal, {}, 2, 0, 0, 0, 0, false},
                      ShotCase{"RallyHit", eLevelType::Rally, {}, 0, 0, 1, 1, 0, true},
                      ShotCase{"RallyMiss", eLevelType::Rally, {}, 1, 0, 1, 0, 0, true},
                      ShotCase{"RallyBarrier", eLevelType::Rally, {{"Barrier", 8}}, 0, 0, 0, 0, 1, true},
                      ShotCase{"RallyDoubleCountsOne", eLevelType::Rally, {{"Double", 8}}, 0, 0, 1, 1, 0, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GunShot, ADoubleZoneDoublesTheScoreNotTheDamage) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, kPistol, [&] {
    w.TargetWave(12);
    Box("Double", 6, nullptr, 0, true);
  });
  ASSERT_TRUE(p);
  BossTarget* target = WaveMananger::Get()->GetCurrentTarget(0);
  ASSERT_NE(target, nullptr);
  const float before = target->Blood;
  w.Tap();
  EXPECT_TRUE(w.gun().isShootDouble);
  EXPECT_EQ(w.manager().DoubleHitTime, 1);
  EXPECT_FLOAT_EQ(before - target->Blood, w.gun().hurtValue);
  const std::vector<std::string> expected = {"ShootSmallLevel 01", "Double", "HurtTarget 5", "ScereReset"};
  EXPECT_EQ(w.log->events, expected);
  EXPECT_EQ(w.log->hurt, std::vector<BossTarget*>{target});
}

TEST(GunShot, HitsAreFiledByTagInOrderOfDistanceUpToTheBarrier) {
  gun_test::World w;
  w.Start(eLevelType::Normal, kPistol, [&] {
    w.TargetWave(12);
    Box("Diamond", 5, nullptr, 0, true);
    Box("Double", 3, nullptr, 0, true);
    Box("Barrier", 20);
    Box("Target", 25);  // past the barrier: never examined
  });
  w.Tap();
  const GunsBasic& gun = w.gun();
  std::vector<std::string> tags;
  for (const auto& h : gun.hits) tags.push_back(h.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"Double", "Diamond", "Target", "Barrier"}));
  EXPECT_TRUE(gun.isDeath);
  // The barrier clears what came before it.
  EXPECT_FALSE(gun.isShootDouble || gun.isShootDiamond || gun.isShootTarget);
  EXPECT_EQ(gun.hintsInfo.at("Barrier").size(), 1u);
  EXPECT_NEAR(gun.bulletEndPos.z, 19.9f, 1e-3);
  EXPECT_EQ(w.log->events, std::vector<std::string>{"ShootSmallLevel 10"});
}

TEST(GunShot, TheLastHitPointOnABarrierEndsTheLevelAndKeepsTheGateClosed) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, kPistol, [&] {
    w.TargetWave(12);
    Box("Barrier", 8);
  });
  ASSERT_TRUE(p);
  const int hp = p->_PlayerHp;
  ASSERT_GE(hp, 1);
  w.gun().ShootInvernal = 0;
  for (int i = 0; i < hp; ++i) {
    EXPECT_FALSE(p->handleInput()) << "shot " << i;
    w.Tap();
  }
  EXPECT_EQ(p->_PlayerHp, 0);
  EXPECT_TRUE(p->isDie);
  EXPECT_TRUE(p->handleInput());
  EXPECT_EQ(w.log->Count("GameOver lost"), 1);
  EXPECT_EQ(w.log->Count("SkillGas"), 1);
  // A dead player's gun fires nothing.
  const size_t seen = w.log->events.size();
  w.gun().Shoot();
  EXPECT_EQ(w.log->events.size(), seen);
}

TEST(GunShot, AMissOnAWaveWithNoTargetOpensTheNextWaveAndRuns) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, kPistol, [&] {
    w.TargetWave(12, 100, false);
    w.TargetWave(22);
  });
  ASSERT_TRUE(p);
  WaveMananger* registry = WaveMananger::Get();
  const int index = registry->GetCurrentIndex(0);
  w.Tap();
  EXPECT_EQ(registry->GetCurrentIndex(0), index + 1);
  EXPECT_NE(registry->GetCurrentTarget(0), nullptr);
  EXPECT_TRUE(p->_isRunning);
  EXPECT_TRUE(p->handleInput());
  EXPECT_EQ(w.log->events, (std::vector<std::string>{"ShootSmallLevel 00", "LevelAweradShowReset", "ScereReset"}));
  // The run starts 0.7 s later and ends 10 units on with the gate open.
  w.Frames(60 + 40);
  EXPECT_FALSE(p->_isRunning);
  EXPECT_NEAR(p->transform().position().z, 10, 1e-3);
  EXPECT_FALSE(p->handleInput());
}

TEST(GunShot, AMissOnTheLastEmptyWaveWinsTheLevel) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, kPistol, [&] { w.TargetWave(12, 100, false); });
  ASSERT_TRUE(p);
  // The level's table entry holds as many waves as the line has.
  w.manager().WaveLevelData->waveDatas.resize(static_cast<size_t>(WaveMananger::Get()->GetCurrentIndex(0) - 1));
  w.Tap();
  EXPECT_EQ(w.log->Count("GameOver won"), 1);
  EXPECT_TRUE(p->particleObjs->activeSelf());
}

TEST(GunShot, ADiamondOnTheRayBreaksOnlyWithAHit) {
  for (const bool target : {true, false}) {
    gun_test::World w;
    BreakableItem* gem = nullptr;
    w.Start(eLevelType::Normal, kPistol, [&] {
      w.TargetWave(12, 100, true, "Target", target ? 0.0f : 3.0f);
      w.TargetWave(22);
      gem = gun_test::BreakableBox("Diamond", 6, true);
    });
    ASSERT_TRUE(gem);
    w.Tap();
    EXPECT_TRUE(w.gun().isShootDiamond);
    // A miss while the target stands stops before the pick-ups.
    EXPECT_EQ(gem->isBroken, target) << "target " << target;
  }
}

struct ArenaCase {
  const char* name;
  const char* ring;  // the tag of the piece hit, in front of the target
  bool bomb;
  long long score;
  int damage;
};

class ArenaShot : public ::testing::TestWithParam<ArenaCase> {};

TEST_P(ArenaShot, TheRingScoresAndDamages) {
  const ArenaCase& c = GetParam();
  gun_test::World w;
  Player* p = w.Start(eLevelType::Arena, kPistol, [&] {
    Level* wave = w.TargetWave(12);
    BossTarget* target = wave->ShootTarget.Get();
    target->isBomb = c.bomb;
    target->DestroyTime = 100;  // a bomb nobody shoots would vanish by itself
    Box(c.ring, 11.8f, &target->entity());
  });
  ASSERT_TRUE(p);
  w.Tap();
  EXPECT_EQ(w.results().ArenaScore, c.score);
  EXPECT_EQ(w.log->events, (std::vector<std::string>{"HurtTarget " + std::to_string(c.damage), "ScereReset"}));
  EXPECT_FALSE(p->handleInput());
}

INSTANTIATE_TEST_SUITE_P(Rings, ArenaShot,
                         ::testing::Values(ArenaCase{"Ring3", "3", false, 3, 3}, ArenaCase{"Ring1", "1", false, 1, 1},
                                           ArenaCase{"Bomb", "3", true, 0, 3},
                                           ArenaCase{"Untagged", "Untagged", false, 0, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ArenaShot, ABarrierPopsAndCostsNothing) {
  gun_test::World w;
  engine::Entity* barrier = nullptr;
  Player* p = w.Start(eLevelType::Arena, kPistol, [&] {
    w.TargetWave(12);
    barrier = Box("Barrier", 8);
  });
  ASSERT_TRUE(p && barrier);
  const int hp = p->_PlayerHp;
  w.Tap();
  EXPECT_EQ(p->_PlayerHp, hp);
  EXPECT_EQ(w.results().ArenaScore, 0);
  EXPECT_FALSE(p->handleInput());
  w.Frames(2);
  EXPECT_GT(barrier->transform().localScale().x, 1.0f);
  w.Frames(20);
  EXPECT_FLOAT_EQ(barrier->transform().localScale().x, 1.0f);
}

TEST(ArenaShot, CentreRingHitsWithinASecondBuildACombo) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Arena, kPistol, [&] {
    Level* wave = w.TargetWave(12, 1000);
    Box("5", 11.8f, &wave->ShootTarget->entity());
  });
  ASSERT_TRUE(p);
  w.gun().ShootInvernal = 0;
  w.Frames(60);  // more than 1 s after the gun was built
  // Hits at 0.0, 0.8, 1.5, 2.2 s, then one after a gap of 1.5 s.
  std::vector<int> combos;
  for (const int gapFrames : {0, 48, 42, 42, 90}) {
    w.Frames(gapFrames);
    w.Tap();
    combos.push_back(w.gun()._Combo);
  }
  EXPECT_EQ(combos, (std::vector<int>{0, 1, 2, 3, 0}));
  std::vector<std::string> kills;
  for (const auto& e : w.log->events)
    if (e.rfind("ComboKill", 0) == 0) kills.push_back(e);
  EXPECT_EQ(kills, (std::vector<std::string>{"ComboKill 1", "ComboKill 2", "ComboKill 3"}));
  EXPECT_EQ(w.results().ArenaScore, 25);
}

}  // namespace

namespace {

TEST(GunSound, TheFireClipPlaysAndOneShellFollowsASecondAfterTheLastShot) {
  struct Case {
    int gun;
    bool mute;
    bool vibrate;
  };
  for (const Case& c : {Case{gun_test::kPistol, false, false}, Case{gun_test::kShotgun, false, true},
                        Case{gun_test::kPistol, true, true}}) {
    gun_test::World w;
    Player* p = w.Start(GamEnum::eLevelType::Normal, c.gun, [&] { w.TargetWave(12, 1000); });
    ASSERT_TRUE(p);
    SaveDataCom::Instance().MuteEffect = c.mute;
    SaveDataCom::Instance().VibrateState = c.vibrate;
    GunsBasic& gun = w.gun();
    gun.ShootInvernal = 0;
    ASSERT_TRUE(gun.audioSource && gun.bulletSound);
    const int buzz = w.platform->bridge().vibrations();
    w.Tap();
    EXPECT_EQ(gun.audioSource->isPlaying(), !c.mute);
    w.Frames(30);
    w.Tap();  // a second shot within the second replaces the pending shell
    EXPECT_EQ(w.platform->bridge().vibrations() - buzz, c.vibrate ? 2 : 0);
    // The shell plays once, about 60 frames after the second shot's press (the tap's release
    // took one of them); the first shot's shell, due 28 frames in, never plays.
    int first = -1;
    for (int frame = 2; frame <= 70 && first < 0; ++frame) {
      w.Frames(1);
      if (gun.bulletSound->isPlaying()) first = frame;
    }
    if (c.mute) {
      EXPECT_EQ(first, -1);
      continue;
    }
    EXPECT_GE(first, 59);
    EXPECT_LE(first, 62);
    const auto& items = *w.manager().gunItemsCollection;
    const auto& clips = c.gun == gun_test::kShotgun ? items.shotGunBulletAudios : items.normalBulletAudios;
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(gun.bulletSound->clip(), clips[static_cast<size_t>(gun.r)]);
  }
}

TEST(GunEffects, VolumeAndTheBarrierRingCanBeSetFromOutside) {
  gun_test::World w;
  Player* p = w.Start(GamEnum::eLevelType::Normal, gun_test::kPistol, [&] {
    w.TargetWave(12);
    Box("Barrier", 8);
  });
  ASSERT_TRUE(p);
  GunsBasic& gun = w.gun();
  gun.SetGunVolume(0.5f);
  EXPECT_FLOAT_EQ(gun.audioSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(gun.bulletSound->volume(), 0.5f);
  w.Tap();
  ASSERT_TRUE(gun._HitCircle && gun._HitSplash);
  EXPECT_TRUE(gun._HitCircle->entity().activeSelf());
  EXPECT_NEAR(gun._HitCircle->transform().position().z, 7.9f, 1e-3);
  gun.ClearEff();
  EXPECT_FALSE(gun._HitCircle->entity().activeSelf());
  EXPECT_FALSE(gun._HitSplash->entity().activeSelf());
}

}  // namespace
