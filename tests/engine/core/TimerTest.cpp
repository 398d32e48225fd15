/*
 * Checks timers that components start with After and Repeat, using game time advanced by hand. A
 * test arms timers, steps the runtime by a known amount, then reads when the callbacks ran. A
 * timer belongs to the component that started it, and ends with that component, with its entity,
 * through CancelTimers or through its own handle. The closing test covers components without an
 * entity, which must start nothing and log one error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"

using engine::Component;
using engine::Entity;
using engine::Runtime;
using engine::Time;

namespace {

class Host : public Component {};

class TimerTest : public ::testing::Test {
 protected:
  // Must stay first: members initialise in declaration order, and the entity and component below
  // are created in this runtime.
  Runtime rt;
  Entity* entity = Entity::Create("host");
  Host* host = entity->Add<Host>();
  std::vector<double> firedAt;
  // Every callback made here appends to the same list, so timers in one test can be told apart
  // only by their times.
  std::function<void()> Record() {
    return [this] { firedAt.push_back(Time::time()); };
  }
};

TEST_F(TimerTest, AfterRunsOnceWhenItsGameTimeHasPassed) {
  engine::TimerHandle t = host->After(0.5f, Record());
  EXPECT_TRUE(t.active());
  rt.StepSeconds(0.45);
  EXPECT_TRUE(firedAt.empty());
  rt.StepSeconds(1.0);
  ASSERT_EQ(firedAt.size(), 1u);
  // A timer runs on a frame, not between frames, so its time may be off by up to one frame.
  EXPECT_NEAR(firedAt[0], 0.5, 1.0 / 60);
  EXPECT_FALSE(t.active());
}

TEST_F(TimerTest, RepeatRunsAfterItsDelayThenEveryPeriod) {
  host->Repeat(1.0f, 0.5f, Record());
  rt.StepSeconds(2.55);
  ASSERT_EQ(firedAt.size(), 4u);  // 1.0, 1.5, 2.0, 2.5
  for (size_t i = 0; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i], 1.0 + 0.5 * i, 1.0 / 60) << i;
}

TEST_F(TimerTest, RepeatCatchesUpWhenAFrameSpansSeveralPeriods) {
  host->Repeat(0.0f, 0.1f, Record());
  rt.Step(1.0f / 60);
  // Game time reaches about 0.317, so the runs due at 0.1, 0.2 and 0.3 all happen in this frame,
  // after the one at delay 0.
  rt.Step(0.3f);  // one long frame owes three more runs
  EXPECT_EQ(firedAt.size(), 4u);
}

TEST_F(TimerTest, TimersHaltAtTimeScaleZero) {
  host->After(0.2f, Record());
  Time::SetTimeScale(0);
  rt.StepSeconds(1.0);
  EXPECT_TRUE(firedAt.empty());
  Time::SetTimeScale(1);
  // The second spent at scale zero counted for nothing, so the whole 0.2 must still pass; 0.25
  // covers it.
  rt.StepSeconds(0.25);
  EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(TimerTest, CancelledByHandleByCancelTimersAndWithTheComponent) {
  int kept = 0;
  Host* other = Entity::Create("other")->Add<Host>();
  other->Repeat(0.1f, 0.1f, [&] { ++kept; });
  engine::TimerHandle single = host->After(0.1f, Record());
  single.Cancel();
  host->Repeat(0.1f, 0.1f, Record());
  host->After(0.3f, Record());
  // At 0.15 the cancelled timer would have run beside the repeat, making two, while the one at 0.3
  // is still pending for CancelTimers to stop.
  rt.StepSeconds(0.15);
  EXPECT_EQ(firedAt.size(), 1u);  // the repeat's first run
  host->CancelTimers();
  rt.StepSeconds(0.5);
  EXPECT_EQ(firedAt.size(), 1u);
  const int before = kept;
  engine::DestroyNow(other);  // the component alone
  rt.StepSeconds(0.5);
  // Without this, the equality below would also hold for a timer that had never run.
  EXPECT_GT(before, 0);
  EXPECT_EQ(kept, before);
}

TEST_F(TimerTest, DestroyingTheEntityCancelsItsTimers) {
  host->Repeat(0.1f, 0.1f, Record());
  rt.StepSeconds(0.15);
  engine::Destroy(entity);
  rt.StepSeconds(0.5);
  EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(TimerTest, TimerMadeInsideATimerAndAThrowingTimer) {
  const ExpectFaults declared{"Exception in a timer of host: timer fault"};
  engine::LogCapture capture;
  // The inner timer counts from the moment the outer one runs, so it is due near 0.1 + 0.1 = 0.2,
  // after the one at 0.15.
  host->After(0.1f, [this] { host->After(0.1f, Record()); });
  host->After(0.1f, [] { throw std::runtime_error("timer fault"); });
  host->After(0.15f, Record());
  rt.StepSeconds(0.5);
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_NEAR(firedAt[0], 0.15, 1.0 / 60);
  EXPECT_NEAR(firedAt[1], 0.2, 1.0 / 60);
  EXPECT_TRUE(capture.ContainsError("timer fault"));
}

TEST_F(TimerTest, PeriodZeroRunsOnceAFrame) {
  int runs = 0;
  // Catching up on a zero period would owe endless runs in one frame, so it is held to one per
  // frame.
  host->Repeat(0.0f, 0.0f, [&] { ++runs; });
  rt.StepFrames(5);
  EXPECT_EQ(runs, 5);
}

}  // namespace

namespace {

// A component made outside any entity, as a plain copy would be.
class Loose : public Component {
 public:
  Loose() = default;
};

TEST(DetachedComponent, RoutinesAndTimersStartNothingAndLogOneError) {
  const ExpectFaults declared{"After: a (anonymous namespace)::Loose without an entity starts no time",
                              "Repeat: a (anonymous namespace)::Loose without an entity starts no tim",
                              "StartRoutine: a (anonymous namespace)::Loose without an entity starts "};
  struct Case {
    const char* what;
    const char* logged;
    std::function<bool(Loose&, bool&)> start;  // true when a handle came back live
  };
  const std::vector<Case> cases = {
      {"StartRoutine", "StartRoutine: a",
       [](Loose& c, bool& ran) {
         return c
             .StartRoutine([&ran]() -> engine::Routine {
               ran = true;
               co_await engine::Wait::NextFrame();
             })
             .running();
       }},
      {"named StartRoutine", "StartRoutine: a",
       [](Loose& c, bool& ran) {
         return c
             .StartRoutine("Named",
                           [&ran]() -> engine::Routine {
                             // This routine has no wait, so it could finish at once and not be
                             // running; the flag is what shows that it never started.
                             ran = true;
                             co_return;
                           })
             .running();
       }},
      {"After", "After: a", [](Loose& c, bool& ran) { return c.After(0, [&ran] { ran = true; }).active(); }},
      {"Repeat", "Repeat: a", [](Loose& c, bool& ran) { return c.Repeat(0, 0.1f, [&ran] { ran = true; }).active(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime and log for each case keep the count of one error from including earlier
    // cases.
    Runtime rt;
    engine::LogCapture log;
    Loose loose;
    ASSERT_FALSE(loose.hasEntity());
    bool ran = false;
    EXPECT_FALSE(c.start(loose, ran));
    rt.StepFrames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.CountErrors(), 1u);
    EXPECT_TRUE(log.ContainsError(c.logged)) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.ContainsError("without an entity"));
  }
}

}  // namespace
