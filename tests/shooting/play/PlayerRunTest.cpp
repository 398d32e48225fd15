// The run between waves on the first shooting scene: 10 units along the track, one move per fixed
// step, the gate closed on the way and opened on arrival, the running events, the gun's "Run"
// animation and the delays before a run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::FixedStepCounter;
using shooting_test::StandInGun;
using shooting_test::World;

namespace {

class PlayerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    player = w.Load([this] { waves = w.Waves(3); });
    ASSERT_NE(player, nullptr);
    gun = World::GiveStandInGun(*player);
    screen = player->ShootUI.Get();
    ASSERT_NE(screen, nullptr);
    counter = engine::Entity::Create("Steps")->Add<FixedStepCounter>();
    w.Frames(6);
    ASSERT_FALSE(player->handleInput());
    player->StartRunningEvent.Add(CallBack<>(this, &PlayerRun::Started));
    player->StopRunningEvent.Add(CallBack<>(this, &PlayerRun::Arrived));
  }
  void Started() { ++started; }
  void Arrived() {
    ++arrived;
    stepsAtArrival = counter->steps;
  }
  float Z() const { return player->transform().position().z; }

  World w;
  Player* player = nullptr;
  StandInGun* gun = nullptr;
  ShootingUI* screen = nullptr;
  FixedStepCounter* counter = nullptr;
  std::vector<Level*> waves;
  int started = 0, arrived = 0, stepsAtArrival = -1;
};

TEST_F(PlayerRun, TenUnitsInTwentyFiveFixedStepsOfPointFour) {
  ASSERT_NE(gun->GunAnimator, nullptr);
  player->StartRunning();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(player->handleInput());
  EXPECT_FALSE(screen->canClickSkill) << "the skill choice is off while running";
  EXPECT_FALSE(screen->_ImageAim->activeSelf());
  const float start = Z();
  const int before = counter->steps;
  player->PlayerRun();
  EXPECT_TRUE(gun->GunAnimator->GetBool("Run"));
  EXPECT_FALSE(screen->_TargetHpBG->activeSelf());
  // The first move comes with the call; each fixed step after it brings one more (frames of
  // 1/60 s hold at most one fixed step of 0.02 s).
  std::vector<float> moves{Z() - start};
  while (arrived == 0 && counter->steps - before < 100) {
    const int steps = counter->steps;
    const float was = Z();
    w.Frames(1);
    if (counter->steps != steps && arrived == 0) moves.push_back(Z() - was);
  }
  ASSERT_EQ(arrived, 1);
  EXPECT_EQ(stepsAtArrival - before, 25) << "0.5 s of game time at speed 20";
  EXPECT_FLOAT_EQ(Z() - start, 10.0f);
  EXPECT_EQ(player->transform().position().x, 0.0f);
  ASSERT_EQ(moves.size(), 25u);
  for (float m : moves) EXPECT_NEAR(m, 0.4f, 1e-4f);
  EXPECT_FALSE(player->handleInput());
  EXPECT_FALSE(player->_isRunning);
  EXPECT_FALSE(gun->GunAnimator->GetBool("Run"));
  EXPECT_TRUE(screen->canClickSkill);
  EXPECT_TRUE(screen->_ImageAim->activeSelf());
  EXPECT_EQ(gun->calls, (std::vector<std::string>{"move", "release"}));
}

TEST_F(PlayerRun, EachFixedStepMovesOneStepLengthWhateverTheFrameRate) {
  player->StartRunning();
  const float start = Z();
  const int before = counter->steps;
  player->PlayerRun();
  // Frames of 1/25 s: two fixed steps each; the run still takes 25 fixed steps.
  for (int i = 0; i < 40 && arrived == 0; ++i) w.rt.Step(1.0f / 25.0f);
  ASSERT_EQ(arrived, 1);
  EXPECT_EQ(stepsAtArrival - before, 25);
  EXPECT_FLOAT_EQ(Z() - start, 10.0f);
}

TEST_F(PlayerRun, SlowMotionStretchesTheRunAndAPauseHoldsIt) {
  player->StartRunning();
  const float start = Z();
  engine::Time::SetTimeScale(0);
  player->PlayerRun();
  w.Frames(120);
  EXPECT_NEAR(Z() - start, 0.4f, 1e-5f) << "only the first move: no fixed steps at time scale 0";
  engine::Time::SetTimeScale(0.1f);
  w.Frames(60);  // 0.1 s of game time: five fixed steps
  EXPECT_EQ(arrived, 0);
  EXPECT_NEAR(Z() - start, 0.4f * 6, 1e-4f);
  w.Frames(300);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(Z() - start, 10.0f);
}

TEST_F(PlayerRun, HandleInputDuringTheRunKeepsTheGateClosed) {
  player->StartRunning();
  player->PlayerRun();
  w.Frames(10);
  player->HandleInput(false);
  EXPECT_TRUE(player->handleInput());
  w.Frames(30);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(player->handleInput());
}

TEST_F(PlayerRun, DelayRunWaitsPointSevenSecondsOfGameTime) {
  player->StartRunning();
  const float start = Z();
  player->DelayRun();
  w.Frames(41);
  EXPECT_EQ(Z(), start) << "0.68 s: not yet";
  w.Frames(2);
  EXPECT_GT(Z(), start);
  w.Frames(40);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(Z() - start, 10.0f);
}

TEST_F(PlayerRun, ABossAheadAddsAFifthOfARealSecondBeforeInputReopens) {
  // The next wave's target is a boss: the registry's current target on line 0.
  BossTarget* boss = waves[1]->ShootTarget.Get();
  ASSERT_NE(boss, nullptr);
  boss->isBoss = true;
  WaveMananger::Get()->SetCurrentTarget(boss, 0);
  player->StartRunning();
  player->PlayerRun();
  const double began = engine::Time::realTime();
  double arrivedAt = 0;
  for (int i = 0; i < 120 && arrived == 0; ++i) {
    w.Frames(1);
    if (arrived) arrivedAt = engine::Time::realTime();
  }
  ASSERT_EQ(arrived, 1);
  EXPECT_NEAR(arrivedAt - began, 0.5 + 0.2, 2.0 / 60);
  EXPECT_FLOAT_EQ(player->transform().position().z, 10.0f) << "the wait comes after the arrival";
}

}  // namespace
