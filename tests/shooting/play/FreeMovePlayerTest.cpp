// The free-move rig on its own scene: the turn's length and exact end, a walk started during a
// turn keeping the gate closed until the last motion ends, speed and turn time 0 completing at
// once, and its own shot breaking the sighted target and stopping its motion, or skipping a
// target that is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/FreeMoveScene.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/play/FreeMovePlayer.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::FixedStepCounter;
using shooting_test::World;

namespace {

class FreeMove : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scenes::Load(content::free_move::kScene);
    w.Frames(20);  // past the rig's 0.2 s start
    rig = FreeMovePlayer::_instance.Get();
    ASSERT_NE(rig, nullptr);
    ASSERT_FALSE(rig->handleInput());
    counter = engine::Entity::Create("Steps")->Add<FixedStepCounter>();
  }
  void Key(const char* key) {
    engine::Input::SetKey(key, true);
    w.Frames(1);
    engine::Input::SetKey(key, false);
  }
  float Yaw() const { return rig->transform().eulerAngles().y; }
  // Frames until the gate opens (at most `limit`).
  int FramesUntilOpen(int limit) {
    int n = 0;
    while (rig->handleInput() && n < limit) {
      w.Frames(1);
      ++n;
    }
    return n;
  }

  World w;
  FreeMovePlayer* rig = nullptr;
  FixedStepCounter* counter = nullptr;
};

TEST_F(FreeMove, AQuarterTurnTakesTheTurnTimeAndEndsExactlyNinetyDegreesOn) {
  const int before = counter->steps;
  Key("e");
  EXPECT_TRUE(rig->handleInput());
  FramesUntilOpen(120);
  EXPECT_FALSE(rig->handleInput());
  // 0.5 s of fixed steps of 0.02 s: 25, give or take the step the key lands in.
  EXPECT_NEAR(counter->steps - before, 25, 2);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
  Key("q");
  FramesUntilOpen(120);
  EXPECT_NEAR(std::fmod(Yaw() + 360.0f, 360.0f), 0.0f, 1e-3f) << "and back";
}

TEST_F(FreeMove, AWalkDuringATurnKeepsTheGateClosedUntilTheLastMotionEnds) {
  Key("e");
  w.Frames(10);
  Key("w");
  EXPECT_EQ(rig->motions(), 2);
  int frames = 0;
  while (rig->motions() == 2 && frames++ < 120) w.Frames(1);
  ASSERT_EQ(rig->motions(), 1) << "the turn ended first";
  EXPECT_TRUE(rig->handleInput()) << "the walk still runs";
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f) << "the turn ends exactly, whatever the walk does";
  FramesUntilOpen(120);
  EXPECT_EQ(rig->motions(), 0);
  EXPECT_FALSE(rig->handleInput());
  // The walk went along the forward direction at its start, partly turned.
  const engine::Vector3 at = rig->transform().position();
  EXPECT_NEAR(std::hypot(at.x, at.z), FreeMovePlayer::kStepDistance, 1e-3f);
  EXPECT_GT(at.x, 0.0f);
}

TEST_F(FreeMove, SpeedAndTurnTimeZeroCompleteAtOnce) {
  rig->speed = 0;
  rig->turnTime = 0;
  Key("w");
  EXPECT_NEAR(rig->transform().position().z, FreeMovePlayer::kStepDistance, 1e-4f);
  EXPECT_FALSE(rig->handleInput());
  Key("e");
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
  EXPECT_FALSE(rig->handleInput());
}

TEST_F(FreeMove, ItsOwnShotBreaksTheSightedTargetAndStopsItsMotion) {
  BreakableItem* target = rig->_Target.Get();
  ASSERT_NE(target, nullptr) << "the target ahead is sighted at the start";
  ASSERT_FALSE(rig->_BarrierTweens.empty());
  TweenStateBasic* sway = rig->_BarrierTweens.front().Get();
  ASSERT_TRUE(sway && sway->m_Tween.IsPlaying());
  rig->Shoot();
  EXPECT_TRUE(rig->_isDouble);
  EXPECT_TRUE(target->isBroken);
  EXPECT_FALSE(sway->m_Tween.IsPlaying()) << "its motion stopped";
}

TEST_F(FreeMove, AShotAtATargetThatIsGoneIsSkipped) {
  BreakableItem* target = rig->_Target.Get();
  ASSERT_NE(target, nullptr);
  engine::DestroyNow(&target->transform().root()->entity());
  w.Frames(1);
  rig->Shoot();  // nothing to break, nothing to stop, no fault
  EXPECT_EQ(rig->_Target.Get(), nullptr);
  EXPECT_FALSE(rig->_isTarget);
}

}  // namespace
