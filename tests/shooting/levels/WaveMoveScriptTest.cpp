// The barriers' waypoint mover on its timeline: the delay in fixed steps of game time, the jump
// or move to waypoint 0, then the loop with each waypoint's own pause, turn, time and ease, on
// real time; loops, the one-pass destroy, and a restart of the set-up.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "shooting/levels/WaveMoveScript.h"
#include "tests/ExpectFaults.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSlack = 2.5 / 60.0;  // frames between a tween's end and the next one's start

class Mover : public ::testing::Test {
 protected:
  // A mover at x 5 with waypoints at x 0 and x 10.
  WaveMoveScript* Make(std::vector<WaveMoveScript::moveData> points, float waitTime = 0) {
    engine::Entity* e = engine::Entity::Create("Swinger");
    e->transform().SetLocalPosition({5, 0, 0});
    mover = e->Add<WaveMoveScript>();
    mover->movePos = std::move(points);
    mover->WaitTime = waitTime;
    return mover;
  }
  engine::Transform* Dot(float x) {
    engine::Entity* dot = engine::Entity::Create("Dot");
    dot->transform().SetLocalPosition({x, 0, 0});
    return &dot->transform();
  }
  WaveMoveScript::moveData At(float x, float moveTime, engine::Easing ease = engine::Easing::Linear) {
    WaveMoveScript::moveData d;
    d.pos = Dot(x);
    d.moveTime = moveTime;
    d.Ease = ease;
    return d;
  }
  float X() const { return mover->transform().localPosition().x; }
  float Y() const { return mover->transform().localEulerAngles().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      rt.Step(kFrame);
      now += kFrame;
    }
  }
  void For(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until the condition holds (at most `limit` seconds); returns the time it first held.
  double Until(const std::function<bool()>& holds, double limit = 30) {
    const double end = now + limit;
    while (!holds() && now < end) Frames(1);
    EXPECT_TRUE(holds()) << "never held within " << limit << " s";
    return now;
  }
  bool AtA() const { return X() <= 1e-3f; }
  bool AtB() const { return X() >= 10 - 1e-3f; }

  engine::Runtime rt;
  WaveMoveScript* mover = nullptr;
  double now = 0;
};

TEST_F(Mover, TwoWaypointsPingPongWithEachWaypointsOwnTimeAndEase) {
  // Arriving at B takes B's 2 s in-quad; arriving back at A takes A's 1 s, linear.
  Make({At(0, 1), At(10, 2, engine::Easing::InQuad)});
  Frames(2);                   // the first fixed step ends the delay
  EXPECT_NEAR(X(), 0, 1e-2f);  // jumped to waypoint 0
  const double b1 = Until([&] { return AtB(); });
  const double a1 = Until([&] { return AtA(); });
  EXPECT_NEAR(a1 - b1, 1.0, kSlack);
  For(1.0);
  EXPECT_NEAR(X(), 10 * 0.5f * 0.5f, 0.3f);  // half way through an in-quad move
  const double b2 = Until([&] { return AtB(); });
  EXPECT_NEAR(b2 - a1, 2.0, kSlack);
  For(0.5);
  EXPECT_NEAR(X(), 5, 0.3f);  // half way back, linear
  const double a2 = Until([&] { return AtA(); });
  EXPECT_NEAR(a2 - b2, 1.0, kSlack);
}

TEST_F(Mover, TheDelayCountsGameTimeTheMovesDoNot) {
  Make({At(0, 1), At(10, 2)}, 0.5f);
  engine::Time::SetTimeScale(0);
  For(2);
  EXPECT_FLOAT_EQ(X(), 5);  // no fixed steps while paused: the delay has not ended
  engine::Time::SetTimeScale(1);
  const double resumed = now;
  const double a0 = Until([&] { return AtA(); }, 2);
  EXPECT_NEAR(a0 - resumed, 0.5, kSlack);
  // Slow motion does not slow the barrier.
  engine::Time::SetTimeScale(0.1f);
  const double b1 = Until([&] { return AtB(); });
  const double a1 = Until([&] { return AtA(); });
  EXPECT_NEAR(b1 - a0, 2.0, kSlack);
  EXPECT_NEAR(a1 - b1, 1.0, kSlack);
  engine::Time::SetTimeScale(1);
}

TEST_F(Mover, WithoutTheJumpItGoesToWaypointZeroInItsOwnTime) {
  Make({At(0, 1), At(10, 2)});
  mover->Isinitialize = false;
  mover->moveToLoopPosTime = 1;
  Frames(2);                         // the delay ends in the first fixed step
  engine::Time::SetTimeScale(0.1f);  // real time: slow motion changes nothing
  const double start = now;
  For(0.5);
  EXPECT_NEAR(X(), 2.5f, 0.2f);  // half way from x 5, linear as waypoint 0 says
  const double a0 = Until([&] { return AtA(); });
  EXPECT_NEAR(a0 - start, 1.0, kSlack);
  engine::Time::SetTimeScale(1);
}

TEST_F(Mover, TheWavesOwnScaleSlowsTheLoop) {
  Make({At(0, 1), At(10, 2)});
  const double a0 = Until([&] { return AtA(); });
  Frames(2);
  mover->ScaleTween(0.5f);
  const double b1 = Until([&] { return AtB(); });
  EXPECT_NEAR(b1 - a0, 4.0, 2 * kSlack);
}

TEST_F(Mover, WithoutWaypointsNothingMovesAfterTheDelay) {
  Make({}, 0.2f);
  engine::LogCapture log;
  For(1);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_FALSE(mover->m_Tween);
  EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(Mover, AWaypointWithoutATransformStopsTheMoverWithALogLine) {
  const ExpectFaults declared{"WaveMoveScript: Swinger has a waypoint without a transform"};
  WaveMoveScript::moveData unset;
  Make({At(0, 1), unset});
  engine::LogCapture log;
  For(1);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_TRUE(log.ContainsError("waypoint without a transform"));
}

TEST_F(Mover, APauseAndATurnBeforeLeavingAWaypoint) {
  WaveMoveScript::moveData a = At(0, 1);
  a.StopTime = 0.5f;
  a.Rotate = 90;
  a.RotateTime = 0.5f;
  Make({a, At(10, 1)});
  const double a0 = Until([&] { return AtA(); });
  For(0.4);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_NEAR(Y(), 0, 1e-3f);  // still pausing
  For(0.5);
  EXPECT_FLOAT_EQ(X(), 0);  // turning, not moving yet
  EXPECT_GT(Y(), 45);
  EXPECT_LT(Y(), 90);
  const double b1 = Until([&] { return AtB(); });
  EXPECT_NEAR(b1 - a0, 2.0, 2 * kSlack);
  // The turn's target was read when the loop was built: later loops turn to the same angle.
  Until([&] { return AtA(); });
  For(1.5);
  Until([&] { return AtB(); });
  EXPECT_NEAR(Y(), 90, 0.5f);
}

TEST_F(Mover, LoopsStopAfterTheirPeriod) {
  Make({At(0, 0.5f), At(10, 0.5f)});
  mover->MovePeriod = 2;
  For(0.2);
  const double start = now;
  Until([&] { return AtB(); });
  Until([&] { return AtA(); });
  Until([&] { return AtB(); });
  const double end = Until([&] { return AtA(); });
  EXPECT_NEAR(end - start, 2.0, 4 * kSlack);
  For(2);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(mover->m_Tween);
}

TEST_F(Mover, OnePassDestroysTheObjectWhenAsked) {
  Make({At(0, 0.5f), At(10, 0.5f)});
  mover->MoveOverIsDes = true;
  const engine::Ref<engine::Entity> object(&mover->entity());
  Until([&] { return AtB(); });
  EXPECT_TRUE(object);
  Until([&] { return !object; }, 2);
}

TEST_F(Mover, RunningTheSetUpAgainEndsTheRunningCycle) {
  Make({At(0, 2), At(10, 2)});
  Until([&] { return AtA(); });
  For(1);  // half way to B
  const float x = X();
  ASSERT_GT(x, 1);
  mover->WaitTime = 1;
  mover->OnFirstFrame();
  EXPECT_FLOAT_EQ(mover->initPos.x, x);
  For(0.9);
  EXPECT_FLOAT_EQ(X(), x);  // the old cycle is gone; the new one waits
  Until([&] { return AtA(); }, 0.5);
  // ResetPos puts it back where the set-up found it and moves again.
  engine::LogCapture log;
  mover->ResetPos();
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_TRUE(log.ContainsError("123"));
  Until([&] { return AtA(); }, 0.2);
}

}  // namespace
