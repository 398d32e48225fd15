// The runner walks its tweens in one pass a frame and looks a few places ahead while doing so:
// these walk long lists whose owners go before and during the walk.
#include "TweenFixture.h"

using engine::Entity;
using engine::Tween;
using engine::TweenTick;
using engine::Vector3;
namespace tween = engine::tween;

namespace {

using RunnerWalk = TweenFixture;

constexpr int kCount = 40;  // well past the runner's look-ahead

TEST_F(RunnerWalk, LongListsOnBothClocksSkipOnlyTheTweensWhoseOwnersWent) {
  for (TweenTick clock : {TweenTick::Frame, TweenTick::FixedStep}) {
    SCOPED_TRACE(clock == TweenTick::Frame ? "frame" : "fixed step");
    std::vector<Entity*> entities;
    std::vector<Tween> tweens;
    int killedCalls = 0;
    for (int i = 0; i < kCount; ++i) {
      entities.push_back(Entity::Create("e" + std::to_string(i)));
      // Each goes to its own x, so a tween moving another's transform would show.
      Tween t = tween::MoveLocal(entities.back()->transform(), Vector3(static_cast<float>(i + 1), 0, 0), 1)
                    .Ease(engine::Easing::Linear)
                    .Tick(clock)
                    .WhenKilled([&] { ++killedCalls; });
      tweens.push_back(t);
    }
    rt.Step(0.1f);
    for (int i = 0; i < kCount; i += 3) engine::DestroyNow(entities[i]);
    rt.Step(0.1f);
    EXPECT_EQ(killedCalls, 0);
    for (int i = 0; i < kCount; ++i) {
      if (i % 3 == 0) {
        EXPECT_FALSE(tweens[i].IsActive()) << i;
        continue;
      }
      ASSERT_TRUE(tweens[i].IsActive()) << i;
      EXPECT_GT(tweens[i].Position(), 0.05f) << i;
      EXPECT_NEAR(entities[i]->transform().localPosition().x, (i + 1) * tweens[i].Position(), 1e-4f) << i;
    }
    EXPECT_EQ(tween::CountActive(), kCount - (kCount + 2) / 3);
    tween::KillAll();
    for (int i = 0; i < kCount; ++i)
      if (i % 3 != 0) engine::DestroyNow(entities[i]);
  }
}

TEST_F(RunnerWalk, OwnersDestroyedByAnEarlierTweenInTheSameWalkAreSkipped) {
  std::vector<Entity*> doomed;
  for (int i = 0; i < kCount; ++i) doomed.push_back(Entity::Create("doomed"));
  int updates = 0;
  // First in the list: on its third update it destroys the owners of the tweens behind it.
  Tween first = Linear(1, 1);
  first.WhenUpdated([&] {
    if (++updates == 3)
      for (Entity* e : doomed) engine::DestroyNow(e);
  });
  int doomedCalls = 0;
  for (Entity* e : doomed)
    tween::MoveLocal(e->transform(), Vector3(5, 0, 0), 1).WhenUpdated([&] { ++doomedCalls; }).WhenKilled([&] {
      ++doomedCalls;
    });
  Entity* survivor = Entity::Create("survivor");
  Tween last = tween::MoveLocal(survivor->transform(), Vector3(4, 0, 0), 2).Ease(engine::Easing::Linear);

  rt.StepFrames(2, 0.25f);
  EXPECT_GT(doomedCalls, 0);
  doomedCalls = 0;
  rt.Step(0.25f);  // the first tween destroys them mid-walk
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(tween::CountActive(), 2);
  EXPECT_TRUE(first.IsActive());
  ASSERT_TRUE(last.IsActive());
  EXPECT_NEAR(survivor->transform().localPosition().x, 1.5f, 1e-4f);
  rt.Step(0.25f);
  EXPECT_NEAR(survivor->transform().localPosition().x, 2.0f, 1e-4f);
}

}  // namespace
