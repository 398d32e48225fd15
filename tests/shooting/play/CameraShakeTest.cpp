// The camera controller on the first shooting scene: the full shake plays "IntactShake" from its
// start and settles back at rest; the partial shake runs "NormalizedTime" up by a tenth over the
// given time from a start in [0, 0.3], then rests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "shooting/play/PlayerCameraController.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

// Each test gets a freshly loaded level and reads the shake from two sides: the number the
// controller hands the animator, and how far the camera itself has been moved.
class CameraShake : public ::testing::Test {
 protected:
  void SetUp() override {
    Player* player = w.Load();
    ASSERT_NE(player, nullptr);
    camera = player->cameraController.Get();
    ASSERT_NE(camera, nullptr) << "found among the player's children as the level begins";
    animator = camera->animator.Get();
    ASSERT_NE(animator, nullptr);
    eye = &player->transform().Child("CameraRig/Main Camera")->entity().transform();
    w.Frames(2);
  }
  float NormalizedTime() const { return animator->GetFloat(PlayerSpace::PlayerCameraController::kNormalizedTime); }
  // Rest is local position zero, so the length gives the displacement in whatever direction the
  // shake pushes.
  float Offset() const { return glm::length(eye->localPosition()); }

  World w;
  PlayerSpace::PlayerCameraController* camera = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* eye = nullptr;
};

TEST_F(CameraShake, AtRestBeforeAnyShake) {
  EXPECT_EQ(NormalizedTime(), 0.0f);
  EXPECT_EQ(animator->currentState(), "Shake");
  EXPECT_EQ(Offset(), 0.0f);
}

TEST_F(CameraShake, TheFullShakePlaysFromItsStartAndGoesBackToRest) {
  w.Frames(30);
  camera->AffectedBySkill();
  EXPECT_EQ(animator->currentState(), "IntactShake");
  EXPECT_EQ(animator->stateTime(), 0.0f) << "from its start";
  float most = 0;
  // The peak is taken over 30 frames because the offset at one chosen frame could be close to zero
  // in the middle of a shake.
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    most = std::max(most, Offset());
  }
  EXPECT_GT(most, 0.03f) << "the camera moved";
  w.Frames(10);
  EXPECT_EQ(animator->currentState(), "Shake");
  EXPECT_EQ(Offset(), 0.0f);
  // Played again while it runs, it starts over.
  camera->AffectedBySkill();
  // Twelve frames in, the state's time has moved on, so reading exactly 0 after the next call
  // shows a restart.
  w.Frames(12);
  camera->AffectedBySkill();
  EXPECT_EQ(animator->stateTime(), 0.0f);
}

TEST_F(CameraShake, APartialShakeRisesByATenthOverItsTimeThenRests) {
  camera->AffectedByFire(0.5f);
  // The start varies from call to call, so later values are measured from it. The speed is the
  // rise over the duration: 0.1 / 0.5 s = 0.2 per second.
  const float start = camera->startAnimationFrame;
  EXPECT_GE(start, 0.0f);
  EXPECT_LE(start, 0.3f);
  EXPECT_FLOAT_EQ(camera->playSpeed, 0.2f);
  EXPECT_FLOAT_EQ(NormalizedTime(), start);
  // The loop stops at frame 29 (29/60 s, a rise of about 0.0967), since frame 30 completes the 0.5
  // s and drops the value to 0.
  for (int frame = 1; frame < 30; ++frame) {
    w.Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_NEAR(NormalizedTime(), start + 0.2f * frame / 60.0f, 1e-4f);
  }
  EXPECT_NEAR(NormalizedTime(), start + 0.1f * 29 / 30, 1e-4f);
  w.Frames(1);
  EXPECT_EQ(NormalizedTime(), 0.0f) << "0.5 s have passed";
  w.Frames(1);
  EXPECT_EQ(Offset(), 0.0f);
}

TEST_F(CameraShake, APartialShakePosesTheCameraAtItsPointOfTheShake) {
  // Starts spread over the first 30 percent of the shake.
  float lowest = 1, highest = 0;
  // No frames run between calls, so each one replaces a shake just begun. With evenly spread
  // starts, 40 draws would all miss the part below 0.05 less than once in a thousand runs.
  for (int i = 0; i < 40; ++i) {
    camera->AffectedByFire(0.5f);
    lowest = std::min(lowest, camera->startAnimationFrame);
    highest = std::max(highest, camera->startAnimationFrame);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.25f);
  w.Frames(5);
  EXPECT_GT(Offset(), 0.0f) << "the shake pose at the running point";
}

TEST_F(CameraShake, ShakesOfNoLengthRestAtOnce) {
  // Dividing the rise by these durations would give an infinite or a negative speed, so the value
  // must stay 0 from the call onwards.
  for (float duration : {0.0f, -1.0f}) {
    camera->AffectedByFire(duration);
    EXPECT_EQ(NormalizedTime(), 0.0f) << duration;
    w.Frames(3);
    EXPECT_EQ(NormalizedTime(), 0.0f) << duration;
    EXPECT_EQ(Offset(), 0.0f) << duration;
  }
}

TEST_F(CameraShake, APartialShakeFollowsGameTime) {
  engine::Time::SetTimeScale(0.5f);
  camera->AffectedByFire(0.5f);
  // At half scale a frame adds 1/120 s, so 59 frames make about 0.492 s. Two more pass 0.5 s
  // clearly, without relying on frame 60 landing exactly on it.
  w.Frames(59);
  EXPECT_NEAR(NormalizedTime(), camera->startAnimationFrame + 0.2f * 59 / 120.0f, 1e-4f) << "0.49 s of game time";
  w.Frames(2);
  EXPECT_EQ(NormalizedTime(), 0.0f) << "half a second of game time has passed";
}

}  // namespace
