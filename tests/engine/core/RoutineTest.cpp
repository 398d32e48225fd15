/*
 * Checks routines, which are coroutines that a component starts and the frame loop resumes.
 * StartRoutine runs the body inside the call up to its first wait; after that, each rt.Step
 * resumes the waits that are due, in a pass that comes after Update. A routine ends by returning,
 * by throwing, by being stopped, or with its component, entity or runtime. The tests share a
 * fixture that owns the runtime, and their routines write to the fixture's log or to locals
 * captured by reference, so those must outlive the steps that resume them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"

using engine::Component;
using engine::Entity;
using engine::Routine;
using engine::RoutineHandle;
using engine::Runtime;
using engine::Time;
namespace Wait = engine::Wait;

namespace {

class Host : public Component {};

// Sets a flag in Update, so a routine's Until can see a state change made during the frame.
class FlagSetter : public Component {
 public:
  void Update() override {
    if (Time::frameCount() == atFrame) *flag = true;
  }
  // Update writes through this without a null check, so it must be set before the frame counter
  // reaches atFrame.
  bool* flag = nullptr;
  uint64_t atFrame = 0;
};

// The runtime is declared first because the initialisers of entity and host create objects in it.
// Members are destroyed in reverse order, so it is also the last to go, and the raw pointers need
// no cleanup.
class RoutineTest : public ::testing::Test {
 protected:
  Runtime rt;
  Entity* entity = Entity::Create("host");
  Host* host = entity->Add<Host>();
  std::vector<std::string> log;
};

// No frame has been stepped when "before" is checked, so it can only come from the StartRoutine
// call itself.
TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstWait) {
  RoutineHandle h = host->StartRoutine([this]() -> Routine {
    log.push_back("before");
    co_await Wait::NextFrame();
    log.push_back("after");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  EXPECT_TRUE(h.running());
  rt.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, RoutineWithoutWaitEndsInsideStart) {
  RoutineHandle h = host->StartRoutine([this]() -> Routine {
    log.push_back("ran");
    co_return;
  });
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0u);
}

// The frame (1/60 s frames) in whose routine pass each kind of wait resumes.
TEST_F(RoutineTest, EachWaitKindResumesInItsFrame) {
  bool flag = false;
  auto* setter = entity->Add<FlagSetter>();
  setter->flag = &flag;
  setter->atFrame = 4;
  struct Case {
    const char* name;
    std::function<Routine()> wait;
    uint64_t frame;
  };
  // The numbers follow from 1/60 s frames: 0.1 s is six of them and 0.05 s is three. A zero wait
  // still costs one frame, while an Until that is already true never suspends and so reports frame
  // 0, before the first step.
  const std::vector<Case> cases = {
      {"NextFrame", []() -> Routine { co_await Wait::NextFrame(); }, 1},
      {"Seconds(0.1)", []() -> Routine { co_await Wait::Seconds(0.1f); }, 6},
      {"RealSeconds(0.05)", []() -> Routine { co_await Wait::RealSeconds(0.05f); }, 3},
      {"Seconds(0)", []() -> Routine { co_await Wait::Seconds(0); }, 1},
      // 0.02 s of fixed steps are owed by the second frame of 1/60 s.
      {"FixedStep", []() -> Routine { co_await Wait::FixedStep(); }, 2},
      {"Until(flag set in frame 4's Update)", [&flag]() -> Routine { co_await Wait::Until([&flag] { return flag; }); },
       4},
      {"Until(already true)", []() -> Routine { co_await Wait::Until([] { return true; }); }, 0},
  };
  // Frame 0 is a valid result, so 999 stands for a routine that never resumed.
  std::vector<uint64_t> resumed(cases.size(), 999);
  for (size_t i = 0; i < cases.size(); ++i) {
    // The index is captured by value because the routine reads it again after its wait, when the
    // loop variable has moved on or is gone.
    host->StartRoutine([&, i]() -> Routine {
      co_await cases[i].wait();
      resumed[i] = Time::frameCount();
    });
  }
  rt.StepFrames(10);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(resumed[i], cases[i].frame) << cases[i].name;
}

TEST_F(RoutineTest, WaitsChainedInOneRoutineAddUp) {
  double endedAt = -1;
  host->StartRoutine([&]() -> Routine {
    // Each wait starts when the one before it has ended, so the three end near 1.5 s: not yet at
    // 1.4 s, but by 1.6 s.
    for (int i = 0; i < 3; ++i) co_await Wait::Seconds(0.5f);
    endedAt = Time::time();
  });
  rt.StepSeconds(1.4);
  EXPECT_LT(endedAt, 0);
  rt.StepSeconds(0.2);
  EXPECT_NEAR(endedAt, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, GameTimeWaitsHaltAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  bool game = false, real = false;
  host->StartRoutine([&]() -> Routine {
    co_await Wait::Seconds(0.5f);
    game = true;
  });
  host->StartRoutine([&]() -> Routine {
    co_await Wait::RealSeconds(0.5f);
    real = true;
  });
  // The scale is set after both waits have begun, so this also shows that a game-time wait already
  // under way is held. It keeps its remaining time and ends within the 0.6 s stepped later.
  Time::SetTimeScale(0);
  rt.StepSeconds(2.0);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1);
  rt.StepSeconds(0.6);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnThatComponentOnly) {
  Host* other = Entity::Create("other")->Add<Host>();
  // Returns a routine body that holds its own copy of the counter's address, so several routines
  // can share the code and still count apart.
  auto forever = [](int* ticks) {
    return [ticks]() -> Routine {
      for (;;) {
        co_await Wait::NextFrame();
        ++*ticks;
      }
    };
  };
  int blink1 = 0, blink2 = 0, pulse = 0, otherBlink = 0, sibling = 0;
  // A second Host on the same entity shows that names are matched per component and not per
  // entity.
  Host* sameEntity = entity->Add<Host>();
  RoutineHandle h1 = host->StartRoutine("Blink", forever(&blink1));
  RoutineHandle h2 = host->StartRoutine("Blink", forever(&blink2));
  RoutineHandle h3 = host->StartRoutine("Pulse", forever(&pulse));
  RoutineHandle h4 = other->StartRoutine("Blink", forever(&otherBlink));
  RoutineHandle h5 = sameEntity->StartRoutine("Blink", forever(&sibling));
  rt.StepFrames(2);
  host->StopRoutines("Blink");
  EXPECT_FALSE(h1.running());
  EXPECT_FALSE(h2.running());
  EXPECT_TRUE(h3.running());
  EXPECT_TRUE(h4.running());
  EXPECT_TRUE(h5.running());
  rt.StepFrames(3);
  // The stopped pair keeps the two ticks from before the stop, while the others go on for three
  // more frames and reach five.
  EXPECT_EQ(blink1, 2);
  EXPECT_EQ(blink2, 2);
  EXPECT_EQ(pulse, 5);
  EXPECT_EQ(otherBlink, 5);
  EXPECT_EQ(sibling, 5);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine([&]() -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++a;
    }
  });
  RoutineHandle hb = host->StartRoutine([&]() -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++b;
    }
  });
  // Another component cannot stop a routine it does not own.
  Entity::Create("stranger")->Add<Host>()->StopRoutine(ha);
  EXPECT_TRUE(ha.running());
  host->StopRoutine(ha);
  rt.Step(1.0f / 60);
  // The stop came before the first frame, so the routine never got past its first wait.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  host->StopAllRoutines();
  EXPECT_FALSE(hb.running());
  rt.StepFrames(2);
  EXPECT_EQ(b, 1);
}

// A stop cannot cut a step that is already running. The code after StopRoutines still runs, and
// the routine is dropped when it next waits, so a routine that stops itself must return if it
// wants to do nothing more.
TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepAndEndsAtItsNextWait) {
  RoutineHandle h = host->StartRoutine("Self", [this]() -> Routine {
    co_await Wait::NextFrame();
    host->StopRoutines("Self");
    log.push_back("rest of the step");
    co_await Wait::NextFrame();
    log.push_back("never");
  });
  rt.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"rest of the step"}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirEntityIsDeactivatedOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Entity& parent, Entity& child)> end;
    int ticks;  // a deferred destroy lets the routine run in the frame it was asked in
  };
  // Each case has had one tick before its end is applied. An immediate end leaves it at one; a
  // deferred destroy acts only after the next frame's routine pass, which adds the second.
  const std::vector<Case> cases = {
      {"deactivate the entity", [](Entity&, Entity& child) { child.SetActive(false); }, 1},
      {"deactivate a parent", [](Entity& parent, Entity&) { parent.SetActive(false); }, 1},
      {"destroy at the end of the frame", [](Entity&, Entity& child) { engine::Destroy(&child); }, 2},
      {"destroy now", [](Entity&, Entity& child) { engine::DestroyNow(&child); }, 1},
      {"destroy the parent now", [](Entity& parent, Entity&) { engine::DestroyNow(&parent); }, 1},
      {"destroy the component", [](Entity&, Entity& child) { engine::Destroy(child.Get<Host>()); }, 2},
      {"destroy the component now", [](Entity&, Entity& child) { engine::DestroyNow(child.Get<Host>()); }, 1},
  };
  for (const Case& c : cases) {
    Entity* parent = Entity::Create("parent");
    Entity* child = Entity::Create("child", &parent->transform());
    int ticks = 0;
    RoutineHandle h = child->Add<Host>()->StartRoutine([&ticks]() -> Routine {
      for (;;) {
        co_await Wait::NextFrame();
        ++ticks;
      }
    });
    rt.Step(1.0f / 60);
    // Some cases destroy the entities, so the raw pointers may dangle after c.end. The Refs read
    // as null then and guard the reactivation below.
    engine::Ref<Entity> parentRef(parent), childRef(child);
    c.end(*parent, *child);
    rt.StepFrames(3);
    EXPECT_FALSE(h.running()) << c.name;
    EXPECT_EQ(ticks, c.ticks) << c.name;
    // Coming back does not revive it.
    if (parentRef && !parentRef->activeSelf()) parentRef->SetActive(true);
    if (childRef && !childRef->activeSelf()) childRef->SetActive(true);
    rt.StepFrames(2);
    EXPECT_EQ(ticks, c.ticks) << c.name;
  }
}

// The call still returns a handle, but one that is not running, and the body is not entered even
// up to its first wait.
TEST_F(RoutineTest, StartingOnAnInactiveEntityLogsAndRunsNothing) {
  const ExpectFaults declared{"StartRoutine: host ((anonymous namespace)::Host) is not active; the ro"};
  engine::LogCapture capture;
  entity->SetActive(false);
  RoutineHandle h = host->StartRoutine([this]() -> Routine {
    log.push_back("ran");
    co_return;
  });
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(capture.CountErrors(), 1u);
}

// The lambda captures the fixture and not the component, so writing to the log stays valid after
// the entity has been destroyed in the middle of the step.
TEST_F(RoutineTest, RoutineDestroyingItsOwnEntityEndsAtItsNextWait) {
  RoutineHandle h = host->StartRoutine([this]() -> Routine {
    co_await Wait::NextFrame();
    engine::DestroyNow(entity);
    log.push_back("step finished");
    co_await Wait::NextFrame();
    log.push_back("never");
  });
  rt.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"step finished"}));
  EXPECT_FALSE(h.running());
}

// The quick routine ends in frame 3 (0.05 s at 1/60 s a frame), and the one awaiting it goes on in
// that same frame. The slow one is stopped after frame 5, outside the routine pass, so its waiter
// resumes in the pass of frame 6.
TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEndsOrIsStopped) {
  RoutineHandle slow = host->StartRoutine([]() -> Routine { co_await Wait::Seconds(100); });
  RoutineHandle quick = host->StartRoutine([]() -> Routine { co_await Wait::Seconds(0.05f); });
  uint64_t afterQuick = 0, afterSlow = 0;
  host->StartRoutine([&]() -> Routine {
    co_await quick;
    afterQuick = Time::frameCount();
    co_await slow;
    afterSlow = Time::frameCount();
  });
  rt.StepFrames(5);
  EXPECT_EQ(afterQuick, 3u);
  EXPECT_EQ(afterSlow, 0u);
  slow.Stop();  // stopped from outside any routine, during the frame
  rt.Step(1.0f / 60);
  EXPECT_EQ(afterSlow, 6u);
}

// No frame is stepped here: awaiting a finished routine does not suspend, so both routines are
// done when the second StartRoutine returns.
TEST_F(RoutineTest, AwaitingARoutineThatAlreadyEndedGoesOnAtOnce) {
  RoutineHandle ended = host->StartRoutine([]() -> Routine { co_return; });
  host->StartRoutine([&]() -> Routine {
    co_await ended;
    log.push_back("went on");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"went on"}));
}

// The coroutine keeps a copy of `seconds` but only a reference to the log, so the caller's vector
// must live until the routine ends.
Routine Child(std::vector<std::string>& log, float seconds) {
  log.push_back("child start");
  co_await Wait::Seconds(seconds);
  log.push_back("child end");
}

// Awaiting a Routine object starts it as part of the parent's own step. That is why "child start"
// is logged before any frame, and the parent goes on only after the child's end.
TEST_F(RoutineTest, AwaitedRoutineObjectRunsAsANestedStep) {
  host->StartRoutine([this]() -> Routine {
    log.push_back("parent start");
    co_await Child(log, 0.1f);
    log.push_back("parent end");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  rt.StepSeconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// The parent is stopped while it is suspended inside the child. The child must go with it: "child
// end" is never logged, although 0.3 s is well past its 0.1 s wait, and nothing is left running.
TEST_F(RoutineTest, StoppingAParentStopsItsNestedRoutine) {
  RoutineHandle parent = host->StartRoutine("Parent", [this]() -> Routine {
    co_await Child(log, 0.1f);
    log.push_back("parent end");
  });
  host->StopRoutines("Parent");
  EXPECT_FALSE(parent.running());
  rt.StepSeconds(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0u);
}

// A coroutine lambda reads its captures through the closure object, and here that object is a
// temporary. It must therefore be kept with the routine, or the text and numbers would be gone
// after the first wait. The result 448 is 64 elements times 7.
TEST_F(RoutineTest, LambdaWithCapturesStartedFromATemporaryOutlivesItsCaller) {
  std::string seen;
  {
    std::string text = "captured by value";
    std::vector<int> numbers(64, 7);
    host->StartRoutine([text, numbers, &seen]() -> Routine {
      co_await Wait::NextFrame();
      co_await Wait::Seconds(0.05f);
      seen = text + " " + std::to_string(numbers.size() * numbers[63]);
    });
  }
  rt.StepFrames(6);
  EXPECT_EQ(seen, "captured by value 448");
}

TEST_F(RoutineTest, MemberCoroutineStartedAsARoutineObject) {
  struct Blinker : Component {
    Routine Blink(int times) {
      for (int i = 0; i < times; ++i) {
        co_await Wait::NextFrame();
        ++blinks;
      }
    }
    int blinks = 0;
  };
  auto* b = entity->Add<Blinker>();
  // Blink(3) makes the coroutine object and StartRoutine takes it over under a name. The body
  // works on `b`, so the component has to live as long as the routine does.
  RoutineHandle h = b->StartRoutine("Blink", b->Blink(3));
  rt.StepFrames(5);
  EXPECT_EQ(b->blinks, 3);
  EXPECT_FALSE(h.running());
}

// The exception is caught around the one step that threw. It must not reach rt.Step or keep the
// second routine from its three ticks, and the single error names both the routine and the cause.
TEST_F(RoutineTest, ExceptionInAStepIsLoggedAndEndsOnlyThatRoutine) {
  const ExpectFaults declared{"Exception in routine 'Faulty' of host ((anonymous namespace)::Host): k"};
  engine::LogCapture capture;
  int other = 0;
  RoutineHandle bad = host->StartRoutine("Faulty", []() -> Routine {
    co_await Wait::NextFrame();
    throw std::runtime_error("kaput");
  });
  host->StartRoutine([&]() -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++other;
    }
  });
  rt.StepFrames(3);
  EXPECT_FALSE(bad.running());
  EXPECT_EQ(other, 3);
  EXPECT_EQ(capture.CountErrors(), 1u);
  EXPECT_TRUE(capture.ContainsError("kaput"));
  EXPECT_TRUE(capture.ContainsError("Faulty"));
}

TEST_F(RoutineTest, ExceptionInAnUntilPredicateEndsThatRoutine) {
  const ExpectFaults declared{"Exception in the wait of routine of host ((anonymous namespace)::Host)"};
  engine::LogCapture capture;
  int calls = 0;
  RoutineHandle h = host->StartRoutine([&]() -> Routine {
    co_await Wait::Until([&] {
      // The predicate is tried once when the wait begins and then in each frame's pass, so the
      // second call falls in frame 1. The count staying at 2 over three frames shows that it is
      // not asked again after throwing.
      if (++calls == 2) throw std::runtime_error("bad predicate");
      return false;
    });
  });
  rt.StepFrames(3);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(capture.ContainsError("bad predicate"));
}

TEST_F(RoutineTest, AwaitsABackgroundSceneLoad) {
  engine::Scenes::Register("Next", [] { Entity::Create("next-root"); });
  engine::Scenes::SetBackgroundLoadFrames(2);
  std::shared_ptr<engine::SceneLoad> load;
  uint64_t doneAt = 0;
  Entity* keeper = Entity::Create("keeper");
  // The switch to "Next" would otherwise take the entity away and end the routine that awaits the
  // load.
  engine::KeepAcrossScenes(keeper);
  keeper->Add<Host>()->StartRoutine([&]() -> Routine {
    load = engine::Scenes::LoadInBackground("Next");
    load->activationAllowed = true;
    co_await load;
    doneAt = Time::frameCount();
  });
  rt.StepFrames(5);
  ASSERT_TRUE(load);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine::Scenes::ActiveName(), "Next");
  // Built at the end of frame 2, seen by the routine pass of frame 3.
  EXPECT_EQ(doneAt, 3u);
}

// A type derived from Operation can be awaited through a shared_ptr. Nothing tells the routine
// that the operation is done: isDone is asked again as frames pass, so setting the flag takes
// effect in the next step. Test and routine share ownership of the request.
TEST_F(RoutineTest, AwaitsAGenericOperation) {
  struct Request : engine::Operation {
    bool isDone() const override { return done; }
    bool done = false;
  };
  auto request = std::make_shared<Request>();
  bool resumed = false;
  host->StartRoutine([&, request]() -> Routine {
    co_await request;
    resumed = true;
  });
  rt.StepFrames(3);
  EXPECT_FALSE(resumed);
  request->done = true;
  rt.Step(1.0f / 60);
  EXPECT_TRUE(resumed);
}

// The outer routine starts in frame 1 and waits for the next frame. In frame 2 it starts the inner
// one, which counts to 1 at once because a body runs to its first wait even when started from
// another routine. The second count comes in frame 3.
TEST_F(RoutineTest, RoutinesStartedFromRoutinesAndFromHooks) {
  struct Starter : Component {
    void OnFirstFrame() override {
      StartRoutine([this]() -> Routine {
        co_await Wait::NextFrame();
        StartRoutine([this]() -> Routine {
          ++inner;
          co_await Wait::NextFrame();
          ++inner;
        });
      });
    }
    int inner = 0;
  };
  auto* s = entity->Add<Starter>();
  rt.StepFrames(1);
  EXPECT_EQ(s->inner, 0);
  rt.StepFrames(1);
  EXPECT_EQ(s->inner, 1);
  rt.StepFrames(1);
  EXPECT_EQ(s->inner, 2);
}

// Each routine waits its length in game time and then again in real time: 0.1 s gives 0.1 and 0.2,
// 0.3 s gives 0.3 and 0.6, 0.5 s gives 0.5 and 1.0. Both clocks run alike here, so the six values
// can be compared as one sorted list.
TEST_F(RoutineTest, StartStopChurnKeepsTheOtherWaitsOnTime) {
  std::vector<double> resumedAt;
  for (float s : {0.5f, 0.1f, 0.3f})
    host->StartRoutine([s, &resumedAt]() -> Routine {
      co_await Wait::Seconds(s);
      resumedAt.push_back(Time::time());
      co_await Wait::RealSeconds(s);
      resumedAt.push_back(Time::realTime());
    });
  // Two thousand waits are filed and dropped at once, with deadlines in between the three that
  // matter. Neither their removal nor the reuse of what they held may disturb those three.
  for (int i = 0; i < 1000; ++i) {
    host->StopRoutine(host->StartRoutine([]() -> Routine { co_await Wait::Seconds(0.2f); }));
    host->StopRoutine(host->StartRoutine([]() -> Routine { co_await Wait::RealSeconds(0.2f); }));
  }
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 3u);
  rt.StepSeconds(1.2);
  ASSERT_EQ(resumedAt.size(), 6u);
  const std::vector<double> want = {0.1, 0.2, 0.3, 0.5, 0.6, 1.0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(resumedAt[i], want[i], 1.0 / 60 + 1e-6) << i;
}

// Many waits ending inside one long frame: they resume in the order their deadlines fall, a
// routine stopped by one resumed before it stays stopped, and waits filed during the pass (a
// zero wait, a routine started there) end in a later frame.
TEST_F(RoutineTest, WaitsEndingInOneFrameResumeInDeadlineOrder) {
  constexpr int kCount = 40;
  std::vector<int> resumed;
  // Sized up front because the routines index it by reference: routine 10 needs handle 30, and
  // every handle is in place before the first step.
  std::vector<RoutineHandle> handles(kCount);
  int zeroWaitResumes = 0, startedThere = 0;
  for (int k = 0; k < kCount; ++k) {
    // 17 and 40 share no factor, so each number from 0 to 39 comes up once, in the order 0, 17,
    // 34, 11, 28 and so on.
    const int i = (k * 17) % kCount;  // started out of deadline order
    handles[i] = host->StartRoutine([this, i, &resumed, &handles, &zeroWaitResumes, &startedThere]() -> Routine {
      co_await Wait::Seconds(0.005f * static_cast<float>(i + 1));
      resumed.push_back(i);
      // Routine 10 is due at 55 ms and routine 30 at 155 ms, so both are due in the same pass. The
      // stop has to take effect on a wait that is already due but not yet resumed.
      if (i == 10) host->StopRoutine(handles[30]);
      if (i == 20) {
        host->StartRoutine([&startedThere]() -> Routine {
          co_await Wait::Seconds(0);
          ++startedThere;
        });
        co_await Wait::Seconds(0);
        ++zeroWaitResumes;
      }
    });
  }
  rt.Step(0.3f);  // every deadline (5 ms to 200 ms) falls in this frame
  std::vector<int> want;
  for (int i = 0; i < kCount; ++i)
    if (i != 30) want.push_back(i);
  EXPECT_EQ(resumed, want);
  // Both zero waits began during the pass. Had they been taken up in that same pass, a routine
  // looping on a zero wait could keep the frame from ever ending.
  EXPECT_EQ(zeroWaitResumes, 0);
  EXPECT_EQ(startedThere, 0);
  rt.Step(1 / 60.0f);
  EXPECT_EQ(zeroWaitResumes, 1);
  EXPECT_EQ(startedThere, 1);
  EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0u);
}

// Equal deadlines (the same wait begun in the same frame) resume in the order the routines
// were started, whichever slots they took.
TEST_F(RoutineTest, EqualDeadlinesResumeInStartOrder) {
  std::vector<int> resumed;
  std::vector<RoutineHandle> fillers;
  // The fillers wait 9 s, far past the 0.3 s stepped, so they only occupy slots. Stopping 4, 1 and
  // 5 leaves gaps that later routines may fill, and slot order then differs from start order.
  for (int i = 0; i < 6; ++i) fillers.push_back(host->StartRoutine([]() -> Routine { co_await Wait::Seconds(9); }));
  for (int i : {4, 1, 5}) fillers[static_cast<size_t>(i)].Stop();  // free slots out of order
  for (int i = 0; i < 8; ++i)
    host->StartRoutine([i, &resumed]() -> Routine {
      co_await Wait::Seconds(0.25f);
      resumed.push_back(i);
    });
  rt.StepSeconds(0.3);
  EXPECT_EQ(resumed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Over frames of uneven lengths, routines of a few periods (equal ones meet, short waits are filed
// after long ones into the same stretch of time, one wait is past the near span) resume each frame
// in the order of their deadlines, equal deadlines in the order their waits were filed.
TEST_F(RoutineTest, ResumeOrderFollowsDeadlinesThenFilingOverManyFrames) {
  // 36 routines go through these 12 periods three times, so every period has at least three
  // routines whose deadlines tie.
  const float periods[] = {0.05f, 0.021f, 0.05f, 0.02f, 0.3f, 1 / 60.0f, 0.05f, 0.0125f, 0.021f, 2.0f, 0.004f, 16.5f};
  constexpr int kCount = 36;
  struct Filed {
    double at;
    uint64_t order;
    int id;
  };
  // A plain model of the scheduler: one entry for each routine, with its next deadline and a
  // number that grows with each filing. Sorting by deadline and then by number gives the expected
  // order.
  std::vector<Filed> model;
  uint64_t order = 0;
  std::vector<int> resumed;
  for (int i = 0; i < kCount; ++i) {
    const float p = periods[static_cast<size_t>(i) % std::size(periods)];
    host->StartRoutine([i, p, &resumed]() -> Routine {
      for (;;) {
        co_await Wait::Seconds(p);
        resumed.push_back(i);
      }
    });
    // StartRoutine has already run the body to its wait, at this same time, so the model's
    // deadline matches the one the scheduler filed.
    model.push_back({Time::time() + p, order++, i});
  }
  // The fixed seed gives the same frame lengths on every run, so a failing frame number can be
  // reproduced.
  std::mt19937 rng(7);
  const float lengths[] = {1 / 60.0f, 1 / 60.0f, 1 / 30.0f, 0.004f, 0.25f};
  for (int frame = 0; frame < 900; ++frame) {
    rt.Step(lengths[rng() % std::size(lengths)]);
    const double now = Time::time();
    std::sort(model.begin(), model.end(),
              [](const Filed& a, const Filed& b) { return a.at < b.at || (a.at == b.at && a.order < b.order); });
    std::vector<int> want;
    // Only the waits due at the start of the pass are counted, so one filed again below waits for
    // a later frame. Deadlines up to a microsecond past `now` count as reached, which absorbs
    // rounding.
    size_t due = 0;
    while (due < model.size() && model[due].at <= now + 1e-6) ++due;
    for (size_t k = 0; k < due; ++k) {
      want.push_back(model[k].id);
      // The next wait runs from the time of this frame and not from the old deadline. A routine
      // with a period of 0.004 s therefore resumes once in a 0.25 s frame and does not catch up on
      // the missed ones.
      model[k] = {now + periods[static_cast<size_t>(model[k].id) % std::size(periods)], order++, model[k].id};
    }
    ASSERT_EQ(resumed, want) << "frame " << frame;
    resumed.clear();
  }
}

// Waits shorter and longer than the scheduler's near span, in frames of 1/60 s and in one frame
// far longer: each resumes in the first frame its deadline falls in, none early.
TEST_F(RoutineTest, LongWaitsResumeInTheirFrame) {
  const struct {
    float seconds;
    float frame;
  } cases[] = {{0.1f, 1 / 60.0f},  {15.9f, 1 / 60.0f}, {16.2f, 1 / 60.0f},
               {40.0f, 1 / 60.0f}, {3.0f, 100.0f},     {200.0f, 50.0f}};
  for (const auto& c : cases) {
    // A negative value means not resumed yet. The stepping loop gives up ten frames past the
    // deadline, so a lost wait fails the ASSERT instead of hanging the test.
    double resumedAt = -1;
    const double begun = Time::time();
    host->StartRoutine([&c, &resumedAt]() -> Routine {
      co_await Wait::Seconds(c.seconds);
      resumedAt = Time::time();
    });
    while (resumedAt < 0 && Time::time() < begun + c.seconds + 10 * c.frame) rt.Step(c.frame);
    ASSERT_GE(resumedAt, 0) << c.seconds;
    EXPECT_GE(resumedAt - begun, c.seconds - 1e-6) << c.seconds;
    // Together with the check above, this pins the resume to the first frame at or after the
    // deadline: a 3 s wait in 100 s frames may end up to 103 s after it began, but no later.
    EXPECT_LT(resumedAt - begun, c.seconds + c.frame + 1e-4) << c.seconds;
  }
}

TEST_F(RoutineTest, RuntimeTeardownEndsSuspendedRoutines) {
  auto owner = std::make_shared<int>(5);
  std::weak_ptr<int> watch = owner;
  host->StartRoutine([owner]() -> Routine { co_await Wait::Seconds(1000); });
  // From here the routine's capture is the only owner, so the weak pointer shows whether the
  // suspended routine still exists. Quit must destroy it although its wait has 1000 s to go, or
  // whatever it captured would leak.
  owner.reset();
  EXPECT_FALSE(watch.expired());  // the routine keeps its captures
  rt.Quit();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
